#pragma once
// The desktop window: an SDL2 window with an OpenGL 3.3 core context (depth-buffered), its
// events turned into the engine's pointer events, and the picture shown once drawn.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/PointerInput.h"

struct SDL_Window;

namespace engine {

// What happened to the window since the last pump.
struct WindowEvents
{
    bool closeRequested = false;        // the window was closed, or the program was asked to end
    std::vector<PointerEvent> pointer;  // in order; pixels from the lower-left corner
    std::optional<bool> focused;        // the focus changed to this
    std::optional<bool> minimised;      // the window was minimised (true) or brought back (false)
    std::vector<std::string> keys;      // keys pressed down, in order, as SDL names them ("F1"); no repeats
};

class Window
{
public:
    static constexpr int DefaultWidth = 540;    // a phone held upright
    static constexpr int DefaultHeight = 960;
    static constexpr int MaxSide = 16384;

    // Opens a window of `width` x `height` screen points with its context current. Null, with
    // `error` saying why (no display, no OpenGL 3.3), when it can't.
    static std::unique_ptr<Window> Open(int width, int height, const std::string& title, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Takes every event waiting. The left mouse button and the first finger are the pointer:
    // a press, moves while it is down, a release; moves with nothing pressed are not events.
    void PumpEvents(WindowEvents& out);
    // Shows what was drawn (waits for the display's refresh when there is vsync).
    void Present();

    // Scripted input: posted as the system's own mouse and key events, so the next pump takes it
    // down the path a user's input takes. A pointer event is the left mouse button at `event`'s
    // position (pixels from the lower-left corner). False when SDL refused the event, or for a
    // key name SDL does not know.
    bool PostPointer(const PointerEvent& event);
    bool PostKey(const std::string& name);

    // The window's size in screen points: the screen size the game reads.
    int Width() const { return width; }
    int Height() const { return height; }
    // The framebuffer's size in pixels (larger than the points on a high-density screen).
    void DrawableSize(int& w, int& h) const;
    bool HasVsync() const { return vsync; }
    // The display's refresh rate in Hz; 0 when unknown.
    int RefreshRate() const;

private:
    Window() = default;
    void OnPointer(PointerEvent::Kind kind, float x, float y, WindowEvents& out);

    SDL_Window* window = nullptr;
    void* context = nullptr;     // the SDL_GLContext
    int width = 0;
    int height = 0;
    bool vsync = false;
    bool mouseDown = false;
    bool fingerDown = false;
    long long finger = 0;        // the id of the finger that is the pointer, while fingerDown
};

} // namespace engine
