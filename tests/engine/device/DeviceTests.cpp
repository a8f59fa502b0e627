// The plugin bridge with its desktop stand-ins, and the main-thread timers.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/device/DeviceStandIns.h"
#include "engine/device/PluginBridge.h"

using namespace engine;

namespace {

TEST(PluginBridge, TheGlobalBridgeHoldsTheStandInsByFullName)
{
    PluginBridge& bridge = PluginBridge::Global();
    PluginClass* haptics = bridge.FindClass("com.ombrix.ombrixnative.HapticActivity");
    PluginClass* screen = bridge.FindClass("com.ombrix.ombrixnative.ScreenPropertiesActivity");
    ASSERT_NE(haptics, nullptr);
    ASSERT_NE(screen, nullptr);
    // An unknown class gives null, and so does an unknown static member of a known class; neither
    // throws.
    EXPECT_EQ(bridge.FindClass("com.ombrix.ombrixnative.Missing"), nullptr);
    EXPECT_EQ(haptics->GetStatic("Other"), nullptr);

    HapticPluginStandIn* standIn = FindHapticStandIn();
    standIn->Reset();
    PluginObject* instance = haptics->GetStatic("Instance");
    ASSERT_NE(instance, nullptr);
    EXPECT_TRUE(instance->CallBool("hapticSupported"));
    instance->Call("vibrate", {20, 40});
    instance->Call("hapticCancel");
    // The query with a bool answer is recorded like the plain calls, in the order made and with
    // its arguments.
    EXPECT_EQ(standIn->calls, (std::vector<PluginCall>{{"hapticSupported", {}}, {"vibrate", {20, 40}}, {"hapticCancel", {}}}));
    // The answer is looked up at each call, so the instance fetched earlier reports the new
    // setting.
    standIn->supported = false;
    EXPECT_FALSE(instance->CallBool("hapticSupported"));
    standIn->Reset();
}

TEST(PluginBridge, ScreenStandInAnswersItsSettings)
{
    ScreenPluginStandIn* standIn = FindScreenStandIn();
    standIn->Reset();
    standIn->scaleFactor = 3.5f;
    standIn->width = 720;
    PluginObject* instance = PluginBridge::Global().FindClass(ScreenPluginStandIn::ClassName)->GetStatic("Instance");
    EXPECT_FLOAT_EQ(instance->CallFloat("getScreenScaleFactor"), 3.5f);
    EXPECT_EQ(instance->CallInt("getScreenWidth"), 720);
    // Height was left alone, so this is the value that Reset gives, while scale and width show the
    // values set above.
    EXPECT_EQ(instance->CallInt("getScreenHeight"), 1920);
    EXPECT_EQ(standIn->calls.size(), 3u);
    standIn->Reset();
}

TEST(PluginBridge, WrongCallsAreLoggedAndAnsweredWithDefaults)
{
    PluginObject* instance = PluginBridge::Global().FindClass(HapticPluginStandIn::ClassName)->GetStatic("Instance");
    LogCapture log;
    // A mismatched answer type gives the default of the type asked for, here 0, even though the
    // method exists.
    EXPECT_EQ(instance->CallInt("hapticSupported"), 0);   // answers a bool, not an int
    EXPECT_FALSE(instance->CallBool("vibrate", {1}));      // wrong argument count
    instance->Call("noSuchMethod");
    EXPECT_TRUE(log.Contains("Plugin call 'hapticSupported' did not answer a int"));
    // A known name with the wrong number of arguments is logged in the same words as an unknown
    // name.
    EXPECT_EQ(log.Count("Plugin call 'vibrate' failed: no such method"), 1);
    EXPECT_EQ(log.Count("Plugin call 'noSuchMethod' failed: no such method"), 1);
    FindHapticStandIn()->Reset();
}

TEST(PluginBridge, RegisteringChangesTheGenerationAndOldClassesStayAlive)
{
    // A bridge of its own, because unregistering from the global one would take the class away
    // from other tests.
    PluginBridge bridge;
    InstallDeviceStandIns(bridge);
    uint64_t generation = bridge.Generation();
    // Fetched before the class is unregistered, so the last check can call through an old pointer.
    PluginObject* instance = bridge.FindClass(HapticPluginStandIn::ClassName)->GetStatic("Instance");
    EXPECT_TRUE(bridge.Unregister(HapticPluginStandIn::ClassName));
    // The second attempt finds nothing to remove and says so by returning false.
    EXPECT_FALSE(bridge.Unregister(HapticPluginStandIn::ClassName));
    // The old pointer keeps working, so a holder learns of the removal by comparing generations or
    // by looking the class up again.
    EXPECT_NE(bridge.Generation(), generation);
    EXPECT_EQ(bridge.FindClass(HapticPluginStandIn::ClassName), nullptr);
    EXPECT_TRUE(instance->CallBool("hapticSupported"));   // still a live object
}

} // namespace
