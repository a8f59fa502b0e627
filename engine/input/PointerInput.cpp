/*
 * Plays timed pointer events from a script and turns them, with events from other sources, into
 * input state that holds for a whole frame. Script additions collect in a list of their own until
 * the next poll merges them and hands out what has come due. At the start of a frame the service
 * gathers queued, scripted and external events, in that order, and applies them one by one. The
 * static accessors look the service up in the current engine on each call.
 */
#include "engine/input/PointerInput.h"

#include <algorithm>
#include <iterator>

namespace engine {

// ScriptedPointer ------------------------------------------------------------------------------------

void ScriptedPointer::Add(double time, PointerEvent event)
{
    added.push_back(Timed{time, event});
}

// Only the part from `next` on is carried over, so events already handed out are dropped here.
// With five events of which three are out, and two added, the new timeline has 5 - 3 + 2 = 4
// entries.
void ScriptedPointer::MergeAdded()
{
    if (added.empty())
        return;
    auto byTime = [](const Timed& a, const Timed& b) { return a.time < b.time; };
    // Both steps are stable, and the merge puts the timeline's events before added ones at the
    // same time, so a script still reads in the order it was written.
    std::stable_sort(added.begin(), added.end(), byTime);
    std::vector<Timed> merged;
    merged.reserve(timeline.size() - next + added.size());
    std::merge(timeline.begin() + static_cast<std::ptrdiff_t>(next), timeline.end(), added.begin(), added.end(),
               std::back_inserter(merged), byTime);
    timeline.swap(merged);
    added.clear();
    next = 0;
}

void ScriptedPointer::PressAt(double time, Vector2 at) { Add(time, {PointerEvent::Kind::Press, at}); }
void ScriptedPointer::MoveAt(double time, Vector2 at) { Add(time, {PointerEvent::Kind::Move, at}); }
void ScriptedPointer::ReleaseAt(double time, Vector2 at) { Add(time, {PointerEvent::Kind::Release, at}); }

// Counts from i = 1, so there is no move at `start` itself, and no press or release is added. With
// start 1, duration 0.5 and 5 steps the moves fall at 1.1, 1.2 and so on up to 1.5.
void ScriptedPointer::DragAt(double start, Vector2 from, Vector2 to, double duration, int steps)
{
    // Zero or negative steps become a single move to the end, which also keeps the division below
    // from dividing by zero.
    steps = std::max(1, steps);
    added.reserve(added.size() + static_cast<size_t>(steps));
    for (int i = 1; i <= steps; ++i)
    {
        double t = static_cast<double>(i) / static_cast<double>(steps);
        MoveAt(start + duration * t, from + (to - from) * static_cast<float>(t));
    }
}

void ScriptedPointer::Clear()
{
    timeline.clear();
    added.clear();
    next = 0;
}

void ScriptedPointer::Poll(double unscaledTime, std::vector<PointerEvent>& out)
{
    MergeAdded();
    // The tolerance lets an event count as due when rounding leaves the frame's time just short of
    // it. An event added with a time already past goes out here too.
    while (next < timeline.size() && timeline[next].time <= unscaledTime + 1e-9)
        out.push_back(timeline[next++].event);
}

// InputService ---------------------------------------------------------------------------------------

InputService::InputService() = default;

InputService* InputService::Find()
{
    Engine* engine = Engine::Current();
    return engine ? engine->GetService<InputService>() : nullptr;
}

void InputService::QueuePress(Vector2 at) { queued.push_back({PointerEvent::Kind::Press, at}); }
void InputService::QueueMove(Vector2 at) { queued.push_back({PointerEvent::Kind::Move, at}); }
void InputService::QueueRelease(Vector2 at) { queued.push_back({PointerEvent::Kind::Release, at}); }

void InputService::SetScreenSize(int width, int height)
{
    // A width or height of zero or less becomes 1, so callers can divide by it.
    screenWidth = std::max(1, width);
    screenHeight = std::max(1, height);
}

void InputService::Apply(const PointerEvent& event)
{
    // The position follows even a press or release that is ignored below because it changes no
    // state.
    position = event.position;
    switch (event.kind)
    {
    case PointerEvent::Kind::Press:
        if (!down)
        {
            down = true;
            pressed = true;
            transitions.push_back(event);
        }
        break;
    case PointerEvent::Kind::Release:
        if (down)
        {
            down = false;
            released = true;
            transitions.push_back(event);
        }
        break;
    case PointerEvent::Kind::Move:
        break;
    }
}

void InputService::OnBeginFrame()
{
    pressed = false;
    released = false;
    transitions.clear();
    frameEvents.clear();
    // Swapping with the just cleared list leaves `queued` empty, so anything queued later waits
    // for the next frame.
    frameEvents.swap(queued);
    double now = Time::UnscaledTimeExact();
    script.Poll(now, frameEvents);
    if (external)
        external->Poll(now, frameEvents);
    for (const PointerEvent& event : frameEvents)
        Apply(event);
    // A tap that began and ended within one frame still counts as held in that frame.
    held = down || pressed;
}

// Static access --------------------------------------------------------------------------------------

bool Input::PointerPressedThisFrame()
{
    const InputService* input = InputService::Find();
    return input && input->PointerPressedThisFrame();
}

bool Input::PointerHeld()
{
    const InputService* input = InputService::Find();
    return input && input->PointerHeld();
}

bool Input::PointerReleasedThisFrame()
{
    const InputService* input = InputService::Find();
    return input && input->PointerReleasedThisFrame();
}

Vector2 Input::PointerPosition()
{
    const InputService* input = InputService::Find();
    return input ? input->PointerPosition() : Vector2();
}

int Screen::Width()
{
    const InputService* input = InputService::Find();
    return input ? input->ScreenWidth() : InputService::DefaultScreenWidth;
}

int Screen::Height()
{
    const InputService* input = InputService::Find();
    return input ? input->ScreenHeight() : InputService::DefaultScreenHeight;
}

} // namespace engine
