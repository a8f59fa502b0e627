// Running tweens must not allocate per frame: counts every allocation of this program.

#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiGroup.h"
#include "tests/engine/tween/TweenFixture.h"
#include "tests/support/AllocationCount.h"

using namespace engine;
using namespace tween_tests;

namespace {

// Measures heap allocations as the difference between two readings of a program-wide counter,
// taken around frames or tween starts that should add none. Each test first does the work that may
// allocate, such as creating objects and filling the tween pool, and only then takes its baseline.
// StartMix supplies a varied load for the steady-frame test, and its callbacks only bump a number,
// so they add no allocations of their own.
class TweenAllocations : public TweenFixture
{
protected:
    // Starts one tween of every kind (and a series) on a new object, lasting about `seconds`.
    void StartMix(int i, float seconds)
    {
        SceneObject& object = Make("Target");
        Transform& t = object.GetTransform();
        Image& image = object.AttachComponent<Image>();
        UiGroup& group = object.AttachComponent<UiGroup>();
        // The vector holds pointers, so a material keeps its address when later calls make the
        // vector grow while tweens still refer to it.
        Material& material = *materials.emplace_back(std::make_unique<Material>());
        switch (i % 6)
        {
        case 0:
            tweens.Slide(t, {1, 2, 3}, seconds);
            tweens.Tint(image, Color::Black(), seconds);
            break;
        case 1:
            tweens.SlideBy(t, {0, 1, 0}, seconds);
            tweens.SlideBy(t, {1, 0, 0}, seconds);
            tweens.Fade(group, 0.0f, seconds);
            break;
        case 2:
            // Endless loops like this one are what is still running after the counted frames.
            tweens.Hop(t, {2, 0, 0}, 1.0f, 2, seconds).Loop(EndlessLoops, LoopStyle::BackAndForth);
            tweens.Fade(material, 0.2f, seconds);
            break;
        case 3:
            tweens.Resize(t, 2.0f, seconds).Loop(3, LoopStyle::BackAndForth);
            tweens.TurnToAngles(t, {0, 180, 0}, seconds);
            break;
        case 4:
        {
            Vector3 points[] = {{1, 0, 0}, {1, 1, 0}, {0, 1, 1}};
            tweens.SlideThrough(t, points, seconds).Loop(EndlessLoops, LoopStyle::BackAndForth);
            break;
        }
        default:
        {
            SeriesHandle series = tweens.Series(&object);
            // One pass lasts `seconds`: a third for the move and turn together, a third for the
            // resize and a third of waiting.
            series.Next(tweens.SlideLocal(t, {0, 1, 0}, seconds / 3))
                .Alongside(tweens.TurnLocal(t, Quaternion::Euler(0, 90, 0), seconds / 3))
                .NextCall([this] { ++calls; })
                .Next(tweens.Resize(t, 0.5f, seconds / 3))
                .NextWait(seconds / 3)
                .Loop(EndlessLoops);
            tweens.AfterDelay(seconds, [this] { ++calls; });
            break;
        }
        }
    }

    std::vector<std::unique_ptr<Material>> materials;
    long calls = 0;
};

} // namespace

TEST_F(TweenAllocations, SteadyFramesAllocateNothingAlsoWhenTweensFinish)
{
    for (int i = 0; i < 300; ++i)
        StartMix(i, 0.5f + 0.02f * static_cast<float>(i % 100));   // many end during the count
    // These two frames take 0.1 s, less than the shortest tween (0.5 s), so nothing has ended when
    // the running count is read.
    Frames(2);
    size_t running = tweens.RunningCount();

    long before = testing_support::AllocationCount();
    // 200 frames are about 3.3 s, longer than the longest single pass of 2.48 s, so tweens end and
    // callbacks run while counting.
    Frames(200, 1.0f / 60.0f);
    EXPECT_EQ(testing_support::AllocationCount() - before, 0);
    EXPECT_GT(calls, 0);
    EXPECT_LT(tweens.RunningCount(), running);   // some finished inside the counted frames
    EXPECT_GT(tweens.RunningCount(), 0u);

    // The counter does see allocations.
    before = testing_support::AllocationCount();
    auto probe = std::make_unique<int>(1);
    // A counter stuck at one value would also pass the zero check above; this one would fail.
    EXPECT_EQ(testing_support::AllocationCount() - before, 1);
}

TEST_F(TweenAllocations, AStartReusesThePoolOnceItIsWarm)
{
    Transform& moved = MakeTransform("Moved");
    // Ten tweens at once fill more slots than the two that each round below needs.
    for (int i = 0; i < 10; ++i)
        tweens.SlideLocal(moved, {1, 0, 0}, 0.1f);
    Frames(5);   // all ended; the object's handle anchor exists now

    long before = testing_support::AllocationCount();
    for (int round = 0; round < 20; ++round)
    {
        tweens.SlideLocal(moved, {1, 0, 0}, 0.1f).WithEasing(Easing::Linear);
        tweens.Resize(moved, 2.0f, 0.05f).Loop(2, LoopStyle::BackAndForth);
        // 0.15 s outlasts both tweens (0.1 s, and two passes of 0.05 s), so their slots are free
        // for the next round.
        Frames(3);
    }
    EXPECT_EQ(testing_support::AllocationCount() - before, 0);
}

TEST_F(TweenAllocations, PressesThatHaltAndRestartWithinAFrameReuseTheirSlots)
{
    Transform& button = MakeTransform("Button");
    tweens.Resize(button, 0.85f, 0.1f);
    Frames(1);

    long before = testing_support::AllocationCount();
    for (int press = 0; press < 1000; ++press)
    {
        // No frame runs between presses, so a halted tween's slot has to be reusable at once;
        // otherwise 1000 presses would pile up.
        tweens.HaltAllOf(button);
        // Full size is the value the second pass returns to, which the last check relies on.
        button.SetLocalScale({1, 1, 1});
        tweens.Resize(button, 0.85f, 0.1f).Loop(2, LoopStyle::BackAndForth);
    }
    EXPECT_EQ(testing_support::AllocationCount() - before, 0);
    EXPECT_EQ(tweens.RunningCount(), 1u);
    Frames(5);
    EXPECT_EQ(button.LocalScale(), Vector3(1, 1, 1));
}
