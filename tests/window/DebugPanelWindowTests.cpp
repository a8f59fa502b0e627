// The debug panel in the real player's window, under a virtual display: F1 (posted by the
// script's window events, down the path a user's key takes) opens it over the game, a click on
// its AddMoney button adds money to the save store, presses on it never reach the game, and F1
// closes it again. And the script's window events as read from its file.

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/InputScript.h"
#include "engine/store/StoreDatabase.h"
#include "engine/window/DebugOverlay.h"
#include "tests/support/TempDir.h"
#include "tests/window/FixtureGame.h"
#include "tests/window/PlayerProcess.h"
#include "tests/window/Screenshots.h"
#include "tests/window/VirtualDisplay.h"

using namespace window_tests;
using engine::Color;
using engine::Vector2;
namespace Look = engine::DebugOverlayLook;

namespace {

constexpr int Width = 540;
constexpr int Height = 960;
constexpr int ShotFrame = 300;   // 5 s: the game scene has been up for a second

// A rectangle of a screenshot in its own rows, counted from the top.
struct Box
{
    int left = 0, top = 0, right = -1, bottom = -1;   // inclusive
    bool IsEmpty() const { return right < left; }
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
    void Add(int x, int y)
    {
        if (IsEmpty())
        {
            *this = {x, y, x, y};
            return;
        }
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    }
};

bool Near(const engine::PixelImage& shot, int x, int y, Color colour, int steps)
{
    return Difference(ColorAt(shot, x, y), colour) <= steps;
}

// Every pixel of the panel's own background colour lies inside the panel.
Box PanelBox(const engine::PixelImage& shot)
{
    Box box;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
            if (Near(shot, x, y, Look::Background, 1))
                box.Add(x, y);
    return box;
}

int CountNear(const engine::PixelImage& shot, const Box& box, Color colour, int steps)
{
    int count = 0;
    for (int y = box.top; y <= box.bottom; ++y)
        for (int x = box.left; x <= box.right; ++x)
            count += Near(shot, x, y, colour, steps);
    return count;
}

// The panel's buttons, top to bottom: each run of rows with a button's colour across them.
std::vector<Box> Buttons(const engine::PixelImage& shot, const Box& panel)
{
    std::vector<Box> buttons;
    bool inButton = false;
    for (int y = panel.top; y <= panel.bottom; ++y)
    {
        Box row;
        for (int x = panel.left; x <= panel.right; ++x)
            if (Near(shot, x, y, Look::Button, 2))
                row.Add(x, y);
        bool isButtonRow = !row.IsEmpty() && row.Width() >= 20;
        if (isButtonRow && !inButton)
            buttons.push_back(row);
        else if (isButtonRow)
            buttons.back().Add(row.left, y), buttons.back().Add(row.right, y);
        inButton = isButtonRow;
    }
    return buttons;
}

int PixelsThatDiffer(const engine::PixelImage& a, const engine::PixelImage& b, const Box& box, int steps)
{
    int count = 0;
    for (int y = box.top; y <= box.bottom; ++y)
        for (int x = box.left; x <= box.right; ++x)
            count += Difference(ColorAt(a, x, y), ColorAt(b, x, y)) > steps;
    return count;
}

// A point of a screenshot's box as the script gives it: pixels from the lower left.
std::string ScriptPoint(int x, int y)
{
    return "[" + std::to_string(x) + ", " + std::to_string(Height - 1 - y) + "]";
}

class DebugPanelWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(EnsureVirtualDisplay(error)) << error;
        WriteFixtureGame(folder / "data");
    }

    // Runs the fixture game for ShotFrame frames over the saves `name`, with `window` (a JSON
    // list) as the window's scripted input, and reads the last frame.
    engine::PixelImage Shoot(const std::string& name, const std::string& window)
    {
        std::string shot = (folder / (name + ".png")).string();
        testing_support::WriteFile(folder / (name + ".json"), R"({"events": [], "window": )" + window + "}");
        last = RunPlayer({"--game-data", (folder / "data").string(), "--data-dir", (folder / name).string(), "--frames",
                          std::to_string(ShotFrame), "--screenshot", shot, "--input", (folder / (name + ".json")).string()},
                         SKARROW_PLAYER, {{"SDL_AUDIODRIVER", "dummy"}});
        EXPECT_EQ(last.exitCode, 0) << last.All();
        if (const char* keep = std::getenv("SKARROW_TEST_SHOTS"))   // DIR: keeps the screenshots, to look at
        {
            std::error_code ignored;
            std::filesystem::copy_file(shot, std::filesystem::path(keep) / ("DebugPanel-" + name + ".png"),
                                       std::filesystem::copy_options::overwrite_existing, ignored);
        }
        engine::PixelImage image = LoadShot(shot);
        EXPECT_EQ(image.width, Width);
        EXPECT_EQ(image.height, Height);
        return image;
    }

    // The money (resource 0) in the save store the run `name` left.
    int StoredMoney(const std::string& name)
    {
        sqlite3* db = nullptr;
        std::filesystem::path file = folder / name / engine::StoreDatabase::FileName;
        EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK) << file;
        sqlite3_stmt* statement = nullptr;
        std::string record;
        if (sqlite3_prepare_v2(db, "SELECT CAST(value AS TEXT) FROM records WHERE key = 'ResourceDatabase'", -1,
                               &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            record = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        sqlite3_finalize(statement);
        sqlite3_close(db);
        nlohmann::json amounts = nlohmann::json::parse(record, nullptr, false);
        EXPECT_TRUE(amounts.contains("0")) << "money record: " << record;
        return amounts.contains("0") ? amounts["0"].value("Amount", -1) : -1;
    }

    testing_support::TempDir folder;
    PlayerResult last;
};

