/*
 * Covers how animation data enters the engine: a curve read from JSON through its FieldCodec, and
 * states listed on an Animator as data. ReadCurve parses a text and returns the codec's verdict,
 * while the problems found gather in the caller's LoadReport.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/AnimTypes.h"
#include "engine/anim/Animator.h"
#include "engine/anim/CurveField.h"
#include "engine/core/Engine.h"
#include "engine/scene/TypeRegistry.h"

using namespace engine;

namespace {

bool ReadCurve(const char* text, AnimationCurve& curve, LoadReport& report)
{
    ReadContext context(report, TypeRegistry::Global(), "test.json");
    return FieldCodec<AnimationCurve>::Read(Json::parse(text), curve, context);
}

} // namespace

TEST(CurveField, ReadsKeysInBothFormsAndTheWrapModes)
{
    AnimationCurve curve;
    LoadReport report;
    // Keys may be arrays or objects, mixed in one list. Infinity is written as a string because
    // JSON has no number for it. The omitted preWrapMode must keep its default.
    ASSERT_TRUE(ReadCurve(R"({"keys": [[1, 100], {"time": 2, "value": 250, "inTangent": "Infinity"},
                                        [4, 1000, 0, 0]], "postWrapMode": "Loop"})",
                          curve, report))
        << report.ToString();
    ASSERT_EQ(curve.Length(), 3);
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 100);
    EXPECT_TRUE(std::isinf(curve[1].inTangent));
    EXPECT_EQ(curve.postWrapMode, WrapMode::Loop);
    EXPECT_EQ(curve.preWrapMode, WrapMode::Clamp);
}

TEST(CurveField, RejectsBrokenCurvesWithAReason)
{
    // In turn: not an object, a key without a value, an unknown key field, an unknown wrap mode,
    // and text where a time belongs.
    const char* broken[] = {
        R"([1, 2])",
        R"({"keys": [[1]]})",
        R"({"keys": [{"time": 1, "speed": 2}]})",
        R"({"keys": [], "postWrapMode": "Bounce"})",
        R"({"keys": [["a", 1]]})",
    };
    for (const char* text : broken)
    {
        // A new report for each text keeps an earlier problem from hiding a rejection that gives
        // no reason.
        AnimationCurve curve;
        LoadReport report;
        EXPECT_FALSE(ReadCurve(text, curve, report)) << text;
        EXPECT_TRUE(report.HasProblems()) << text;
    }
}

TEST(AnimatorData, DesignerStatesAreDeclaredAtCreation)
{
    RegisterAnimTypes(TypeRegistry::Global());
    Engine engine;
    SceneObject& object = engine.CreateScene("Test").CreateObject("Hero", nullptr, true);
    Animator& animator = object.AttachComponent<Animator>();
    // The list is filled after attaching but before Unstage, and by the end of Unstage its states
    // can be played. Idle comes first on layer 0, so it is the starting state.
    animator.designerStates = {{"Idle", 0, 1.0f}, {"Run", 0, 0.5f}};
    engine.Unstage(object);
    EXPECT_EQ(animator.CurrentStateHash(0), Animator::StateHash("Idle"));
    EXPECT_TRUE(animator.HasState(Animator::StateHash("Run")));
}
