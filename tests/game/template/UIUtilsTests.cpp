// Interface utilities: money and clock texts, the floored remainder, the count-up routine on
// the simulated clock, layer-filtered interface raycasts over a small screen, and scroll snapping.

#include "tests/game/template/TemplateFixture.h"

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiRect.h"
#include "game/template/UIUtils.h"

using namespace template_tests;

namespace {

struct TextCase
{
    int number;
    const char* text;
};

} // namespace

TEST(UIUtilsText, MakeKmbAtTheDocumentedEdges)
{
    const TextCase cases[] = {
        {-5000, "-5000"}, {INT_MIN, "-2147483648"}, {-1, "-1"}, {0, "0"}, {999, "999"},
        {1000, "1.0K"}, {1050, "1.0K"},   // the quotient is just below 1.05 in single precision
        {1051, "1.1K"}, {1500, "1.5K"}, {1250, "1.2K"},   // an exact half rounds to even
        {12345, "12.3K"}, {999949, "999.9K"},
        {999950, "1000.0K"}, {999999, "1000.0K"},   // documented: the K step runs to 999 999
        {1000000, "1.0M"}, {25500000, "25.5M"}, {999999967, "1000.0M"},
        {999999968, "1.0B"},   // already 1 000 000 000 in single precision
        {1234567890, "1.2B"}, {2147483647, "2.1B"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(UIUtils::MakeKmb(c.number), c.text) << c.number;
}

TEST(UIUtilsText, FormatTimeKeepsMinutesAndSecondsWithTwoDigits)
{
    const TextCase cases[] = {
        {0, "00m 00s"}, {5, "00m 05s"}, {59, "00m 59s"}, {60, "01m 00s"}, {75, "01m 15s"},
        {3599, "59m 59s"}, {3600, "00m 00s"}, {3725, "02m 05s"}, {86399, "59m 59s"},
        {-5, "00m -05s"}, {-75, "-01m -15s"}, {-3725, "-02m -05s"},
        {INT_MAX, "14m 07s"}, {INT_MIN, "-14m -08s"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(UIUtils::FormatTime(c.number), c.text) << c.number;
}

TEST(UIUtilsNumbers, ModTakesTheSignOfTheDivisor)
{
    struct Case
    {
        int a;
        float n;
        float expected;
    };
    const Case cases[] = {
        {-1, 3.0f, 2.0f}, {7, 3.0f, 1.0f}, {1, -3.0f, -2.0f}, {-7, 2.5f, 0.5f}, {6, 3.0f, 0.0f},
        {-6, 3.0f, 0.0f}, {-7, -3.0f, -1.0f}, {7, -2.5f, -0.5f}, {2, 5.0f, 2.0f}, {-2, 5.0f, 3.0f},
    };
    engine::LogCapture log;
    for (const Case& c : cases)
        EXPECT_EQ(UIUtils::Mod(c.a, c.n), c.expected) << c.a << " mod " << c.n;
    EXPECT_TRUE(log.Lines().empty());
}

TEST(UIUtilsNumbers, ModByZeroIsReportedAndGivesZero)
{
    engine::LogCapture log;
    for (float zero : {0.0f, -0.0f, std::numeric_limits<float>::quiet_NaN()})
    {
        const float result = UIUtils::Mod(7, zero);
        EXPECT_FALSE(std::isnan(result));
        EXPECT_EQ(result, 0.0f);
    }
    EXPECT_EQ(log.Texts(engine::LogLevel::Error),
              (std::vector<std::string>{"UIUtils.Mod(7, 0): the divisor must be a number other than 0; returning 0",
                                        "UIUtils.Mod(7, -0): the divisor must be a number other than 0; returning 0",
                                        "UIUtils.Mod(7, nan): the divisor must be a number other than 0; returning 0"}));
}

namespace {

// A screen of 1080 x 1920 pixels: an event system, the utilities, and under the canvas a large
// panel on layer 5 with a small button on layer 7 drawn over it, and a badge on layer 7.
const char* ScreenObjects = R"(
    {"name": "EventSystem", "components": [{"type": "engine.EventSystem"}]},
    {"name": "Ui", "components": [{"type": "UIUtils"}]},
    {"name": "Canvas", "components": [{"type": "engine.Canvas"}], "children": [
        {"name": "Panel", "layer": 5, "position": [300, 300, 0],
         "components": [{"type": "engine.UiRect", "size": [400, 400]}, {"type": "engine.Image"}]},
        {"name": "Button", "layer": 7, "position": [300, 300, 0],
         "components": [{"type": "engine.UiRect", "size": [100, 100]}, {"type": "engine.Image"}]},
        {"name": "Badge", "layer": 7, "position": [900, 1700, 0],
         "components": [{"type": "engine.UiRect", "size": [50, 50]}, {"type": "engine.Image"}]}]})";

class UIUtilsScene : public TemplateFixture
{
protected:
    UIUtils& Utils() { return Get<UIUtils>("Ui"); }

    // Counts up on the utilities' object, recording every report.
    void Count(int from, int to, float duration)
    {
        reports.clear();
        completions = 0;
        Utils().StartRoutine(UIUtils::IncrementValue(
            from, to, duration, [this](int value) { reports.push_back(value); }, [this] { ++completions; }));
    }

    std::vector<int> reports;
    int completions = 0;
};

} // namespace

TEST_F(UIUtilsScene, IncrementValueCountsUpOnceAFrameAndEndsOnTheTarget)
{
    ASSERT_TRUE(Start(ScreenObjects));
    Count(0, 100, 1.0f);
    EXPECT_EQ(reports, std::vector<int>{0});   // the first report comes inside the start call
    Frames(7, 0.125f);
    EXPECT_EQ(reports, (std::vector<int>{0, 12, 25, 37, 50, 62, 75, 87}));
    EXPECT_EQ(completions, 0);
    Frames(1, 0.125f);
    EXPECT_EQ(reports, (std::vector<int>{0, 12, 25, 37, 50, 62, 75, 87, 100}));
    EXPECT_EQ(completions, 1);
    Frames(3, 0.125f);
    EXPECT_EQ(reports.size(), 9u);
    EXPECT_EQ(completions, 1);

    // Downward the values truncate toward zero as well.
    Count(100, 0, 0.5f);
    Frames(4, 0.125f);
    EXPECT_EQ(reports, (std::vector<int>{100, 75, 50, 25, 0}));
    EXPECT_EQ(completions, 1);
}

TEST_F(UIUtilsScene, IncrementValueWithoutDurationReportsOnlyTheTarget)
{
    ASSERT_TRUE(Start(ScreenObjects));
    for (float duration : {0.0f, -2.0f})
    {
        Count(3, 40, duration);
        EXPECT_EQ(reports, std::vector<int>{40});
        EXPECT_EQ(completions, 1);
    }
    // Either callback may be missing.
    int done = 0;
    Utils().StartRoutine(UIUtils::IncrementValue(0, 10, 0.25f, nullptr, [&done] { ++done; }));
    Utils().StartRoutine(UIUtils::IncrementValue(0, 10, 0.25f, [this](int value) { reports.push_back(value); }, nullptr));
    Frames(3, 0.125f);
    EXPECT_EQ(done, 1);
}

TEST_F(UIUtilsScene, IncrementValueStaysInsideTheIntRangeAtItsEnds)
{
    ASSERT_TRUE(Start(ScreenObjects));
    // INT_MAX as a float is 2^31, one past the range; the reports stay at the end of it.
    Count(INT_MAX, INT_MAX, 0.25f);
    Frames(2, 0.125f);
    EXPECT_EQ(reports, (std::vector<int>{INT_MAX, INT_MAX, INT_MAX}));
    Count(INT_MAX, INT_MIN, 0.25f);
    Frames(2, 0.125f);
    EXPECT_EQ(reports, (std::vector<int>{INT_MAX, 0, INT_MIN}));
}

TEST_F(UIUtilsScene, APointIsOverTheInterfaceOnlyWhereAnElementOfTheChosenLayersIs)
{
    ASSERT_TRUE(Start(ScreenObjects));
    struct Case
    {
        engine::Vector2 point;
        bool overLayer7;
        bool overLayer5;
        const char* where;
    };
    const Case cases[] = {
        {{300, 300}, true, true, "the button over the panel"},
        {{420, 420}, false, true, "the panel beside the button"},
        {{900, 1700}, true, false, "the badge"},
        {{800, 300}, false, false, "empty screen"},
    };
    engine::LogCapture log;
    for (const Case& c : cases)
    {
        Utils().currentGuiLayers = engine::LayerSet(128);   // the default: layer 7 only
        EXPECT_EQ(Utils().IsPointOverGui(c.point), c.overLayer7) << c.where;
        Utils().currentGuiLayers = engine::LayerSet::FromLayers({5});
        EXPECT_EQ(Utils().IsPointOverGui(c.point), c.overLayer5) << c.where;
        Utils().currentGuiLayers = engine::LayerSet::Everything();
        EXPECT_EQ(Utils().IsPointOverGui(c.point), c.overLayer7 || c.overLayer5) << c.where;
        Utils().currentGuiLayers = engine::LayerSet::Nothing();
        EXPECT_FALSE(Utils().IsPointOverGui(c.point)) << c.where;
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(UIUtilsScene, TheLayersComeFromTheSceneAsAMaskOrAList)
{
    ASSERT_TRUE(Start(R"({"name": "Ui", "components": [{"type": "UIUtils"}]},
                         {"name": "List", "components": [{"type": "UIUtils", "currentGuiLayers": [5, 7]}]},
                         {"name": "Mask", "components": [{"type": "UIUtils", "currentGuiLayers": 32}]})"));
    EXPECT_EQ(Get<UIUtils>("Ui").currentGuiLayers, engine::LayerSet(128));
    EXPECT_EQ(Get<UIUtils>("List").currentGuiLayers, engine::LayerSet::FromLayers({5, 7}));
    EXPECT_EQ(Get<UIUtils>("Mask").currentGuiLayers, engine::LayerSet::FromLayers({5}));
}

TEST_F(UIUtilsScene, WithoutAnEventSystemEveryQueryIsReportedAndAnswersFalse)
{
    ASSERT_TRUE(Start(R"({"name": "Ui", "components": [{"type": "UIUtils"}]},
        {"name": "Canvas", "components": [{"type": "engine.Canvas"}], "children": [
            {"name": "Button", "layer": 7, "position": [300, 300, 0],
             "components": [{"type": "engine.UiRect", "size": [100, 100]}, {"type": "engine.Image"}]}]})"));
    engine::LogCapture log;
    EXPECT_FALSE(Utils().IsPointOverGui({300, 300}));
    EXPECT_FALSE(Utils().IsPointOverGui({300, 300}));
    EXPECT_EQ(log.Count("Failed to RaycastGui because your scene doesn't have an event system!"), 2);
}

TEST_F(UIUtilsScene, AnEventSystemThatIsNotCurrentIsFoundAmongTheObjects)
{
    std::string objects = ScreenObjects;
    objects.replace(objects.find(R"({"type": "engine.EventSystem"})"), 30, R"({"type": "engine.EventSystem", "enabled": false})");
    ASSERT_TRUE(Start(objects));
    ASSERT_EQ(engine::EventSystem::Current(), nullptr);
    engine::LogCapture log;
    EXPECT_TRUE(Utils().IsPointOverGui({300, 300}));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(UIUtilsScene, QueriesFollowTheEventSystemOfANewScene)
{
    // The first run's event system is the one cached; it is gone in the second run.
    ASSERT_TRUE(Start(ScreenObjects));
    EXPECT_TRUE(Utils().IsPointOverGui({300, 300}));
    std::string moved = ScreenObjects;
    moved.replace(moved.find("[900, 1700, 0]"), 14, "[100, 100, 0]");
    ASSERT_TRUE(Start(moved));
    EXPECT_TRUE(Utils().IsPointOverGui({100, 100}));
    EXPECT_FALSE(Utils().IsPointOverGui({900, 1700}));
}

namespace {

// A list whose viewport sits 50 pixels up in the scroll view, with its content scrolled
// sideways by 7 and three rows going down from the top.
const char* ListObjects = R"(
    {"name": "List", "components": [
        {"type": "engine.UiRect", "size": [600, 800]},
        {"type": "engine.ScrollView", "content": "@List/Viewport/Content", "viewport": "@List/Viewport"}],
     "children": [
        {"name": "Viewport", "position": [0, 50, 0], "components": [{"type": "engine.UiRect", "size": [600, 700]}],
         "children": [
            {"name": "Content", "position": [7, 0, 3], "components": [{"type": "engine.UiRect", "size": [600, 1500]}],
             "children": [
                {"name": "Row0", "position": [0, 0, 0], "components": [{"type": "engine.UiRect"}]},
                {"name": "Row1", "position": [0, -150, 0], "components": [{"type": "engine.UiRect"}]},
                {"name": "Row2", "position": [0, -300, 0], "components": [{"type": "engine.UiRect"}]}]}]}]})";

} // namespace

TEST_F(UIUtilsScene, ScrollSnapToItemBringsTheRowToTheTopOfTheViewport)
{
    ASSERT_TRUE(Start(ListObjects));
    engine::ScrollView& list = Get<engine::ScrollView>("List");
    engine::Transform& content = Object("List/Viewport/Content").GetTransform();

    UIUtils::ScrollSnapToItem(list, Get<engine::UiRect>("List/Viewport/Content/Row2"));
    EXPECT_EQ(content.LocalPosition(), engine::Vector3(7, 250, 0));
    UIUtils::ScrollSnapToItem(list, Get<engine::UiRect>("List/Viewport/Content/Row1"));
    EXPECT_EQ(content.LocalPosition(), engine::Vector3(7, 100, 0));
    UIUtils::ScrollSnapToItem(list, Get<engine::UiRect>("List/Viewport/Content/Row0"));
    EXPECT_EQ(content.LocalPosition(), engine::Vector3(7, -50, 0));
}

TEST_F(UIUtilsScene, AScrollViewWithoutItsRectanglesIsLeftAlone)
{
    ASSERT_TRUE(Start(ListObjects));
    engine::ScrollView& list = Get<engine::ScrollView>("List");
    engine::Transform& content = Object("List/Viewport/Content").GetTransform();
    engine::UiRect& row = Get<engine::UiRect>("List/Viewport/Content/Row2");

    engine::LogCapture log;
    list.viewport.Reset();
    UIUtils::ScrollSnapToItem(list, row);
    EXPECT_EQ(content.LocalPosition(), engine::Vector3(7, 0, 3));
    list.content.Reset();
    UIUtils::ScrollSnapToItem(list, row);
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning),
              (std::vector<std::string>{"UIUtils.ScrollSnapToItem: the scroll view on 'List' has no viewport; nothing was scrolled",
                                        "UIUtils.ScrollSnapToItem: the scroll view on 'List' has no content; nothing was scrolled"}));
}
