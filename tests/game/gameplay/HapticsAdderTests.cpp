// The designer-event target that plays one impact vibration.

#include "tests/game/gameplay/GameplayFixture.h"

#include "engine/core/Log.h"
#include "engine/device/DeviceStandIns.h"
#include "game/device/HapticManager.h"
#include "game/gameplay/HapticsAdder.h"

using namespace gameplay_tests;

namespace {

class HapticsAdderTest : public GameplayFixture
{
protected:
    void SetUp() override
    {
        // The base comes first: it registers the component types and creates the scene manager
        // that LoadScene uses.
        GameplayFixture::SetUp();
        engine::FindHapticStandIn()->Reset();
        LoadScene(R"([{"name": "Bump", "components": [{"type": "Velloran.HapticsAdder", "hapticImpactType": "Heavy"}]},
                      {"name": "Tap", "components": [{"type": "Velloran.HapticsAdder"}]}])");
    }
    void TearDown() override
    {
        engine::FindHapticStandIn()->Reset();
        GameplayFixture::TearDown();
    }
};

TEST_F(HapticsAdderTest, ImpactPlaysTheChosenStrengthThroughTheService)
{
    Ombrix::Native::HapticManager haptics;
    auto& bump = Get<Velloran::HapticsAdder>("Bump");
    auto& tap = Get<Velloran::HapticsAdder>("Tap");
    // Tap's JSON names no strength, so this pins Light as the default.
    EXPECT_EQ(tap.hapticImpactType, Ombrix::Native::HapticImpactType::Light);
    bump._hapticManager = &haptics;
    tap._hapticManager = &haptics;
    bump.Impact();
    tap.Impact();   // inside the heavy impact's cooldown: dropped by the service
    Frames(7);      // 140 ms, past the 125 ms cooldown
    tap.Impact();
    // Three entries for three impacts, yet the second impact adds none: index 0 is an entry left
    // unchecked here, 1 is the heavy impact and 2 the light one after the cooldown.
    const auto& calls = engine::FindHapticStandIn()->calls;
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[1], (engine::PluginCall{"vibrate", {80, 255}}));
    EXPECT_EQ(calls[2], (engine::PluginCall{"vibrate", {20, 40}}));
}

TEST_F(HapticsAdderTest, WithoutAHapticManagerItWarnsAndDoesNothing)
{
    // Nothing assigns _hapticManager in this test, unlike the one above, so Impact takes its
    // warning path.
    engine::LogCapture log;
    Get<Velloran::HapticsAdder>("Bump").Impact();
    EXPECT_TRUE(log.Contains("HapticsAdder on 'Bump' has no haptic manager"));
    EXPECT_TRUE(engine::FindHapticStandIn()->calls.empty());
}

} // namespace
