// Every move of the transform tween, with and without an Ease: which coordinates it animates,
// toward which end, on which curve, and which it never touches.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <ostream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "game/tools/EZTween_Transform.h"
#include "game/tools/EasingAnimationCurve.h"

using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using Qelvo::Ease;
using Qelvo::EasingAnimationCurve;
using Qelvo::EZTween_Transform;

namespace {

// Frames of 1/8 s keep every sum of frame times exact.
constexpr float MoveFrame = 0.125f;

struct MoveCase
{
    const char* name;
    std::function<void(EZTween_Transform&, Transform&)> start;   // duration 1, no delay
    std::array<bool, 3> moves;   // x, y, z
    Vector3 end;                 // world position at the end; the still axes keep the start's
    bool eased;                  // the Ease overload, given Linear; otherwise the component's curve
};

void PrintTo(const MoveCase& c, std::ostream* os)
{
    *os << c.name;
}

// The target starts at world (101, 2, 3): local (1, 2, 3) under a parent at (100, 0, 0), so a
// world move and a local move end in different places.
const Vector3 Start(101.0f, 2.0f, 3.0f);

const MoveCase MoveCases[] = {
    {"Move", [](EZTween_Transform& tw, Transform& t) { tw.Move(t, {10, 20, 30}, 1, 0); },
     {true, true, true}, {10, 20, 30}, false},
    {"MoveEase", [](EZTween_Transform& tw, Transform& t) { tw.Move(t, {10, 20, 30}, 1, 0, Ease::Linear); },
     {true, true, true}, {10, 20, 30}, true},
    {"MoveLocal", [](EZTween_Transform& tw, Transform& t) { tw.MoveLocal(t, {10, 20, 30}, 1, 0); },
     {true, true, true}, {110, 20, 30}, false},
    {"MoveX", [](EZTween_Transform& tw, Transform& t) { tw.MoveX(t, 10, 1, 0); },
     {true, false, false}, {10, 2, 3}, false},
    {"MoveXEase", [](EZTween_Transform& tw, Transform& t) { tw.MoveX(t, 10, 1, 0, Ease::Linear); },
     {true, false, false}, {10, 2, 3}, true},
    {"MoveY", [](EZTween_Transform& tw, Transform& t) { tw.MoveY(t, 10, 1, 0); },
     {false, true, false}, {101, 10, 3}, false},
    {"MoveYEase", [](EZTween_Transform& tw, Transform& t) { tw.MoveY(t, 10, 1, 0, Ease::Linear); },
     {false, true, false}, {101, 10, 3}, true},
    {"MoveZ", [](EZTween_Transform& tw, Transform& t) { tw.MoveZ(t, 10, 1, 0); },
     {false, false, true}, {101, 2, 10}, false},
    {"MoveZEase", [](EZTween_Transform& tw, Transform& t) { tw.MoveZ(t, 10, 1, 0, Ease::Linear); },
     {false, false, true}, {101, 2, 10}, true},
    {"MoveXY", [](EZTween_Transform& tw, Transform& t) { tw.MoveXY(t, Vector2(10, 20), 1, 0); },
     {true, true, false}, {10, 20, 3}, false},
    {"MoveXYEase", [](EZTween_Transform& tw, Transform& t) { tw.MoveXY(t, Vector2(10, 20), 1, 0, Ease::Linear); },
     {true, true, false}, {10, 20, 3}, true},
    // y from the end's x, z from its y.
    {"MoveYX", [](EZTween_Transform& tw, Transform& t) { tw.MoveYX(t, Vector2(10, 20), 1, 0); },
     {false, true, true}, {101, 10, 20}, false},
    {"MoveYXEase", [](EZTween_Transform& tw, Transform& t) { tw.MoveYX(t, Vector2(10, 20), 1, 0, Ease::Linear); },
     {false, true, true}, {101, 10, 20}, true},
    {"MoveXZ", [](EZTween_Transform& tw, Transform& t) { tw.MoveXZ(t, Vector2(10, 20), 1, 0); },
     {true, false, true}, {10, 2, 20}, false},
    {"MoveXZEase", [](EZTween_Transform& tw, Transform& t) { tw.MoveXZ(t, Vector2(10, 20), 1, 0, Ease::Linear); },
     {true, false, true}, {10, 2, 20}, true},
};

class MoveAxes : public ::testing::TestWithParam<MoveCase>
{
protected:
    engine::Engine engine;
    engine::Scene& scene = engine.CreateScene("Test");
    EZTween_Transform& tween = EZTween_Transform::CreateNew(scene.CreateObject("Tweener"));
    engine::SceneObject& parent = scene.CreateObject("Parent");
    engine::SceneObject& target = scene.CreateObject("Target", &parent.GetTransform());
    Transform& t = target.GetTransform();

    void SetUp() override
    {
        parent.GetTransform().SetPosition({100, 0, 0});
        t.SetLocalPosition({1, 2, 3});
        engine.Frame(MoveFrame);   // the start calls see a frame time, as they would mid-game
    }

    // Each axis: the still ones exactly at the start, the moving ones `k` of the way to the end.
    void ExpectAt(const MoveCase& c, float k, const std::string& when)
    {
        Vector3 at = t.Position();
        for (int a = 0; a < 3; ++a)
        {
            SCOPED_TRACE(when + ", axis " + std::to_string(a));
            if (c.moves[static_cast<size_t>(a)])
                EXPECT_NEAR(at[a], Start[a] + (c.end[a] - Start[a]) * k, 1e-4f);
            else
                EXPECT_EQ(at[a], Start[a]);
        }
    }
};

TEST_P(MoveAxes, AnimatesItsAxesOnItsCurveAndLeavesTheOthers)
{
    const MoveCase& c = GetParam();
    ASSERT_EQ(t.Position(), Start);
    c.start(tween, t);
    // The first write is inside the call, at interpolation = one frame time.
    Ease ease = c.eased ? Ease::Linear : Ease::EaseInOutCubic;   // the component's own curve
    float k = EasingAnimationCurve::EaseToAnimationCurve(ease).Evaluate(MoveFrame);
    ExpectAt(c, k, "after the call");
    for (int frame = 1; frame <= 9; ++frame)
        engine.Frame(MoveFrame);
    ExpectAt(c, 1.0f, "at the end");
    EXPECT_EQ(engine.RunningRoutineCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(EveryMove, MoveAxes, ::testing::ValuesIn(MoveCases),
                         [](const ::testing::TestParamInfo<MoveCase>& param) { return std::string(param.param.name); });

} // namespace
