/*
 * Runs a reward picker in which a pointer sweeps back and forth over a row of blocks and the block
 * beneath it sets the factor applied to a base reward. OnStart records the blocks' positions and
 * starts the sweep; each tick then tests the pointer against the blocks, marks them and refreshes
 * the label with the product. A click on the watch button halts the sweep, and its later grant
 * raises OnGrantReward with the product. The base reward has to be set before that grant to count.
 */
#include "game/ads/ScoreMultiplier.h"

#include <cstdint>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/ads/RvButton.h"
#include "game/template/UIUtils.h"

namespace Velloran::Vexamo::Monetization {

namespace {

constexpr float HoverScale = 1.5f;

} // namespace

// MultiplierBlock --------------------------------------------------------------------------------------

void MultiplierBlock::OnStart()
{
    if (engine::Image* image = blockImage.Get())
        image->color = normalColor;
    else
        engine::Log::Warning("MultiplierBlock on '" + GetObject().Path() +
                             "' has no blockImage: the pointer never stops on it");
    if (engine::TextLabel* label = multiplierText.Get())
        label->text = "X" + std::to_string(multiplier);
}

// False without an image or its rect, so such a block is treated as departed on every tick.
bool MultiplierBlock::IsPointInsideImage(engine::Vector2 point) const
{
    engine::Image* image = blockImage.Get();
    engine::UiRect* rect = image ? image->GetUiRect() : nullptr;
    return rect && rect->ContainsScreenPoint(point);
}

// Repeated each frame while the pointer is inside; the scale is set outright rather than
// multiplied, so it stays at 1.5.
void MultiplierBlock::Hover(engine::Color color)
{
    if (engine::TextLabel* label = multiplierText.Get())
    {
        label->GetTransform().SetLocalScale(engine::Vector3::One() * HoverScale);
        label->color = color;
    }
}

// Also repeated each frame for blocks the pointer is not on, so a scale or colour given to the
// label elsewhere does not last.
void MultiplierBlock::Depart()
{
    if (engine::TextLabel* label = multiplierText.Get())
    {
        label->GetTransform().SetLocalScale(engine::Vector3::One());
        label->color = normalColor;
    }
}

void MultiplierBlock::Describe(engine::TypeBuilder<MultiplierBlock>& type)
{
    type.Field("multiplier", &MultiplierBlock::multiplier)
        .Field("blockImage", &MultiplierBlock::blockImage)
        .Field("multiplierText", &MultiplierBlock::multiplierText)
        .Field("normalColor", &MultiplierBlock::normalColor);
}

// ScoreMultiplier --------------------------------------------------------------------------------------

void ScoreMultiplier::SetBaseReward(int reward)
{
    // The product is not cached: a new base reward counts from the next label refresh or grant.
    _baseReward = reward;
}

RvButton* ScoreMultiplier::RvWatchButton() const
{
    return rvWatchButton.Get();
}

int ScoreMultiplier::MultipliedReward() const
{
    // Both factors are designer or caller values; their product may not fit an int.
    const int64_t product = static_cast<int64_t>(_activeMultiplier) * _baseReward;
    // With a 32-bit int, multiplier 3 and base 1,000,000,000 give 3,000,000,000, which is returned
    // as 2,147,483,647 instead of wrapping to a negative reward.
    if (product > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (product < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(product);
}

void ScoreMultiplier::OnEnabled()
{
    if (RvButton* button = rvWatchButton.Get())
    {
        // RvButton raises onClickRv before it requests the video, so the sweep has stopped even
        // when a debug click grants at once.
        button->onClickRv.Add<&ScoreMultiplier::OnRewardClicked>(this);
        button->onRewardGranted.Add<&ScoreMultiplier::OnRewardGranted>(this);
    }
}

void ScoreMultiplier::OnDisabled()
{
    if (RvButton* button = rvWatchButton.Get())
    {
        // Mirrors OnEnabled; a grant that arrives while this component is disabled does not raise
        // OnGrantReward.
        button->onClickRv.Remove<&ScoreMultiplier::OnRewardClicked>(this);
        button->onRewardGranted.Remove<&ScoreMultiplier::OnRewardGranted>(this);
    }
}

void ScoreMultiplier::OnStart()
{
    if (rvWatchButton.IsEmpty())
        engine::Log::Warning("ScoreMultiplier on '" + GetObject().Path() +
                             "' has no rvWatchButton: nothing stops the sweep or grants the reward");

    // The layout goes off first, so nothing moves the blocks once their places are recorded.
    if (engine::RowLayout* layout = blockLayout.Get())
        layout->SetEnabled(false);
    // The path follows the order of multiplierBlocks, not their places on screen, and empty
    // handles are skipped.
    _path.clear();
    for (const engine::Handle<MultiplierBlock>& block : multiplierBlocks)
        if (MultiplierBlock* found = block.Get())
            _path.push_back(found->GetTransform().Position());

    engine::UiRect* pointer = anchor.Get();
    // Must come before the use of _path.front(), which is undefined on an empty vector.
    if (!pointer || _path.empty())
    {
        engine::Log::Warning("ScoreMultiplier on '" + GetObject().Path() + "' has " +
                             (pointer ? "no multiplierBlocks" : "no anchor") + ": nothing sweeps");
        return;
    }
    engine::TweenDriver* tweens = engine::TweenDriver::Find();
    if (!tweens)
        return;
    engine::Transform& moving = pointer->GetTransform();
    moving.SetPosition(_path.front());
    _moveTween = tweens->SlideThrough(moving, _path, moveTime)
                     .WithEasing(engine::Easing::Linear)
                     .Loop(engine::EndlessLoops, engine::LoopStyle::BackAndForth);
}

void ScoreMultiplier::OnTick()
{
    engine::UiRect* pointer = anchor.Get();
    if (!pointer)
        return;
    const engine::Vector3 at = pointer->GetTransform().Position();
    // World x and y serve directly as the screen point, so the test holds only where the two
    // spaces coincide.
    const engine::Vector2 screenPoint{at.x, at.y};
    // Every block is tested: where several hold the pointer, the last one decides. Between
    // blocks the multiplier and the label keep what the last block set.
    for (const engine::Handle<MultiplierBlock>& handle : multiplierBlocks)
    {
        MultiplierBlock* block = handle.Get();
        if (!block)
            continue;
        if (!block->IsPointInsideImage(screenPoint))
        {
            block->Depart();
            continue;
        }
        block->Hover(selectionColor);
        // Set before the label is written, because MultipliedReward reads it: on an X3 block with
        // base reward 50, the label formats 150.
        _activeMultiplier = block->GetMultiplier();
        if (engine::TextLabel* label = rvText.Get())
            label->text = UIUtils::MakeKmb(MultipliedReward());
    }
}

void ScoreMultiplier::OnRewardClicked()
{
    // For good: the pointer stays on the chosen block while the video runs and after.
    _moveTween.Halt(engine::HaltMode::Here);
}

void ScoreMultiplier::OnRewardGranted()
{
    // Computed at the grant, not at the click, so a base reward changed while the video runs is
    // the one paid.
    if (OnGrantReward.HasListeners())
        OnGrantReward.Invoke(MultipliedReward());
}

void ScoreMultiplier::Describe(engine::TypeBuilder<ScoreMultiplier>& type)
{
    // The quoted names are the keys scene data uses, so renaming one breaks existing scenes even
    // if the member keeps its name.
    type.Field("blockLayout", &ScoreMultiplier::blockLayout)
        .Field("multiplierBlocks", &ScoreMultiplier::multiplierBlocks)
        .Field("rvText", &ScoreMultiplier::rvText)
        .Field("rvWatchButton", &ScoreMultiplier::rvWatchButton)
        .Field("selectionColor", &ScoreMultiplier::selectionColor)
        .Field("anchor", &ScoreMultiplier::anchor)
        .Field("moveTime", &ScoreMultiplier::moveTime)
        .Operation("SetBaseReward", &ScoreMultiplier::SetBaseReward);
}

} // namespace Velloran::Vexamo::Monetization
