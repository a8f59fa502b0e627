// The haptic service: the enable flag, support, the seven profiles and the shared cooldown.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/device/DeviceStandIns.h"
#include "engine/rx/RxService.h"
#include "game/device/HapticAndroid.h"
#include "game/device/HapticEditor.h"
#include "game/device/HapticManager.h"

using namespace Ombrix::Native;
using engine::PluginCall;

namespace {

class Haptics : public ::testing::Test
{
protected:
    void SetUp() override
    {
        standIn = engine::FindHapticStandIn();
        ASSERT_NE(standIn, nullptr);
        standIn->Reset();
    }
    void TearDown() override { standIn->Reset(); }

    // Advances the main loop by `milliseconds` in frames of 5 ms.
    void Wait(int milliseconds)
    {
        // Integer division drops any remainder, so waits should be multiples of 5: Wait(12) would
        // run two frames and advance only 10 ms.
        for (int i = 0; i < milliseconds / 5; ++i)
            engine.Frame(0.005f);
    }
    std::vector<PluginCall> Vibrations() const
    {
        std::vector<PluginCall> result;
        for (const PluginCall& call : standIn->calls)
            if (call.method == "vibrate")
                result.push_back(call);
        return result;
    }

    // Must stay declared before the timers member, whose initializer uses it; members are
    // initialized in declaration order.
    engine::Engine engine;
    engine::RxService& timers = engine.AddService<engine::RxService>(engine);
    engine::HapticPluginStandIn* standIn = nullptr;
};

TEST_F(Haptics, TheDefaultBackendAsksForSupportOnceAndVibratesTheProfile)
{
    HapticManager manager;
    EXPECT_TRUE(manager.HapticSupported());
    EXPECT_TRUE(manager.HapticEnabled());
    manager.HapticImpact(HapticImpactType::Light);
    // The whole call list is compared, not just the vibrations, so a second support query would
    // fail here even though HapticSupported was also called directly.
    EXPECT_EQ(standIn->calls, (std::vector<PluginCall>{{"hapticSupported", {}}, {"vibrate", {20, 40}}}));
}

struct CooldownCase
{
    const char* name;
    HapticImpactType first;
    int gapMilliseconds;
    // False means the second impact falls inside the cooldown and is dropped, not postponed.
    bool secondVibrates;
};

class Cooldown : public Haptics, public ::testing::WithParamInterface<CooldownCase>
{
};

// The second impact is a Light one in each case, so the length of the wait depends only on the
// first. For Light60, 12 frames reach 60 ms, short of 65, and one vibration is recorded; for
// Light70, 14 frames reach 70 ms and the second goes through.
TEST_P(Cooldown, ASecondLightImpactWaitsForTheSharedCooldown)
{
    const CooldownCase& c = GetParam();
    HapticManager manager;
    manager.HapticImpact(c.first);
    Wait(c.gapMilliseconds);
    manager.HapticImpact(HapticImpactType::Light);
    EXPECT_EQ(Vibrations().size(), c.secondVibrates ? 2u : 1u);
}

// Light: 20 ms + 45 ms cooldown = 65 ms; Heavy: 80 + 45 = 125 ms.
INSTANTIATE_TEST_SUITE_P(Gaps, Cooldown,
                         ::testing::Values(CooldownCase{"Light50", HapticImpactType::Light, 50, false},
                                           CooldownCase{"Light60", HapticImpactType::Light, 60, false},
                                           CooldownCase{"Light70", HapticImpactType::Light, 70, true},
                                           CooldownCase{"Heavy100", HapticImpactType::Heavy, 100, false},
                                           CooldownCase{"Heavy130", HapticImpactType::Heavy, 130, true}),
                         [](const ::testing::TestParamInfo<CooldownCase>& param) { return std::string(param.param.name); });

// One backend serves all the rows, so each row has to end with the cooldown over, or the next
// row's request would be dropped and its first assertion would fail.
TEST_F(Haptics, EveryRequestKindHasItsProfileAndCooldown)
{
    struct Row
    {
        std::function<void(HapticAndroid&)> request;
        PluginCall vibrate;
        // Profile duration plus the default 45 ms cooldown, for example 100 + 45 = 145 for
        // Success.
        int dropsFor;   // milliseconds
    };
    std::vector<Row> rows{
        {[](HapticAndroid& h) { h.HapticNotification(HapticNotificationType::Success); }, {"vibrate", {100, 120}}, 145},
        {[](HapticAndroid& h) { h.HapticNotification(HapticNotificationType::Warning); }, {"vibrate", {120, 200}}, 165},
        {[](HapticAndroid& h) { h.HapticNotification(HapticNotificationType::Error); }, {"vibrate", {180, 220}}, 225},
        {[](HapticAndroid& h) { h.HapticImpact(HapticImpactType::Light); }, {"vibrate", {20, 40}}, 65},
        {[](HapticAndroid& h) { h.HapticImpact(HapticImpactType::Medium); }, {"vibrate", {40, 120}}, 85},
        {[](HapticAndroid& h) { h.HapticImpact(HapticImpactType::Heavy); }, {"vibrate", {80, 255}}, 125},
        {[](HapticAndroid& h) { h.HapticSelection(); }, {"vibrate", {10, 5}}, 55},
    };
    HapticAndroid backend;
    for (const Row& row : rows)
    {
        standIn->calls.clear();
        row.request(backend);
        ASSERT_EQ(Vibrations(), (std::vector<PluginCall>{row.vibrate}));
        // Stops one 5 ms frame before the cooldown ends. For Light this is 60 of 65 ms; the later
        // wait of 10 ms then reaches 70 ms, so neither check sits exactly on the limit.
        Wait(row.dropsFor - 5);
        // The dropped request must not start a cooldown of its own either: a selection's 55 ms
        // would still be running at the final check 10 ms later.
        backend.HapticSelection();   // any kind is dropped during the cooldown
        // The duration is different in each row, so printing it is enough to tell which row
        // failed.
        EXPECT_EQ(Vibrations().size(), 1u) << row.vibrate.args[0];
        EXPECT_TRUE(backend.IsOnCooldown());
        Wait(10);
        EXPECT_FALSE(backend.IsOnCooldown()) << row.vibrate.args[0];
    }
}

TEST_F(Haptics, ProfilesAndCooldownCanBeGivenAtConstruction)
{
    // The fifth argument replaces the Light profile, and the cooldown becomes 10 ms instead of 45.
    // Medium is not overridden and keeps its default of 40 and 120, as the last expectation shows.
    HapticAndroid backend(10, std::nullopt, std::nullopt, std::nullopt, HapticProfile{30, 99});
    backend.HapticImpact(HapticImpactType::Light);
    backend.HapticImpact(HapticImpactType::Medium);
    EXPECT_EQ(Vibrations(), (std::vector<PluginCall>{{"vibrate", {30, 99}}}));
    // The custom Light cooldown ends at 30 + 10 = 40 ms. With the default 45 ms it would last
    // until 75 ms, and the Medium impact after this wait would be dropped.
    Wait(45);
    backend.HapticImpact(HapticImpactType::Medium);
    EXPECT_EQ(Vibrations().back(), (PluginCall{"vibrate", {40, 120}}));
}

TEST_F(Haptics, CancelStopsAtOnceButDoesNotShortenTheCooldown)
{
    HapticManager manager;
    manager.HapticImpact(HapticImpactType::Heavy);
    Wait(20);
    manager.HapticCancel();
    EXPECT_EQ(standIn->calls.back(), (PluginCall{"hapticCancel", {}}));
    manager.HapticImpact(HapticImpactType::Light);
    EXPECT_EQ(Vibrations().size(), 1u);
    // Heavy blocks requests for 125 ms from its start. The impact right after the cancel comes at
    // 20 ms and is dropped; this wait brings the total to 130 ms, so the next one vibrates.
    Wait(110);
    manager.HapticImpact(HapticImpactType::Light);
    EXPECT_EQ(Vibrations().size(), 2u);
}

TEST_F(Haptics, NothingReachesThePluginWhenSwitchedOffOrUnsupported)
{
    HapticManager off(false);
    off.HapticImpact(HapticImpactType::Heavy);
    off.HapticSelection();
    off.HapticNotification(HapticNotificationType::Error);
    off.HapticCancel();
    // Even a manager that starts switched off asks for support once; after that neither requests
    // nor the cancel reach the plugin.
    EXPECT_EQ(standIn->calls, (std::vector<PluginCall>{{"hapticSupported", {}}}));

    standIn->calls.clear();
    standIn->supported = false;
    HapticManager unsupported;
    EXPECT_FALSE(unsupported.HapticSupported());
    unsupported.HapticImpact(HapticImpactType::Light);
    unsupported.HapticCancel();
    EXPECT_EQ(standIn->calls, (std::vector<PluginCall>{{"hapticSupported", {}}}));

    HapticManager editor(true, std::make_unique<HapticEditor>());
    EXPECT_FALSE(editor.HapticSupported());
    editor.HapticImpact(HapticImpactType::Light);
    // The one call left is the support query of the previous manager; the editor backend adds
    // none.
    EXPECT_EQ(standIn->calls.size(), 1u);
}

TEST_F(Haptics, ToggleTwiceRestoresTheFlag)
{
    HapticManager manager;
    manager.ToggleHaptic();
    EXPECT_FALSE(manager.HapticEnabled());
    // Dropped because the flag is off, and it must not start a cooldown: no frame runs before the
    // last impact, which would otherwise be dropped too.
    manager.HapticImpact(HapticImpactType::Light);
    manager.ToggleHaptic();
    EXPECT_TRUE(manager.HapticEnabled());
    manager.HapticImpact(HapticImpactType::Light);
    EXPECT_EQ(Vibrations().size(), 1u);
}

TEST_F(Haptics, ThePluginObjectIsLookedUpOnceForAllInstances)
{
    HapticAndroid first;
    HapticAndroid second;
    first.HapticImpact(HapticImpactType::Light);
    second.HapticImpact(HapticImpactType::Light);   // each instance has its own cooldown
    EXPECT_EQ(Vibrations().size(), 2u);
    // Zero is accepted as well, since a lookup kept from an earlier test in the same process makes
    // a new one unnecessary.
    EXPECT_LE(standIn->instanceLookups, 1);
}

TEST_F(Haptics, ACooldownLeavesNothingPendingBehindItsBackend)
{
    {
        HapticAndroid backend;
        backend.HapticImpact(HapticImpactType::Heavy);
        // The backend is destroyed right after this with most of its 125 ms still to run, which is
        // the situation the test needs.
        EXPECT_TRUE(backend.IsOnCooldown());
    }
    EXPECT_EQ(timers.ActiveTimerCount(), 0u);
    // Runs well past the 125 ms so that a callback left behind would fire now, after its backend
    // is gone. There is nothing to assert; the frames just have to complete.
    Wait(200);
}

// Asks for one impact in every frame, as the carrier does when it picks up a stream of items.
struct EveryFrameRequester final : engine::Component
{
    // Not owned, and used without a null check in each tick, so it has to be set before the first
    // frame runs.
    HapticManager* manager = nullptr;
    HapticImpactType kind = HapticImpactType::Light;
    void OnTick() override { manager->HapticImpact(kind); }
};

struct FrameRateCase
{
    const char* name;
    int framesPerSecond;
    HapticImpactType kind;
    int framesBetween;   // the first frame at least (profile + 45 ms) after the last vibration
};

class CooldownEachFrame : public Haptics, public ::testing::WithParamInterface<FrameRateCase>
{
};

// Requests arrive in every frame, so the gap between two vibrations shows exactly when the
// cooldown ended. Light200 is the tight case: 13 frames of 5 ms equal the 65 ms exactly, and
// accumulated rounding must not push the vibration into frame 14.
TEST_P(CooldownEachFrame, TheNextRequestGoesThroughInTheFrameTheCooldownEnds)
{
    const FrameRateCase& c = GetParam();
    HapticManager manager;
    engine::SceneObject& carrier = engine.CreateScene("Test").CreateObject("Carrier");
    EveryFrameRequester& requester = carrier.AttachComponent<EveryFrameRequester>();
    requester.manager = &manager;
    requester.kind = c.kind;

    const float frame = 1.0f / static_cast<float>(c.framesPerSecond);
    std::vector<int> vibratedIn;
    size_t heard = 0;
    // Half a second is enough for three vibrations even in the slowest case: Heavy60 runs 30
    // frames and vibrates in frames 1, 9, 17 and 25.
    for (int i = 1; i <= c.framesPerSecond / 2; ++i)
    {
        engine.Frame(frame);
        if (Vibrations().size() != heard)
        {
            heard = Vibrations().size();
            vibratedIn.push_back(i);
        }
    }
    ASSERT_GE(vibratedIn.size(), 3u);
    EXPECT_EQ(vibratedIn.front(), 1);
    // Comparing the gaps, rather than just the total, catches a single cooldown that ends a frame
    // early or late.
    for (size_t i = 1; i < vibratedIn.size(); ++i)
        EXPECT_EQ(vibratedIn[i] - vibratedIn[i - 1], c.framesBetween) << "vibration " << i;
}

// Light: 65 ms is 2 frames at 30 fps (66.7 ms), 4 at 60 (66.7 ms), 13 at 200 (65 ms).
// Heavy: 125 ms is 8 frames at 60 fps (133.3 ms).
INSTANTIATE_TEST_SUITE_P(FrameRates, CooldownEachFrame,
                         ::testing::Values(FrameRateCase{"Light30", 30, HapticImpactType::Light, 2},
                                           FrameRateCase{"Light60", 60, HapticImpactType::Light, 4},
                                           FrameRateCase{"Light200", 200, HapticImpactType::Light, 13},
                                           FrameRateCase{"Heavy60", 60, HapticImpactType::Heavy, 8}),
                         [](const ::testing::TestParamInfo<FrameRateCase>& param) {
                             return std::string(param.param.name);
                         });

TEST(HapticsWithoutStreamService, ACooldownStillEndsByTheClock)
{
    engine::FindHapticStandIn()->Reset();
    engine::Engine bare;   // no stream service for timers
    HapticAndroid backend;
    backend.HapticImpact(HapticImpactType::Light);
    for (int i = 0; i < 10; ++i)
        bare.Frame(0.005f);
    backend.HapticImpact(HapticImpactType::Light);
    EXPECT_EQ(engine::FindHapticStandIn()->calls.size(), 2u);   // support + one vibration
    for (int i = 0; i < 4; ++i)
        bare.Frame(0.005f);
    backend.HapticImpact(HapticImpactType::Light);
    EXPECT_EQ(engine::FindHapticStandIn()->calls.size(), 3u);
    engine::FindHapticStandIn()->Reset();
}

TEST(HapticsWithoutPlugin, TheBackendReportsNoSupportAndCallsNothing)
{
    engine::PluginBridge& bridge = engine::PluginBridge::Global();
    ASSERT_TRUE(bridge.Unregister(engine::HapticPluginStandIn::ClassName));
    {
        // Created before the manager so that the message is caught whether it is logged at
        // construction or on first use.
        engine::LogCapture log;
        HapticManager manager;
        EXPECT_FALSE(manager.HapticSupported());
        manager.HapticImpact(HapticImpactType::Heavy);
        manager.HapticCancel();
        EXPECT_TRUE(log.Contains("HapticAndroid: plugin class com.ombrix.ombrixnative.HapticActivity not found; vibration is off"));
    }
    // Put a fresh stand-in back for the other tests.
    engine::InstallDeviceStandIns(bridge);
}

} // namespace
