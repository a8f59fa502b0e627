#pragma once
// The primary pointer (the mouse's first button, or the first finger) and the screen size.
//
// The input service turns pointer events into per-frame state at the start of each frame:
// pressed this frame, held this frame (also true on the frame of the press), released this
// frame, and the position in pixels with the origin at the bottom left of the screen.
// Events come from sources polled each frame: the scripted timeline for headless runs and
// tests, and the window backend, which implements PointerSource (or queues events directly).

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"

namespace engine {

struct PointerEvent
{
    enum class Kind { Press, Move, Release };
    Kind kind = Kind::Move;
    Vector2 position;   // pixels, origin bottom left
};

// Something that produces pointer events: a window, a script.
class PointerSource
{
public:
    virtual ~PointerSource() = default;
    // Appends the events that happened up to `unscaledTime` (seconds since start) and were
    // not handed out yet, in order.
    virtual void Poll(double unscaledTime, std::vector<PointerEvent>& out) = 0;
};

// A timeline of pointer events at given unscaled times. An event at time t is seen in the
// first frame whose unscaled time has reached t; events at the same time are seen in the order
// they were added.
//
// Design note: events are appended as they come and merged into the timeline once, at the next
// poll (one stable sort of the new ones, one stable merge), so a script of n events builds in
// n log n whatever its order. Inserting each one at its place cost a move of everything behind
// it, which made two long overlapping drags quadratic.
class ScriptedPointer final : public PointerSource
{
public:
    void PressAt(double time, Vector2 position);
    void MoveAt(double time, Vector2 position);
    void ReleaseAt(double time, Vector2 position);
    // Moves in `steps` equal moves from `from` to `to`, the last one at `start + duration`.
    void DragAt(double start, Vector2 from, Vector2 to, double duration, int steps);
    bool IsFinished() const { return next >= timeline.size() && added.empty(); }
    void Clear();

    void Poll(double unscaledTime, std::vector<PointerEvent>& out) override;

private:
    struct Timed
    {
        double time = 0.0;
        PointerEvent event;
    };
    void Add(double time, PointerEvent event);
    void MergeAdded();

    std::vector<Timed> timeline;   // sorted by time from `next` on; equal times in the order added
    std::vector<Timed> added;      // added since the last poll, not merged yet, in the order added
    size_t next = 0;               // index of the first event not handed out yet
};

class InputService final : public EngineService
{
public:
    InputService();

    // The input service of the current engine, or null.
    static InputService* Find();

    // Feeding ------------------------------------------------------------------------------------
    // Queued events are taken at the start of the next frame, before the sources' events.
    void QueuePress(Vector2 position);
    void QueueMove(Vector2 position);
    void QueueRelease(Vector2 position);
    // The built-in scripted timeline (always polled).
    ScriptedPointer& Script() { return script; }
    // Another source (the window); the service does not own it. Null removes it.
    void SetSource(PointerSource* source) { external = source; }
    void SetScreenSize(int width, int height);

    // Reading ------------------------------------------------------------------------------------
    bool PointerPressedThisFrame() const { return pressed; }
    bool PointerHeld() const { return held; }
    bool PointerReleasedThisFrame() const { return released; }
    Vector2 PointerPosition() const { return position; }
    // The presses and releases that changed the pointer's state this frame, in order, each
    // where it happened (a press while already down or a release while up is left out).
    const std::vector<PointerEvent>& FrameTransitions() const { return transitions; }
    int ScreenWidth() const { return screenWidth; }
    int ScreenHeight() const { return screenHeight; }

    void OnBeginFrame() override;

    static constexpr int DefaultScreenWidth = 1080;
    static constexpr int DefaultScreenHeight = 1920;

private:
    void Apply(const PointerEvent& event);

    ScriptedPointer script;
    PointerSource* external = nullptr;
    std::vector<PointerEvent> queued;
    std::vector<PointerEvent> frameEvents;
    std::vector<PointerEvent> transitions;
    bool down = false;
    bool pressed = false;
    bool held = false;
    bool released = false;
    Vector2 position;
    int screenWidth = DefaultScreenWidth;
    int screenHeight = DefaultScreenHeight;
};

// Static access for game code, acting on the current engine's input service (no service:
// nothing pressed, the default screen size).
class Input
{
public:
    static bool PointerPressedThisFrame();
    static bool PointerHeld();
    static bool PointerReleasedThisFrame();
    static Vector2 PointerPosition();
};

class Screen
{
public:
    static int Width();
    static int Height();
};

} // namespace engine
