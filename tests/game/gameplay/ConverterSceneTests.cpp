// A converter swallows carried items of one kind and, for every so many, throws one item of
// another kind out, which can be picked up once its bounce has ended (0.65 s after the input).

#include "tests/game/gameplay/CarryFixture.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/gameplay/CarriableObjectConverter.h"

using namespace carry_tests;
using engine::Vector3;
using Velloran::CarriableObject;
using Velloran::CarriableObjectConverter;

namespace {

const Vector3 InConverter{-10, 0.5f, 0};

class ConverterTest : public CarryFixture
{
protected:
    // The outputs lying under the converter's output point (thrown, not yet picked up).
    int OutputsAt(const std::string& path = "Converter/Out") { return Object(path).GetTransform().ChildCount(); }

    CarrySceneOptions WithCount(int count, const std::string& output = "@Converter/Out")
    {
        CarrySceneOptions options;
        options.converter = R"("InputId": 1, "outputId": 2, "outputPerInputCount": )" + std::to_string(count) +
                            R"(, "inputPosition": "@Converter/In", "outputPosition": ")" + output +
                            R"(", "outputPosScatter": [0.4, 0, 0.4])";
        return options;
    }
};

TEST_F(ConverterTest, EveryNthInputThrowsAnOutputOutAndACountBelowOneGivesOneForEveryInput)
{
    struct Case
    {
        int count;
        std::vector<int> outputsAfter;   // outputs thrown after each of nine inputs
        bool warns;
    };
    const Case cases[] = {
        {3, {0, 0, 1, 1, 1, 2, 2, 2, 3}, false},
        {1, {1, 2, 3, 4, 5, 6, 7, 8, 9}, false},
        {0, {1, 2, 3, 4, 5, 6, 7, 8, 9}, true},
        {-2, {1, 2, 3, 4, 5, 6, 7, 8, 9}, true},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.count);
        engine::LogCapture log;
        Start(WithCount(test.count));
        EXPECT_EQ(log.Contains("CarriableObjectConverter on 'Converter': outputPerInputCount is " +
                               std::to_string(test.count) + ", not a count; every input gives an output"),
                  test.warns);
        auto& converter = Get<CarriableObjectConverter>("Converter");
        std::vector<int> outputs;
        for (int i = 0; i < 9; ++i)
        {
            CarriableObject& input = Place("Pools/Fossil1", {-10, 0.5f, 20});
            EXPECT_TRUE(converter.TakeInput(input));
            outputs.push_back(OutputsAt());
        }
        EXPECT_EQ(outputs, test.outputsAfter);
        runtime.reset();
    }
}

TEST_F(ConverterTest, AnItemOfAnotherKindIsRefused)
{
    Start();
    CarriableObject& other = Place("Pools/Fossil0", {-10, 0.5f, 20});
    EXPECT_FALSE(Get<CarriableObjectConverter>("Converter").TakeInput(other));
    EXPECT_TRUE(IsColliderOn(other));
    EXPECT_EQ(other.GetTransform().Parent(), nullptr);
    EXPECT_EQ(Get<CarriableObjectConverter>("Converter").InputRemaining(), 2);
}

// Outputs are thrown to a point away from the player here, so that nothing picks them up.
TEST_F(ConverterTest, TheCarrierSendsEveryItemOfTheKindWithoutSoundOrVibrationAndStopsWhenItRunsOut)
{
    PresetLevel(2, 30);   // capacity 9
    CarrySceneOptions options = WithCount(2, "@Far");
    options.extraObjects = R"({"name": "Far", "position": [-10, 0.5, 8]},)";
    Start(options);
    auto items = PickUp({"Pools/Fossil1", "Pools/Fossil0", "Pools/Fossil1", "Pools/Fossil1", "Pools/Fossil1"});
    Run(0.6);
    reportedCounts.clear();
    const int sounds = Played("BonePut") + Played("BoneOut");
    const int vibrations = Vibrations();

    MovePlayer(InConverter);
    Step();
    EXPECT_TRUE(carrier->IsInsideConverter());
    Run(0.25);
    EXPECT_EQ(reportedCounts, (std::vector<int>{4}));
    EXPECT_FALSE(items[4]->IsBeingCarried);   // the newest of the kind first
    EXPECT_FALSE(IsColliderOn(*items[4]));
    EXPECT_EQ(items[4]->GetTransform().Parent(), &Object("Converter/In").GetTransform());
    Run(1.0);
    EXPECT_EQ(reportedCounts, (std::vector<int>{4, 3, 2, 1}));
    EXPECT_EQ(carrier->GetCurrentCarryCount(), 1);
    EXPECT_EQ(carrier->CarriedObjects()[0].Get(), items[1]);
    EXPECT_EQ(items[1]->GetTransform().LocalPosition(), Vector3::Zero());   // restacked
    EXPECT_EQ(OutputsAt("Far"), 2);
    EXPECT_EQ(Played("BonePut") + Played("BoneOut"), sounds);
    EXPECT_EQ(Vibrations(), vibrations);
    EXPECT_EQ(sentToSink, 0);

    // Each input jumped into the converter and went back to its pool.
    for (size_t i : {0u, 2u, 3u, 4u})
    {
        EXPECT_FALSE(items[i]->GetObject().IsSelfActive()) << i;
        EXPECT_TRUE(items[i]->GetObject().FindComponent<EzPoolObject>()->IsQueued()) << i;
    }
}

