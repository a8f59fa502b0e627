#include "engine/ui/PointerClicks.h"

#include <exception>

#include "engine/core/Assert.h"
#include "engine/core/FailureLog.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"

namespace engine {

PointerClicks::PointerClicks(Engine& engine) : input(engine.GetService<InputService>())
{
    CORE_ASSERT(input, "add the input service before PointerClicks");
}

void PointerClicks::OnBeginFrame()
{
    if (!input)
        return;
    for (const PointerEvent& event : input->FrameTransitions())
    {
        if (event.kind == PointerEvent::Kind::Press)
            Press(event.position);
        else if (event.kind == PointerEvent::Kind::Release)
            Release(event.position);
    }
}

void PointerClicks::Press(Vector2 position)
{
    EventSystem* events = EventSystem::Current();
    Button* button = events ? events->ButtonAt(position) : nullptr;
    pressed = button && button->IsInteractable() ? Handle<Button>(button) : Handle<Button>();
}

void PointerClicks::Release(Vector2 position)
{
    Button* target = pressed.Get();
    pressed = {};
    EventSystem* events = EventSystem::Current();
    if (!target || !events || events->ButtonAt(position) != target)
        return;
    // Designer calls run game code, and one that fails must not take the frame down (code
    // listeners are already guarded by the event). The failing call may destroy the button.
    Handle<Button> alive(target);
    try
    {
        target->Click();
    }
    catch (const std::exception& failure)
    {
        LogHookFailure(alive.Get(), failure.what());
    }
}

} // namespace engine
