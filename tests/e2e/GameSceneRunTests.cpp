// The shipped game scene played by the real player with a scripted finger
// (tests/e2e/fixtures/game_run.json): boot, the game scene, east over the dig site until the
// carrier is full, into the first pedestal's sink until its skeleton completes, north onto the
// stall's sale spot, where a customer's offer brings up the sale popup and the finger taps Sell,
// then the shop's shovel row, west over the exhibition's pay-in spot, into the elevator up to
// the gallery and down again, and once more over the site into the emptied pedestal. A second
// run over the same data folder starts where the first one left off.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/store/PersistentData.h"
#include "engine/store/Preferences.h"
#include "engine/store/SaveStore.h"
#include "engine/store/StoreDatabase.h"
#include "tests/e2e/PlayerRun.h"
#include "tests/support/TempDir.h"

namespace {

const std::filesystem::path Fixtures = std::filesystem::path(__FILE__).parent_path() / "fixtures";
const std::filesystem::path Finger = Fixtures / "game_run.json";          // the whole loop
const std::filesystem::path ResumeFinger = Fixtures / "game_resume.json"; // east over the site

// Designer values of the scene (tools/gen_game_scene.py).
constexpr int SalePrice = 120;
constexpr int ExhibitionPrice = 50;
constexpr int ShovelLevel1Cost = 20;

// The lines of `out` that are among `wanted`, in their order.
std::vector<std::string> Milestones(const std::vector<std::string>& out, const std::vector<std::string>& wanted)
{
    std::vector<std::string> seen;
    for (const std::string& line : out)
        if (std::find(wanted.begin(), wanted.end(), line) != wanted.end())
            seen.push_back(line);
    return seen;
}

// What the run left in the data folder's store.
struct Stored
{
    std::string money;
    std::string pedestal1;
    std::string pedestal2;
    std::string upgrades;
    std::string xp;
    int layer = -1;
    int exhibitionDoor = -1;
};

Stored ReadStore(const std::filesystem::path& folder)
{
    engine::PersistentData::SetFolder(folder);
    Stored stored;
    stored.money = engine::SaveStore::LoadText("ResourceDatabase").value_or("");
    stored.pedestal1 = engine::SaveStore::LoadText("Pedestal1").value_or("");
    stored.pedestal2 = engine::SaveStore::LoadText("Pedestal2").value_or("");
    stored.upgrades = engine::SaveStore::LoadText("UpgradeData").value_or("");
    stored.xp = engine::SaveStore::LoadText("XpData").value_or("");
    stored.layer = engine::Preferences::GetInt("CurrentLayer", -1);
    stored.exhibitionDoor = engine::Preferences::GetInt("IsExhibitionDoorOpen", -1);
    engine::StoreDatabase::CloseCurrent();
    return stored;
}

} // namespace