TEST_F(ConverterTest, AnOutputLandsInsideTheScatterAndCanBePickedUpFromPointSixFiveSecondsOn)
{
    Start(WithCount(1));
    auto& converter = Get<CarriableObjectConverter>("Converter");
    engine::Transform& out = Object("Converter/Out").GetTransform();

    // Five throws, away from the player: each lands in [-0.4, 0.4] x {0} x [-0.4, 0.4] under Out.
    for (int i = 0; i < 5; ++i)
    {
        ASSERT_TRUE(converter.TakeInput(Place("Pools/Fossil1", {-10, 0.5f, 20})));
        CarriableObject& output = *out.GetChild(out.ChildCount() - 1)->GetObject().FindComponent<CarriableObject>();
        EXPECT_EQ(output.Id, 2);
        EXPECT_TRUE(output.GetObject().IsSelfActive());
        EXPECT_EQ(output.GetTransform().Position(), Object("Converter/In").GetTransform().Position());
        const double thrown = Now();
        while (Now() < thrown + 0.64 - 1e-6)
        {
            Frames(1);
            if (IsColliderOn(output))
            {
                ADD_FAILURE() << "pickable at " << Now() - thrown;
                break;
            }
        }
        Run(0.02);
        EXPECT_TRUE(IsColliderOn(output));
        const Vector3 landed = output.GetTransform().LocalPosition();
        EXPECT_LE(std::abs(landed.x), 0.4f);
        EXPECT_LE(std::abs(landed.z), 0.4f);
        EXPECT_EQ(landed.y, 0.0f);
        output.GetTransform().SetPosition({20, 0.5f, 20 + 2.0f * static_cast<float>(i)});   // out of the way
    }

    // The player standing on the landing area picks an output up as soon as it can be touched.
    carrier->maxCapacity = 9;
    PickUp({"Pools/Fossil1"});
    MovePlayer(InConverter);
    Step();
    Run(0.25);   // the input is taken and the output thrown at once
    ASSERT_EQ(carrier->GetCurrentCarryCount(), 0);
    const double thrown = Now();
    while (carrier->GetCurrentCarryCount() == 0 && Now() < thrown + 2.0)
        Frames(1);
    EXPECT_EQ(carrier->GetCurrentCarryCount(), 1);
    EXPECT_GE(Now() - thrown, 0.65 - 1e-6);
    EXPECT_LE(Now() - thrown, 0.65 + 0.04 + 1e-6);   // within a physics step of its collider coming on
    EXPECT_EQ(carrier->CarriedObjects()[0].Get()->Id, 2);
}

TEST_F(ConverterTest, APoolThatHandsOutNothingLetsTheConverterTakeTheInputWithoutAnOutput)
{
    Start(WithCount(1));
    Get<EzPool>("Pools/Gem").maxObjectCount = 1;   // lets none out
    EXPECT_TRUE(Get<CarriableObjectConverter>("Converter").TakeInput(Place("Pools/Fossil1", {-10, 0.5f, 20})));
    EXPECT_EQ(OutputsAt(), 0);
    EXPECT_EQ(Get<CarriableObjectConverter>("Converter").InputRemaining(), 1);   // wrapped all the same
}

// Bad designer data is reported at creation; the converter then takes nothing, so the carrier's
// chain stops and the items stay on the stack.
TEST_F(ConverterTest, AConverterWithoutItsPositionsOrOutputPoolWarnsAndTakesNothing)
{
    struct Case
    {
        const char* converter;
        const char* warning;
    };
    const Case cases[] = {
        {R"("InputId": 1, "outputId": 2, "outputPerInputCount": 1, "outputPosition": "@Converter/Out")",
         "CarriableObjectConverter on 'Converter' has no inputPosition; it takes no items"},
        {R"("InputId": 1, "outputId": 2, "outputPerInputCount": 1, "inputPosition": "@Converter/In")",
         "CarriableObjectConverter on 'Converter' has no outputPosition; it takes no items"},
        {R"("InputId": 1, "outputId": 7, "outputPerInputCount": 1, "inputPosition": "@Converter/In",
            "outputPosition": "@Converter/Out")",
         "CarriableObjectConverter on 'Converter' has no pool for outputId 7 in digTreasurePool; it takes no items"},
        {R"("InputId": 1, "outputId": -1, "outputPerInputCount": 1, "inputPosition": "@Converter/In",
            "outputPosition": "@Converter/Out")",
         "CarriableObjectConverter on 'Converter' has no pool for outputId -1 in digTreasurePool; it takes no items"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.warning);
        engine::LogCapture log;
        CarrySceneOptions options;
        options.converter = test.converter;
        Start(options);
        EXPECT_TRUE(log.Contains(test.warning));
        auto items = PickUp({"Pools/Fossil1", "Pools/Fossil1"});
        MovePlayer(InConverter);
        Step();
        Run(1.0);
        EXPECT_EQ(carrier->GetCurrentCarryCount(), 2);
        EXPECT_TRUE(items[1]->IsBeingCarried);
        EXPECT_EQ(log.Count(test.warning), 1);   // said once, at creation
        runtime.reset();
        reportedCounts.clear();
    }
}

} // namespace
