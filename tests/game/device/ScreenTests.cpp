// The screen metrics service through the plugin, and its desktop fallback.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/device/DeviceStandIns.h"
#include "engine/input/PointerInput.h"
#include "game/device/ScreenAndroid.h"
#include "game/device/ScreenEditor.h"
#include "game/device/ScreenManager.h"

using namespace Ombrix::Native;

namespace {

class Screen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        standIn = engine::FindScreenStandIn();
        ASSERT_NE(standIn, nullptr);
        standIn->Reset();
    }
    void TearDown() override { standIn->Reset(); }
    engine::ScreenPluginStandIn* standIn = nullptr;
};

TEST_F(Screen, ScaleFactorRoundsHalvesToEven)
{
    ScreenManager manager;
    // The two ties tell the rounding rule apart: 2.5 gives 2 and 3.5 gives 4, the even neighbour
    // each time, while rounding halves up would turn 2.5 into 3. The other values go to the
    // nearest integer.
    for (auto [factor, expected] : std::vector<std::pair<float, int>>{{2.5f, 2}, {2.75f, 3}, {3.5f, 4}, {1.4f, 1}, {2.625f, 3}})
    {
        standIn->scaleFactor = factor;
        EXPECT_EQ(manager.GetScreenScaleFactor(), expected) << factor;
    }
}

TEST_F(Screen, EveryCallAsksThePluginAgain)
{
    ScreenManager manager;
    standIn->width = 720;
    standIn->height = 1600;
    EXPECT_EQ(manager.GetScreenWidth(), 720);
    EXPECT_EQ(manager.GetScreenHeight(), 1600);
    standIn->height = 2400;
    EXPECT_EQ(manager.GetScreenHeight(), 2400);
    // Three getter calls make three plugin calls, so the repeated height query was not answered
    // from a stored value.
    EXPECT_EQ(standIn->calls.size(), 3u);
}

TEST_F(Screen, TheEditorBackendAndTheFallbackUseTheEngineScreen)
{
    engine::Engine engine;
    engine.AddService<engine::InputService>().SetScreenSize(800, 1200);
    ScreenEditor editor;
    EXPECT_EQ(editor.GetScreenScaleFactor(), 1);
    EXPECT_EQ(editor.GetScreenWidth(), 800);
    EXPECT_EQ(editor.GetScreenHeight(), 1200);

    engine::PluginBridge& bridge = engine::PluginBridge::Global();
    ASSERT_TRUE(bridge.Unregister(engine::ScreenPluginStandIn::ClassName));
    {
        engine::LogCapture log;
        ScreenManager manager;
        EXPECT_EQ(manager.GetScreenScaleFactor(), 1);
        EXPECT_EQ(manager.GetScreenWidth(), 800);
        EXPECT_EQ(manager.GetScreenHeight(), 1200);
        // Three metrics were read through the fallback, yet the message may appear only once.
        EXPECT_EQ(log.Count("ScreenAndroid: plugin class com.ombrix.ombrixnative.ScreenPropertiesActivity not found; "
                            "using the desktop screen metrics"),
                  1);
    }
    engine::InstallDeviceStandIns(bridge);
    standIn = engine::FindScreenStandIn();
}

} // namespace