TEST(GameSceneRun, TheScriptedFingerDigsCarriesSellsAndRidesAndTheNextRunResumes)
{
    testing_support::TempDir saves;
    e2e::PlayerOutput first = e2e::RunPlayer(
        {"--headless", "--seconds", "66", "--data-dir", saves.String(), "--input", Finger.string()});
    ASSERT_EQ(first.exitCode, 0);
    // Not a warning on the way: the shipped scene's data is whole.
    EXPECT_TRUE(first.err.empty()) << first.err.front();
    ASSERT_FALSE(first.out.empty());
    EXPECT_EQ(first.out.back(), "skarrow: 3960 frames, 66.00 simulated seconds, active scene Game");

    const std::vector<std::string> steps = {
        "Sending level start of level 1", "carrier full", "bone placed: Pedestal1", "skeleton complete: Pedestal1",
        "sale offered: Stall1", "skeleton sold: Pedestal1", "upgraded: Shovel", "exhibition door open",
        "elevator leaves the bottom", "elevator at the top", "elevator leaves the top", "elevator at the bottom",
        "treasure found"};
    std::vector<std::string> seen = Milestones(first.out, steps);
    // A second customer may find the skeleton again, and pieces keep landing in the sink after
    // the last bone; runs of one line count once.
    seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
    const std::vector<std::string> expected = {
        "Sending level start of level 1",
        // East over the dig site, into the first pedestal's sink.
        "carrier full", "bone placed: Pedestal1", "skeleton complete: Pedestal1", "bone placed: Pedestal1",
        // A customer offers, the finger sells through the popup and buys the shovel's next level.
        "sale offered: Stall1", "skeleton sold: Pedestal1", "upgraded: Shovel",
        // The exhibition's pay-in spot, a ride up to the gallery and back down.
        "exhibition door open", "elevator leaves the bottom", "elevator at the top", "elevator leaves the top",
        "elevator at the bottom",
        // East over the site again, down to the treasure, and the emptied pedestal fills again.
        "treasure found", "bone placed: Pedestal1", "skeleton complete: Pedestal1", "bone placed: Pedestal1"};
    EXPECT_EQ(seen, expected);
    // The third piece completes a skeleton (its line follows the completion's).
    const auto offered = std::find(first.out.begin(), first.out.end(), "sale offered: Stall1");
    EXPECT_EQ(std::count(first.out.begin(), offered, "bone placed: Pedestal1"), 3);
    EXPECT_EQ(std::count(first.out.begin(), first.out.end(), "skeleton sold: Pedestal1"), 1);
    for (const char* hint : {"tutorial: FirstDinoFilled", "tutorial: FirstDinoSold", "tutorial: UpgradedOnce",
                             "tutorial: FirstDinoFilledSecondTime"})
        EXPECT_TRUE(first.OutHas(hint)) << hint;

    const Stored afterFirst = ReadStore(saves.Path());
    // Money starts at 0: the sale paid the price, the shovel's first level and the pay-in spot
    // took theirs.
    EXPECT_EQ(afterFirst.money,
              R"({"0":{"Amount":)" + std::to_string(SalePrice - ShovelLevel1Cost - ExhibitionPrice) + "}}");
    EXPECT_EQ(afterFirst.pedestal1, "3");   // sold, then complete again
    EXPECT_EQ(afterFirst.pedestal2, "0");
    EXPECT_EQ(afterFirst.layer, 4);         // the last layer, rebuilt for ever
    EXPECT_EQ(afterFirst.exhibitionDoor, 1);
    EXPECT_EQ(afterFirst.upgrades, R"({"IdWiseLevel":{"0":1,"1":0}})");
    EXPECT_EQ(afterFirst.xp, R"({"level":3,"xp":60})");   // 10 a piece

    // East over the site into the same sink: the exhibition opens at once, and the resumed
    // complete skeleton keeps its sink closed, so the full carrier hands over nothing.
    e2e::PlayerOutput second = e2e::RunPlayer(
        {"--headless", "--seconds", "16", "--data-dir", saves.String(), "--input", ResumeFinger.string()});
    ASSERT_EQ(second.exitCode, 0);
    EXPECT_TRUE(second.err.empty()) << second.err.front();
    EXPECT_TRUE(second.OutHas("OMBRIX LITE: Save data valid: True"));
    EXPECT_TRUE(second.OutHas("exhibition door open"));
    EXPECT_TRUE(second.OutHas("carrier full"));
    EXPECT_FALSE(second.OutHas("bone placed: Pedestal1"));
    EXPECT_EQ(second.out.back(), "skarrow: 960 frames, 16.00 simulated seconds, active scene Game");
    const Stored afterSecond = ReadStore(saves.Path());
    EXPECT_EQ(afterSecond.money, afterFirst.money);
    EXPECT_EQ(afterSecond.pedestal1, afterFirst.pedestal1);
    EXPECT_EQ(afterSecond.pedestal2, afterFirst.pedestal2);
    EXPECT_EQ(afterSecond.layer, afterFirst.layer);
    EXPECT_EQ(afterSecond.exhibitionDoor, 1);
    EXPECT_EQ(afterSecond.upgrades, afterFirst.upgrades);
    EXPECT_EQ(afterSecond.xp, afterFirst.xp);
}

// Loading the shipped game scene on a fresh folder: not one warning or error line.
TEST(GameSceneRun, TheShippedSceneLoadsWithoutAWarning)
{
    testing_support::TempDir saves;
    e2e::PlayerOutput run = e2e::RunPlayer({"--headless", "--seconds", "6", "--data-dir", saves.String()});
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, std::vector<std::string>{});
    EXPECT_TRUE(run.OutHas("Sending level start of level 1"));
    ASSERT_FALSE(run.out.empty());
    EXPECT_EQ(run.out.back(), "skarrow: 360 frames, 6.00 simulated seconds, active scene Game");
}
