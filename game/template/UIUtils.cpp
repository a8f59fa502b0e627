/*
 * Builds short number and clock texts, takes a floored remainder, counts a label up over time,
 * tests whether a screen point is over interface elements and scrolls a list to an item. The text
 * and number helpers keep no state. The point test runs from IsPointOverGui through RaycastGui,
 * which gets an event system, raycasts with it and drops the hits on other layers. RaycastGui
 * keeps the last event system and one pointer query in statics, so that pair is shared by all
 * instances.
 */
#include "game/template/UIUtils.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

engine::Handle<engine::EventSystem> UIUtils::_tempEventSystem;
std::optional<engine::PointerQuery> UIUtils::_tempPointerEventData;

namespace {

// The single-precision quotient widened to double, so the decimal rounds from the float value.
std::string WithOneDecimal(float quotient, const char* suffix)
{
    char text[64];
    // to_chars ignores the locale, which keeps the separator a period. It writes no terminating
    // null, so the string has to be built from the range that ends at result.ptr.
    auto result = std::to_chars(text, text + sizeof text, static_cast<double>(quotient), std::chars_format::fixed, 1);
    return std::string(text, result.ptr) + suffix;
}

// At least two digits, the sign in front: 5 -> "05", -5 -> "-05".
std::string TwoDigits(int value)
{
    // FormatTime passes remainders of 60, so only -59 to 59 arrive here.
    std::string digits = std::to_string(std::abs(value));
    if (digits.size() < 2)
        digits.insert(0, 1, '0');
    return value < 0 ? "-" + digits : digits;
}

std::string ShortestText(float value)
{
    // Without a format argument to_chars gives the shortest text that reads back as the same
    // float, far below 32 characters.
    char text[32];
    auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

// Toward zero, held inside the int range: a float of INT_MAX is already 2^31, one past it.
int TruncateToInt(float value)
{
    // Casting a float outside the int range is undefined, so both bounds are tested before the
    // cast. They are powers of two and therefore exact as floats.
    if (value >= 2147483648.0f)
        return INT_MAX;
    if (value <= -2147483648.0f)
        return INT_MIN;
    return static_cast<int>(value);
}

} // namespace

// Texts -------------------------------------------------------------------------------------------------

std::string UIUtils::MakeKmb(int num)
{
    // Negative numbers leave here, so the divisions below see only values from 1000 up.
    if (num <= 999)
        return std::to_string(num);
    const float value = static_cast<float>(num);
    if (num <= 999999)
        return WithOneDecimal(value / 1000.0f, "K");
    // The float is tested, not the int: 999 999 999 becomes 1 000 000 000 in single precision and
    // gives "1.0B" instead of "1000.0M".
    if (value < 1000000000.0f)
        return WithOneDecimal(value / 1000000.0f, "M");
    return WithOneDecimal(value / 1000000000.0f, "B");
}

// 3675 seconds hold 61 whole minutes; 61 % 60 leaves 1, so the text is "01m 15s", the same as for
// 75.
std::string UIUtils::FormatTime(int timeInSeconds)
{
    // Integer division truncates toward zero, so a negative duration has negative parts.
    const int minutes = (timeInSeconds / 60) % 60;
    const int seconds = timeInSeconds % 60;
    return TwoDigits(minutes) + "m " + TwoDigits(seconds) + "s";
}

// Numbers -----------------------------------------------------------------------------------------------

float UIUtils::Mod(int a, float n)
{
    if (n == 0.0f || std::isnan(n))
    {
        engine::Log::Error("UIUtils.Mod(" + std::to_string(a) + ", " + ShortestText(n) +
                           "): the divisor must be a number other than 0; returning 0");
        return 0.0f;
    }
    const float r = std::fmod(static_cast<float>(a), n);
    // fmod takes its sign from the dividend, so n is added when the signs differ: for Mod(-1, 3),
    // r is -1 and -1 + 3 gives 2. A remainder of zero is left as it is.
    return (n > 0.0f && r < 0.0f) || (n < 0.0f && r > 0.0f) ? r + n : r;
}

engine::Routine UIUtils::IncrementValue(int from, int to, float duration, std::function<void(int)> onUpdate,
                                        std::function<void()> onComplete)
{
    const float start = static_cast<float>(from);
    float elapsed = 0.0f;
    while (elapsed < duration)
    {
        if (onUpdate)
        {
            // From 0 to 100 over 2 seconds, an elapsed time of 0.5 gives a progress of 0.25 and
            // reports 25.
            const float progress = std::clamp(elapsed / duration, 0.0f, 1.0f);
            onUpdate(TruncateToInt(start + (static_cast<float>(to) - start) * progress));
        }
        co_await engine::NextFrame();
        // Time is added after the wait, so the first report still has a progress of 0.
        elapsed += engine::Time::FrameSeconds();
    }
    // The end value is passed on as an int, because floats can't hold every int above 16 777 216.
    if (onUpdate)
        onUpdate(to);
    if (onComplete)
        onComplete();
}

// Interface queries -------------------------------------------------------------------------------------

bool UIUtils::IsPointOverGui(engine::Vector2 screenPosition) const
{
    return !RaycastGui(screenPosition, currentGuiLayers).empty();
}

std::vector<engine::UiHit> UIUtils::RaycastGui(engine::Vector2 screenPosition, engine::LayerSet layerMask)
{
    std::vector<engine::UiHit> hits;
    engine::EventSystem* system = GetEventSystem();
    if (!system)
    {
        engine::Log::Error("Failed to RaycastGui because your scene doesn't have an event system!");
        return hits;
    }
    // The static handle starts empty, so the first call enters here and the query exists before
    // its position is set. Later calls with the same system only overwrite the position.
    if (_tempEventSystem.Get() != system)
    {
        _tempEventSystem = engine::Handle<engine::EventSystem>(system);
        if (_tempPointerEventData)
            _tempPointerEventData->Reset();
        else
            _tempPointerEventData.emplace(system);
    }
    _tempPointerEventData->position = screenPosition;
    system->Raycast(*_tempPointerEventData, hits);

    // From the back, so erasing leaves the hits still to look at where they were.
    for (size_t i = hits.size(); i-- > 0;)
    {
        const engine::SceneObject* object = hits[i].object.Get();
        if (!object || !layerMask.Contains(object->GetLayer()))
            hits.erase(hits.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return hits;
}

engine::EventSystem* UIUtils::GetEventSystem()
{
    if (engine::EventSystem* current = engine::EventSystem::Current())
        return current;
    // A null result, with no engine running or no such component found, makes RaycastGui log and
    // return no hits.
    engine::Engine* running = engine::Engine::Current();
    return running ? running->FindFirstComponent<engine::EventSystem>() : nullptr;
}

void UIUtils::ScrollSnapToItem(engine::ScrollView& scrollRect, engine::UiRect& child)
{
    // The positions read below depend on the layout, so pending layout changes are applied first.
    engine::Canvas::RefreshAllLayouts();
    engine::UiRect* content = scrollRect.content.Get();
    engine::UiRect* viewport = scrollRect.viewport.Get();
    if (!content || !viewport)
    {
        engine::Log::Warning("UIUtils.ScrollSnapToItem: the scroll view on '" + scrollRect.GetObject().Path() + "' has no " +
                             (content ? "viewport" : "content") + "; nothing was scrolled");
        return;
    }
    engine::Transform& moved = content->GetTransform();
    // With the viewport at local y 0 and the child at -300, the content goes to y 300: it rises by
    // as much as the item lies below. Its z becomes 0 whatever it was.
    const float y = -(viewport->GetTransform().LocalPosition().y + child.GetTransform().LocalPosition().y);
    moved.SetLocalPosition({moved.LocalPosition().x, y, 0.0f});
}
