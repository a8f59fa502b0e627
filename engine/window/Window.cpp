/*
 * Opens an SDL window with an OpenGL 3.3 core context, turns SDL's mouse, finger and key events
 * into engine events, and swaps finished frames onto the screen. Open fills the object in stages
 * and the destructor undoes whatever stage was reached. PumpEvents keeps the button and finger
 * state between calls, so a press from one pump can be released in a later one. Scripted input is
 * pushed onto SDL's own queue and comes out of a later PumpEvents. The stored height serves the
 * row flip in both directions.
 */
#include "engine/window/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

// A variable set to empty text counts as unset, so DISPLAY="" is treated as no display.
bool IsSet(const char* variable)
{
    const char* value = std::getenv(variable);
    return value && *value;
}

} // namespace

std::unique_ptr<Window> Window::Open(int width, int height, const std::string& title, std::string& error)
{
    // Touches come as finger events only; mouse events made up from them would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The other direction as well: a mouse press must not arrive a second time as a finger.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Without a display SDL falls back on drivers that draw nowhere; those count only when
    // asked for by name (SDL_VIDEODRIVER=offscreen draws screenshots without any display).
    const char* asked = IsSet("SDL_VIDEODRIVER") ? std::getenv("SDL_VIDEODRIVER") : nullptr;
    if (!asked && !IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY"))
    {
        error = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    {
        error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    bool drawsNowhere = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    // With SDL_VIDEODRIVER=dummy both names match and opening goes on; if SDL settled on dummy by
    // itself, it stops here.
    if (drawsNowhere && !(asked && std::strcmp(asked, driver) == 0))
    {
        error = std::string("no display (only SDL's ") + driver + " video driver could start)";
        // There is no Window yet whose destructor would do this, so the subsystems are given back
        // by hand.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    // From here on the object owns the subsystem start above: an early return destroys it, and its
    // destructor calls SDL_QuitSubSystem. The constructor is private, which rules out
    // std::make_unique.
    std::unique_ptr<Window> made(new Window());
    made->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                    SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!made->window)
    {
        // The message is copied before the return destroys `made`, since that cleanup calls SDL
        // again.
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    made->context = SDL_GL_CreateContext(made->window);
    if (!made->context)
    {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    // Needs the context that SDL_GL_CreateContext has just made current. The version comes as
    // major * 10 + minor: 2.1 gives 21, which is below 33 and is printed as "2.1".
    if (epoxy_gl_version() < 33)
    {
        error = "OpenGL " + std::to_string(epoxy_gl_version() / 10) + "." + std::to_string(epoxy_gl_version() % 10) +
                " is too old: 3.3 is needed";
        return nullptr;
    }
    // Zero means the interval was accepted. A refusal is no failure; it only makes HasVsync false.
    made->vsync = SDL_GL_SetSwapInterval(1) == 0;
    // The window manager may grant another size than the one asked for, so the real one is read
    // back.
    SDL_GetWindowSize(made->window, &made->width, &made->height);
    return made;
}

// Goes from the context to the window to the subsystems, each resting on the next. The null checks
// let it clean up after an Open that failed halfway.
Window::~Window()
{
    if (context)
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
    if (window)
        SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// At height 960, SDL's row 0 becomes 959 and row 959 becomes 0.
void Window::OnPointer(PointerEvent::Kind kind, float x, float y, WindowEvents& out)
{
    // SDL counts rows from the top; the engine from the bottom.
    out.pointer.push_back({kind, Vector2(x, static_cast<float>(height) - 1.0f - y)});
}

// Adds to `out` without clearing it, so events left from an earlier pump would be seen again.
// Mouse and finger share one pointer: whichever presses first holds it until its own release, and
// presses of the other are dropped meanwhile.
void Window::PumpEvents(WindowEvents& out)
{
    SDL_Event event;
    while (SDL_PollEvent(&event))
    {
        switch (event.type)
        {
        case SDL_QUIT: out.closeRequested = true; break;
        case SDL_WINDOWEVENT:
            switch (event.window.event)
            {
            case SDL_WINDOWEVENT_CLOSE: out.closeRequested = true; break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                // Applied in queue order, so pointer events after a resize in the same pump are
                // flipped with the new height. The lower bound of 1 keeps the size from reaching
                // zero.
                width = std::max(1, event.window.data1);
                height = std::max(1, event.window.data2);
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: out.focused = true; break;
            case SDL_WINDOWEVENT_FOCUS_LOST: out.focused = false; break;
            case SDL_WINDOWEVENT_MINIMIZED: out.minimised = true; break;
            case SDL_WINDOWEVENT_RESTORED: out.minimised = false; break;
            default: break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID && !fingerDown &&
                !mouseDown)
            {
                mouseDown = true;
                OnPointer(PointerEvent::Kind::Press, static_cast<float>(event.button.x), static_cast<float>(event.button.y), out);
            }
            break;
        case SDL_MOUSEMOTION:
            if (mouseDown && event.motion.which != SDL_TOUCH_MOUSEID)
                OnPointer(PointerEvent::Kind::Move, static_cast<float>(event.motion.x), static_cast<float>(event.motion.y), out);
            break;
        case SDL_MOUSEBUTTONUP:
            // Passed on only if the press was: a click begun while a finger held the pointer
            // leaves mouseDown false, and its release is dropped too.
            if (event.button.button == SDL_BUTTON_LEFT && mouseDown)
            {
                mouseDown = false;
                OnPointer(PointerEvent::Kind::Release, static_cast<float>(event.button.x), static_cast<float>(event.button.y), out);
            }
            break;
        // Finger positions are fractions of the window.
        case SDL_FINGERDOWN:
            if (!fingerDown && !mouseDown)
            {
                fingerDown = true;
                // Remembers which finger pressed, so moving or lifting a second one neither drags
                // nor ends the press. A finger at x 0.25 in a window 540 wide lands at 135.
                finger = event.tfinger.fingerId;
                OnPointer(PointerEvent::Kind::Press, event.tfinger.x * width, event.tfinger.y * height, out);
            }
            break;
        case SDL_FINGERMOTION:
            if (fingerDown && event.tfinger.fingerId == finger)
                OnPointer(PointerEvent::Kind::Move, event.tfinger.x * width, event.tfinger.y * height, out);
            break;
        case SDL_FINGERUP:
            if (fingerDown && event.tfinger.fingerId == finger)
            {
                fingerDown = false;
                OnPointer(PointerEvent::Kind::Release, event.tfinger.x * width, event.tfinger.y * height, out);
            }
            break;
        case SDL_KEYDOWN:
            if (!event.key.repeat)
                out.keys.emplace_back(SDL_GetKeyName(event.key.keysym.sym));
            break;
        default: break;
        }
    }
}

// Inverts OnPointer's flip and rounds to whole points: y 959 at height 960 is posted as row 0.
// True means queued, not delivered; PumpEvents still drops a move with no press before it.
bool Window::PostPointer(const PointerEvent& event)
{
    // Back to SDL's rows, counted from the top.
    const int x = static_cast<int>(std::lround(event.position.x));
    const int y = static_cast<int>(std::lround(static_cast<float>(height) - 1.0f - event.position.y));
    // Zeroing leaves `which` at 0, so PumpEvents does not mistake the event for a mouse made up
    // from touch.
    SDL_Event posted{};
    if (event.kind == PointerEvent::Kind::Move)
    {
        posted.type = SDL_MOUSEMOTION;
        posted.motion.windowID = SDL_GetWindowID(window);
        posted.motion.state = SDL_BUTTON_LMASK;
        posted.motion.x = x;
        posted.motion.y = y;
    }
    else
    {
        bool press = event.kind == PointerEvent::Kind::Press;
        posted.type = press ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        posted.button.windowID = SDL_GetWindowID(window);
        posted.button.button = SDL_BUTTON_LEFT;
        posted.button.state = press ? SDL_PRESSED : SDL_RELEASED;
        posted.button.clicks = 1;
        posted.button.x = x;
        posted.button.y = y;
    }
    return SDL_PushEvent(&posted) == 1;
}

bool Window::PostKey(const std::string& name)
{
    SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
    if (key == SDLK_UNKNOWN)
        return false;
    // The zeroed `repeat` field matters: PumpEvents skips key-downs marked as repeats.
    SDL_Event posted{};
    posted.type = SDL_KEYDOWN;
    posted.key.windowID = SDL_GetWindowID(window);
    posted.key.state = SDL_PRESSED;
    posted.key.keysym.sym = key;
    posted.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    if (SDL_PushEvent(&posted) != 1)
        return false;
    // Reuses the same record for the matching key-up, posted only once the key-down was accepted.
    posted.type = SDL_KEYUP;
    posted.key.state = SDL_RELEASED;
    return SDL_PushEvent(&posted) == 1;
}

void Window::Present()
{
    SDL_GL_SwapWindow(window);
}

void Window::DrawableSize(int& w, int& h) const
{
    SDL_GL_GetDrawableSize(window, &w, &h);
}

int Window::RefreshRate() const
{
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0)
        return 0;
    // SDL itself reports 0 for an unspecified rate, the same value as the failure above.
    return mode.refresh_rate;
}

} // namespace engine
