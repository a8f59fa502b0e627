#pragma once
// The debug panel as the window shows it: a Dear ImGui window over everything else, listing the
// registered options by category in the panel's order, fields as "label: value" and buttons
// that press their entry. The mouse reaches it only through the pointer router, so it sees just
// the presses that landed on it.
//
//   auto overlay = DebugOverlay::Create(window.Width(), error);   // context current
//   overlay->Toggle();                                             // on the key
//   overlay->Feed(event);                                          // the router's share
//   const DebugEntry* pressed = overlay->Draw(panel, w, h, dw, dh, seconds);
//
// Design note: I feed ImGui from our own window events instead of SDL's. Only then do the
// router's decisions hold (a press on the game never reaches the panel), and scripted input,
// which SDL's own mouse state never sees, works the same as a user's. The drawing is ImGui's
// OpenGL 3 renderer from the package, since it draws into our context as it is.

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>

#include "engine/device/DebugPanel.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/UiRect.h"

struct ImGuiContext;

namespace engine {

// The panel's colours, for tests that look at the pixels. Opaque, so nothing of the game behind
// changes them.
namespace DebugOverlayLook {
inline constexpr Color Background{0.10f, 0.11f, 0.14f, 1.0f};
inline constexpr Color TitleBar{0.18f, 0.20f, 0.26f, 1.0f};
inline constexpr Color Button{0.20f, 0.42f, 0.72f, 1.0f};
inline constexpr Color ButtonHovered{0.27f, 0.52f, 0.85f, 1.0f};
inline constexpr Color ButtonHeld{0.14f, 0.32f, 0.58f, 1.0f};
inline constexpr Color Text{0.95f, 0.95f, 0.95f, 1.0f};
inline constexpr Color Category{1.0f, 0.80f, 0.35f, 1.0f};
} // namespace DebugOverlayLook

class DebugOverlay
{
public:
    // The key that opens and closes the panel, as SDL names it.
    static constexpr const char* ToggleKey = "F1";

    // Precondition: the window's OpenGL 3.3 core context is current. The letters are sized for a
    // screen `screenWidth` pixels wide. Null, with `error`, when ImGui's drawing can't start.
    static std::unique_ptr<DebugOverlay> Create(int screenWidth, std::string& error);
    ~DebugOverlay();
    DebugOverlay(const DebugOverlay&) = delete;
    DebugOverlay& operator=(const DebugOverlay&) = delete;

    bool IsOpen() const { return open; }
    // Opens or closes the panel. Closing forgets the mouse, so a press held over a button when
    // it closed never clicks it later.
    void Toggle();
    // The panel's rectangle as last drawn, in screen pixels from the lower left; none while it
    // is closed or until it has been drawn once.
    std::optional<Rect> Area() const;

    // A pointer event the router gave the panel (pixels from the lower left). Ignored while
    // closed.
    void Feed(const PointerEvent& event);

    // When open, builds the panel from `panel` (null or empty: a line saying so) and draws it
    // into the current framebuffer over what is there. Returns the button clicked in this
    // frame, valid as DebugCategory's pointers are; null for none. The caller presses it.
    const DebugEntry* Draw(DebugPanel* panel, int width, int height, int drawableWidth, int drawableHeight,
                           float seconds);

private:
    DebugOverlay() = default;
    // Hands ImGui the fed events up to and including one change of the button, so a press and
    // its release in one frame still make a click over two.
    void ApplyPointer();
    const DebugEntry* BuildPanel(DebugPanel* panel);
    std::string FieldText(const DebugPanel& panel, const DebugEntry& entry);

    ImGuiContext* context = nullptr;
    bool open = false;
    std::optional<Rect> area;              // as last drawn, while open
    std::deque<PointerEvent> fed;          // not handed to ImGui yet
    bool mouseDown = false;
    std::optional<Vector2> mouseAt;        // ImGui's rows, from the top; none: no mouse over it
    int screenHeight = 1;                  // of the last draw
    uint64_t shownGeneration = 0;          // the options the cache below is for
    std::unordered_set<const DebugEntry*> unreadable;   // fields whose read failed: not read again
};

} // namespace engine
