#pragma once
// Rewarded-video offers on a canvas, beside the advertising manager and the interstitial
// pacing, for the tests of the offers and of the screens that hold one.

#include <string>

#include "tests/game/ads/AdsFixture.h"

namespace ads_tests {

constexpr float OfferX = 540;
constexpr float CancelDrop = 150;   // the cancel button sits this far below its offer

// An offer on the canvas at (540, y): the confirm button with its picture, press feedback and
// shine, the rewarded-video button and its connection to the manager, and a cancel button
// below it ("<name>Cancel"). `rvFields` are extra fields of the button (each starting with a
// comma).
inline std::string OfferObjects(const std::string& name, float y, const std::string& rvFields = "")
{
    const std::string at = "@Canvas/" + name;
    return R"({"name": ")" + name + R"(", "position": [540, )" + std::to_string(y) + R"(, 0], "components": [
          {"type": "engine.UiRect", "size": [200, 100]}, {"type": "engine.Image", "sprite": "asset:Ui/RvInactive"},
          {"type": "engine.Button"}, {"type": "ButtonFeedback"}, {"type": "engine.ShineEffect"},
          {"type": "Velloran.RvButton", "placementName": "Sale", "confirmButton": ")" +
           at + R"(", "buttonImage": ")" + at + R"(", "confirmButtonFeedback": ")" + at +
           R"(", "cancelButton": ")" + at + R"(Cancel", "activeButtonSprite": "asset:Ui/RvActive",
           "inactiveButtonSprite": "asset:Ui/RvInactive")" +
           rvFields + R"(},
          {"type": "Velloran.Monetization.RvButtonVN"}]},
        {"name": ")" + name + R"(Cancel", "position": [540, )" + std::to_string(y - CancelDrop) + R"(, 0], "components": [
          {"type": "engine.UiRect", "size": [100, 60]}, {"type": "engine.Image"}, {"type": "engine.Button"}]})";
}

class RvFixture : public AdsFixture
{
protected:
    void SetUp() override
    {
        AdsFixture::SetUp();
        Write("assets/Ui/RvActive.json", R"({"type": "engine.Sprite", "image": "ui/rv_active.png"})");
        Write("assets/Ui/RvInactive.json", R"({"type": "engine.Sprite", "image": "ui/rv_inactive.png"})");
    }

    // The manager, the pacing, an event system and a canvas holding `canvasObjects` (a
    // comma-separated list, OfferObjects among them).
    void StartCanvas(const std::string& canvasObjects)
    {
        Start(ManagerObject() + R"(,
            {"name": "Pacing", "components": [{"type": "Velloran.Monetization.InterstitialLoader"}]},
            {"name": "EventSystem", "components": [{"type": "engine.EventSystem"}]},
            {"name": "Canvas", "components": [{"type": "engine.Canvas"}], "children": [)" +
              canvasObjects + "]}");
    }
};

} // namespace ads_tests
