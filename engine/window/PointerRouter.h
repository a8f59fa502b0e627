#pragma once
// Sends the window's pointer to whatever is on top where it goes down: a full-screen ad or the
// ad service's test screen takes every press (its close button closes it, a tap on the ad is a
// click), a visible banner or medium rectangle takes the presses that land on it, and the game
// gets the rest. Scripted fingers never come through here: they are the game's alone.

#include <string>
#include <vector>

#include "engine/ads/AdService.h"
#include "engine/input/PointerInput.h"

namespace engine {

class PointerRouter
{
public:
    // Routes one window event; the game's share is appended to `toGame`. `ads` may be null.
    void Route(const PointerEvent& event, AdService* ads, int width, int height, std::vector<PointerEvent>& toGame);
    // Once a frame, before the game reads its input: a finger the game holds down is lifted for
    // it when an overlay comes up over the game, as it would be on a phone.
    void BeforeFrame(AdService* ads, std::vector<PointerEvent>& toGame);

    bool GameHoldsPointer() const { return gameDown; }

private:
    enum class Capture { None, Overlay, View };

    Capture capture = Capture::None;
    Vector2 pressedAt;
    AdFormat viewFormat = AdFormat::Banner;
    std::string viewUnit;
    bool gameDown = false;
    Vector2 gameLast;   // where the game last saw the pointer
};

} // namespace engine