TEST_F(DebugPanelWindow, F1OpensItOverTheGameItsAddMoneyButtonAddsMoneyAndF1ClosesIt)
{
    const engine::PixelImage closed = Shoot("closed", "[]");
    ASSERT_FALSE(closed.IsEmpty());
    const int money = StoredMoney("closed");
    EXPECT_TRUE(PanelBox(closed).IsEmpty()) << "the panel shows before it was opened";

    // Opened at 4.5 s: a panel in the top-left corner over the game, with its letters, its two
    // category titles and its three buttons (RemoveAllSavedData, AddMoney, AddBone).
    const engine::PixelImage open = Shoot("open", R"([{"at": 4.5, "key": "F1"}])");
    ASSERT_FALSE(open.IsEmpty());
    EXPECT_EQ(StoredMoney("open"), money) << "opening the panel pressed something";
    const Box panel = PanelBox(open);
    ASSERT_FALSE(panel.IsEmpty()) << "no panel";
    EXPECT_LT(panel.left, Width / 4);
    EXPECT_LT(panel.top, Height / 8);
    EXPECT_GT(panel.Width(), 120);
    EXPECT_GT(panel.Height(), 150);
    EXPECT_LT(panel.Width(), Width / 2);
    EXPECT_LT(panel.Height(), Height / 2);
    EXPECT_GT(PixelsThatDiffer(open, closed, panel, 8), panel.Width() * panel.Height() / 2);
    EXPECT_GT(CountNear(open, panel, Look::Text, 40), 400) << "letters";
    EXPECT_GT(CountNear(open, panel, Look::Category, 40), 60) << "category titles";
    const std::vector<Box> buttons = Buttons(open, panel);
    ASSERT_EQ(buttons.size(), 3u);
    const Box& addMoney = buttons[1];
    EXPECT_GT(addMoney.Height(), 10);
    EXPECT_GT(CountNear(open, addMoney, Look::Text, 40), 50) << "the button's label";

    // Dragged from the panel's title bar across the game (which would walk the digger if it
    // saw it), a click on AddMoney quick enough to press and release in one frame, then closed
    // at 4.9 s.
    const std::string title = ScriptPoint((panel.left + panel.right) / 2, panel.top + 5);
    const std::string onButton = ScriptPoint((addMoney.left + addMoney.right) / 2, (addMoney.top + addMoney.bottom) / 2);
    const engine::PixelImage after = Shoot("click", R"([{"at": 4.5, "key": "F1"},
        {"at": 4.6, "press": )" + title + R"(}, {"at": 4.62, "drag": {"to": [400, 300], "duration": 0.1, "steps": 6}},
        {"at": 4.75, "release": [400, 300]},
        {"at": 4.8, "press": )" + onButton + R"(}, {"at": 4.8, "release": )" + onButton + R"(},
        {"at": 4.9, "key": "F1"}])");
    ASSERT_FALSE(after.IsEmpty());
    EXPECT_EQ(StoredMoney("click"), money + 1000);
    // Closed, and the game exactly as if nothing had been pressed.
    const Box screen{0, 0, Width - 1, Height - 1};
    EXPECT_TRUE(PanelBox(after).IsEmpty()) << "the panel is still shown";
    EXPECT_EQ(PixelsThatDiffer(after, closed, screen, 2), 0);
}

