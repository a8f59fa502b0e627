#pragma once
// The reward multiplier bar: a pointer sweeps back and forth across multiplier blocks, the
// reward label shows what the block under it would pay, a click on the bar's rewarded button
// stops the sweep, and a grant reports the base reward times that block's multiplier.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/TweenDriver.h"
#include "engine/ui/Image.h"
#include "engine/ui/RowLayout.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"

namespace Velloran {
class RvButton;
}

namespace Velloran::Vexamo::Monetization {

// One block of the bar.
//
// Filled from a scene file:
//   "multiplier"     : what the base reward is multiplied by on this block (1)
//   "blockImage"     : "@Path" of the engine.Image (with its engine.UiRect) that is the block's
//                      area; tinted normalColor before the first frame
//   "multiplierText" : "@Path" of the engine.TextLabel showing "X" and the multiplier
//   "normalColor"    : tint of the image, and colour of the label while the pointer is elsewhere (white)
class MultiplierBlock final : public engine::Component
{
public:
    int multiplier = 1;
    engine::Handle<engine::Image> blockImage;       // empty: the block never holds the pointer
    engine::Handle<engine::TextLabel> multiplierText;   // may be empty
    engine::Color normalColor = engine::Color::White();

    int GetMultiplier() const { return multiplier; }
    // Whether a screen point lies inside the block image's rectangle (left and lower edges
    // inside, right and upper ones not). False without an image or its rectangle.
    bool IsPointInsideImage(engine::Vector2 point) const;
    // The highlighted label: one and a half times its size, in `color`.
    void Hover(engine::Color color);
    // The plain label: its own size, in normalColor.
    void Depart();

    void OnStart() override;   // tints the image and writes the label

    static void Describe(engine::TypeBuilder<MultiplierBlock>& type);
};

// The bar. Its canvas is screen-space and left at the origin, so world positions are screen
// points.
//
// Filled from a scene file:
//   "blockLayout"      : "@Path" of the engine.RowLayout arranging the blocks; switched off before
//                        the block positions are recorded (none: nothing to switch off)
//   "multiplierBlocks" : ["@Path:Velloran.Vexamo.Monetization.MultiplierBlock", ...] in sweep order
//   "rvText"           : "@Path" of the engine.TextLabel showing the reward of the current block
//   "rvWatchButton"    : "@Path:Velloran.RvButton" of the bar's rewarded-video button
//   "selectionColor"   : label colour of the block under the pointer (white)
//   "anchor"           : "@Path" of the engine.UiRect of the moving pointer
//   "moveTime"         : seconds of one sweep from the first block to the last (1)
// Designer events may call "SetBaseReward" with a whole number.
//
// The sweep runs through the blocks' positions in straight segments at an even speed; our tween
// facility measures straight segments exactly, so the path takes no sampling resolution.
class ScoreMultiplier final : public engine::Component
{
public:
    // Designer fields, in the designer's order ----------------------------------------------------
    engine::Handle<engine::RowLayout> blockLayout;
    std::vector<engine::Handle<MultiplierBlock>> multiplierBlocks;
    engine::Handle<engine::TextLabel> rvText;
    engine::Handle<RvButton> rvWatchButton;
    engine::Color selectionColor = engine::Color::White();
    engine::Handle<engine::UiRect> anchor;
    float moveTime = 1.0f;   // seconds

    // Raised with the multiplied reward when the bar's button grants it.
    engine::Event<int> OnGrantReward;

    // Operations ----------------------------------------------------------------------------------
    // The reward before multiplication; the label follows at the next frame in which a block
    // holds the pointer.
    void SetBaseReward(int reward);
    RvButton* RvWatchButton() const;
    // The multiplier of the last block found under the pointer (1 before any).
    int ActiveMultiplier() const { return _activeMultiplier; }
    // What a grant would report now: the multiplier times the base reward, held to the range of
    // an int instead of wrapping.
    int MultipliedReward() const;
    // The sweep in flight; empty once stopped (or when there was nothing to sweep).
    const engine::TweenHandle& MoveTween() const { return _moveTween; }

    // Lifecycle -----------------------------------------------------------------------------------
    void OnEnabled() override;    // listens to the button's click and grant
    void OnStart() override;      // freezes the layout, records the path, starts the sweep
    void OnTick() override;       // highlights the block under the pointer and updates the label
    void OnDisabled() override;   // stops listening

    static void Describe(engine::TypeBuilder<ScoreMultiplier>& type);

private:
    void OnRewardClicked();
    void OnRewardGranted();

    std::vector<engine::Vector3> _path;   // world positions of the blocks, in list order
    int _activeMultiplier = 1;
    int _baseReward = 0;
    engine::TweenHandle _moveTween;       // the sweep; empty once it was stopped
};

} // namespace Velloran::Vexamo::Monetization
