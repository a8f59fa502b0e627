#pragma once
// Small interface utilities: short money texts, a clock text, a floored remainder, a count-up
// routine for number labels, a test whether a screen point is over interface elements of chosen
// layers, and scrolling a list so that an item comes into view.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayerSet.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiRect.h"

// One per scene, bound for injection by UIInstaller. Texts use a period as the decimal
// separator and a hyphen as the minus sign, whatever the device's language.
//
// Filled from a scene file:
//   "currentGuiLayers" : the layers IsPointOverGui looks at, as a mask or a list of layers (128: layer 7)
class UIUtils final : public engine::Component
{
public:
    engine::LayerSet currentGuiLayers{128};

    // Texts -----------------------------------------------------------------------------------------
    // Up to 999 (every negative number included) the number itself; then thousands ("12.3K"),
    // millions ("25.5M") and billions ("2.1B") with one decimal, divided in single precision,
    // so 999 950 already gives "1000.0K". A quotient exactly halfway rounds to even (1250: "1.2K").
    static std::string MakeKmb(int num);
    // The minutes (0..59; hours are dropped) and seconds of a duration, at least two digits each:
    // 75 gives "01m 15s"; a negative duration gives negative parts, -75 gives "-01m -15s".
    static std::string FormatTime(int timeInSeconds);

    // Numbers ---------------------------------------------------------------------------------------
    // The remainder of `a` by `n` with the sign of `n`: Mod(-1, 3) = 2, Mod(1, -3) = -2.
    // A divisor of 0 (or not a number) has no remainder: that is logged and 0 is returned.
    static float Mod(int a, float n);
    // A routine for the caller to start: reports `from` at once, then once a frame the value
    // `duration` seconds of scaled time would have reached going straight to `to` (truncated
    // toward zero), then `to` itself and the completion. A duration of 0 or less reports only
    // `to`. Either callback may be empty.
    static engine::Routine IncrementValue(int from, int to, float duration, std::function<void(int)> onUpdate,
                                          std::function<void()> onComplete);

    // Interface queries -----------------------------------------------------------------------------
    // True when an interface element on one of `currentGuiLayers` is under the screen point.
    // Without an event system it logs an error, each call, and answers false.
    bool IsPointOverGui(engine::Vector2 screenPosition) const;
    // Moves the scroll view's content so that `child` (inside the content) lines up with the
    // top of the viewport; x stays. A scroll view without content or viewport is left alone.
    static void ScrollSnapToItem(engine::ScrollView& scrollRect, engine::UiRect& child);

    static void Describe(engine::TypeBuilder<UIUtils>& type)
    {
        type.Field("currentGuiLayers", &UIUtils::currentGuiLayers);
    }

private:
    // Every interface hit under the point whose object is on a layer of `layerMask`, front to back.
    static std::vector<engine::UiHit> RaycastGui(engine::Vector2 screenPosition, engine::LayerSet layerMask);
    // The current event system, else the first one among the loaded scenes' objects; may be null.
    static engine::EventSystem* GetEventSystem();

    // Shared by all instances: the event system last raycast with, and the pointer reused with it.
    static engine::Handle<engine::EventSystem> _tempEventSystem;       // empty at start
    static std::optional<engine::PointerQuery> _tempPointerEventData;  // empty at start
};