TEST(WindowScriptFile, WindowEventsAreReadApartFromTheFingerAndKeysComeInTimeOrder)
{
    testing_support::TempDir folder;
    const std::filesystem::path file = folder / "input.json";
    testing_support::WriteFile(file, R"({"events": [{"at": 1.0, "press": [10, 20]}],
        "window": [{"at": 2.0, "key": "F1"}, {"at": 0.5, "key": "Escape"}, {"at": 1.5, "press": [5, 5]},
                   {"at": 1.6, "drag": {"to": [25, 5], "duration": 0.2, "steps": 2}}, {"at": 2.0, "key": "F2"}]})");
    engine::ScriptedPointer finger;
    skarrow::WindowScript window;
    std::string error;
    ASSERT_TRUE(skarrow::LoadInputScript(file, finger, window, error)) << error;

    std::vector<engine::PointerEvent> events;
    finger.Poll(100.0, events);
    ASSERT_EQ(events.size(), 1u) << "the window's events went to the game's finger";
    const std::vector<std::pair<double, std::string>> keys{{0.5, "Escape"}, {2.0, "F1"}, {2.0, "F2"}};
    EXPECT_EQ(window.keys, keys);
    events.clear();
    window.pointer.Poll(1.75, events);
    ASSERT_EQ(events.size(), 2u);   // the press and the drag's first step
    EXPECT_EQ(events[1].position, Vector2(15, 5));
    events.clear();
    window.pointer.Poll(100.0, events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].position, Vector2(25, 5));

    // Without a window the same file is read, its window events left out.
    engine::ScriptedPointer headless;
    ASSERT_TRUE(skarrow::LoadInputScript(file, headless, error)) << error;
    events.clear();
    headless.Poll(100.0, events);
    EXPECT_EQ(events.size(), 1u);
    // A file of window events alone is a script too.
    testing_support::WriteFile(file, R"({"window": [{"at": 1.0, "key": "F1"}]})");
    skarrow::WindowScript only;
    EXPECT_TRUE(skarrow::LoadInputScript(file, headless, only, error)) << error;
    EXPECT_EQ(only.keys.size(), 1u);
}

TEST(WindowScriptFile, ABadWindowEventIsAnErrorNamingTheFileAndTheEventAndAddsNothing)
{
    testing_support::TempDir folder;
    const std::filesystem::path file = folder / "input.json";
    const std::string name = file.string();
    const std::string huge = std::to_string(skarrow::MaxInputScriptEvents);
    struct Case
    {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {R"({"window": {"at": 1}})", name + R"(: "window" needs a list of events [...])"},
        {R"({"events": [], "window": [{"key": "F1"}]})", name + R"(: window event 0 needs "at", a time in seconds)"},
        {R"({"window": [{"at": 1, "key": "F1"}, {"at": 2, "key": ""}]})",
         name + R"(: window event 1: "key" needs a key's name, as SDL names it ("F1"))"},
        {R"({"window": [{"at": 1, "key": 7}]})", name + R"(: window event 0: "key" needs a key's name, as SDL names it ("F1"))"},
        // Keys are the window's: the game's finger has none.
        {R"({"events": [{"at": 1, "key": "F1"}]})",
         name + R"(: event 0 needs one of "press", "move", "release" ([x, y]), "drag" ({"to": [x, y], "duration": s, "steps": n}))"},
        {R"({"window": [{"at": 1, "tap": [1, 2]}]})",
         name + R"(: window event 0 needs one of "press", "move", "release" ([x, y]), "drag" ({"to": [x, y], "duration": s, "steps": n}) or "key" (a key's name))"},
        // The limit holds for both lists together.
        {R"({"events": [{"at": 0, "drag": {"to": [1, 1], "duration": 1, "steps": )" + huge +
             R"(}}], "window": [{"at": 1, "key": "F1"}]})",
         name + ": more than " + huge + " events in all (each step of a drag is one)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text.substr(0, 80));
        testing_support::WriteFile(file, c.text);
        engine::ScriptedPointer finger;
        skarrow::WindowScript window;
        std::string error;
        EXPECT_FALSE(skarrow::LoadInputScript(file, finger, window, error));
        EXPECT_EQ(error, c.error);
        EXPECT_TRUE(finger.IsFinished());
        EXPECT_TRUE(window.pointer.IsFinished());
        EXPECT_TRUE(window.keys.empty());
    }
}

} // namespace
