#pragma once
// Sends the window's pointer to whatever is on top where it goes down: the debug panel, while it
// is shown, takes the presses that land on it; a full-screen ad or the ad service's test screen
// takes every press (its close button closes it, a tap on the ad is a
// click), a visible banner or medium rectangle takes the presses that land on it, and the game
// gets the rest. Scripted fingers never come through here: they are the game's alone.

#include <optional>
#include <string>
#include <vector>

#include "engine/ads/AdService.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/UiRect.h"

namespace engine {

class PointerRouter
{
public:
    // Routes one window event; the game's share is appended to `toGame`, the debug panel's to
    // `toPanel`. `ads` may be null.
    void Route(const PointerEvent& event, AdService* ads, int width, int height, std::vector<PointerEvent>& toGame,
               std::vector<PointerEvent>& toPanel);
    // Once a frame, before the game reads its input: a finger the game holds down is lifted for
    // it when an overlay comes up over the game, as it would be on a phone.
    void BeforeFrame(AdService* ads, std::vector<PointerEvent>& toGame);

    // Where the debug panel is on screen (lower-left origin); none while it is closed or not
    // drawn yet. A press that went to the panel stays the panel's until its release.
    void SetPanelArea(std::optional<Rect> area) { panelArea = area; }

    bool GameHoldsPointer() const { return gameDown; }

private:
    enum class Capture { None, Overlay, View, Panel };

    Capture capture = Capture::None;
    Vector2 pressedAt;
    AdFormat viewFormat = AdFormat::Banner;
    std::string viewUnit;
    bool gameDown = false;
    Vector2 gameLast;   // where the game last saw the pointer
    std::optional<Rect> panelArea;
};

} // namespace engine
