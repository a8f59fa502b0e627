// The first-time tutorial through the real runtime: each of its steps runs once per player and
// raises its designer event, the first-fill pair excludes one of its hints, the cash step runs
// by itself when the money reaches the third pedestal's remaining price, and every flag is in
// the store the moment it is set, so the steps stay done after a restart.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/economy/ResourceSink.h"
#include "game/museum/FtueManager.h"
#include "tests/game/museum/SaleFixture.h"

using namespace museum_tests;

namespace {

// The designer events in the record's order, with the steps that raise them.
const char* const Events[] = {"OnShowFirstDinoFilledFTUE", "OnShowFirstDinoFilledSecondTimeFTUE",
                              "OnShowFirstDinoSoldFTUE",   "OnShowSecondDinoFilledFTUE",
                              "OnCashThoushandFTUE",       "OnShowFourthDinoFilledFTUE",
                              "OnShowFifthDinoFilledFTUE", "OnShowExhibitionAi",
                              "OnShowBoneConverter",       "OnUpgradedOnce"};

using Step = void (FtueManager::*)();
struct NamedStep
{
    const char* name;
    Step step;
};
const NamedStep Steps[] = {
    {"fill first", &FtueManager::ShowFirstDinoFillFTUE},   {"sell first", &FtueManager::ShowFirstDinoSoldFTUE},
    {"fill second", &FtueManager::ShowSecondDinoFillFTUE}, {"cash", &FtueManager::ShowCashThoushandFTUE},
    {"fill fourth", &FtueManager::ShowFourthDinoFillFTUE}, {"fill fifth", &FtueManager::ShowFifthDinoFillFTUE},
    {"bone converter", &FtueManager::ShowBoneConverter},   {"upgrade", &FtueManager::ShowUpgradedOnceFTUE},
};

constexpr int SpotPrice = 300;

class Ftue : public SaleFixture
{
protected:
    // The tutorial, each of its events recording its own name, and the third pedestal's spot
    // asking `spotPrice` of money.
    void StartTutorial(int spotPrice = SpotPrice)
    {
        std::string events;
        for (const char* event : Events)
            events += std::string(R"(, ")") + event + R"(": [)" +
                      Call("@Log:MuseumTest.Recorder", "Record", std::string("\"") + event + "\"") + "]";
        StartSale(Floor() + "," + LogObject() + "," +
                  R"({"name": "Spot3", "components": [{"type": "Qelvo.ResourceSink",
                      "consumableResource": {"ResourceData": "asset:Economy/Money", "AmountNeeded": )" +
                  std::to_string(spotPrice) + R"(}}]},
                  {"name": "Tutorial", "components": [{"type": "FtueManager", "resource": "asset:Economy/Money",
                      "pedestal3Unlocker": "@Spot3:Qelvo.ResourceSink")" +
                  events + "}]}");
    }

    FtueManager& Tutorial() { return Get<FtueManager>("Tutorial"); }
    Qelvo::ResourceData& MoneyAsset() { return Asset<Qelvo::ResourceData>("Economy/Money"); }
    void AddMoney(int amount) { Get<Qelvo::ResourceAdder>("Cashier").AddToResource(amount); }
    void Run(Step step) { (Tutorial().*step)(); }
    std::vector<std::string>& Heard() { return Log().records; }

    // The stored record, read back as the tutorial reads it; all zero when there is none.
    static FTUEData StoredRecord() { return engine::SaveStore::Load("FtueData", FTUEData{}); }
};

TEST_F(Ftue, AFirstStartStoresAnAllZeroRecordAtOnce)
{
    StartTutorial();
    const std::string text = Stored("FtueData");
    ASSERT_FALSE(text.empty());
    const nlohmann::json json = nlohmann::json::parse(text);
    ASSERT_EQ(json.size(), 10u);
    for (const char* flag : {"DidFillFirstDinoOnce", "DidFillFirstDinoTwice", "DidSellFirstDinoOnce",
                             "DidFillSecondDinoOnce", "DidReachThousandCashOnce", "DidFillFourthDinoOnce",
                             "DidFillFifthDinoOnce", "DidShowExhibitionAiOnce", "DidShowBoneConverterOnce",
                             "DidUpgradeOnce"})
        EXPECT_EQ(json.at(flag), 0) << flag;
    EXPECT_EQ(Tutorial().ftueData, FTUEData{});
    EXPECT_TRUE(Heard().empty());
}

// Both ways through the first-fill pair, each step called twice in the order given, the money
// reaching the spot's price last; then the game starts again and everything is asked again.
TEST_F(Ftue, EveryStepFiresOnceAndStaysDoneAfterARestart)
{
    struct Case
    {
        const char* name;
        std::vector<Step> order;
        std::vector<std::string> heard;
        int DidNot;   // the flag of the hint this way excludes
    };
    const Case cases[] = {
        {"the first skeleton filled twice",
         {&FtueManager::ShowFirstDinoFillFTUE, &FtueManager::ShowFirstDinoFillFTUE, &FtueManager::ShowSecondDinoFillFTUE,
          &FtueManager::ShowFirstDinoSoldFTUE, &FtueManager::ShowFourthDinoFillFTUE, &FtueManager::ShowFifthDinoFillFTUE,
          &FtueManager::ShowBoneConverter, &FtueManager::ShowUpgradedOnceFTUE},
         {"OnShowFirstDinoFilledFTUE", "OnShowFirstDinoFilledSecondTimeFTUE", "OnShowFirstDinoSoldFTUE",
          "OnShowFourthDinoFilledFTUE", "OnShowExhibitionAi", "OnShowFifthDinoFilledFTUE", "OnShowBoneConverter",
          "OnUpgradedOnce", "OnCashThoushandFTUE"},
         3},
        {"the second skeleton filled first",
         {&FtueManager::ShowFirstDinoFillFTUE, &FtueManager::ShowSecondDinoFillFTUE, &FtueManager::ShowFirstDinoFillFTUE,
          &FtueManager::ShowFirstDinoSoldFTUE, &FtueManager::ShowFifthDinoFillFTUE, &FtueManager::ShowFourthDinoFillFTUE,
          &FtueManager::ShowUpgradedOnceFTUE, &FtueManager::ShowBoneConverter},
         {"OnShowFirstDinoFilledFTUE", "OnShowSecondDinoFilledFTUE", "OnShowFirstDinoSoldFTUE",
          "OnShowFifthDinoFilledFTUE", "OnShowExhibitionAi", "OnShowFourthDinoFilledFTUE", "OnUpgradedOnce",
          "OnShowBoneConverter", "OnCashThoushandFTUE"},
         1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        StartTutorial();
        for (int pass = 0; pass < 2; ++pass)
        {
            for (Step step : c.order)
                Run(step);
            // The money passes the price once: 100 + 199 is short by one, +1 is exactly it.
            if (pass == 0)
            {
                AddMoney(SpotPrice - StartingMoney - 1);
                EXPECT_EQ(Heard().size(), c.heard.size() - 1) << "299 of 300 is not enough";
                AddMoney(1);
            }
            AddMoney(50);
        }
        EXPECT_EQ(Heard(), c.heard);

        // Every flag but the excluded one is set, in memory and in the store.
        EXPECT_EQ(StoredRecord(), Tutorial().ftueData);
        FTUEData excluded = Tutorial().ftueData;
        EXPECT_EQ(c.DidNot == 1 ? excluded.DidFillFirstDinoTwice : excluded.DidFillSecondDinoOnce, 0);

        // A new launch: nothing fires again, whatever is asked.
        Restart();
        EXPECT_EQ(Tutorial().ftueData, excluded);
        for (const NamedStep& step : Steps)
            Run(step.step);
        AddMoney(10);
        AddMoney(-10);
        EXPECT_TRUE(Heard().empty());

        runtime.reset();
        engine::AssetDatabase::Global().Clear();
        engine::StoreDatabase::CloseCurrent();
        std::filesystem::remove_all(folder / "saves");
    }
}

TEST_F(Ftue, TheFirstFillHintsAndTheExhibitionHintFollowTheOrderOfTheirSteps)
{
    struct Case
    {
        const char* name;
        std::vector<Step> order;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"first three times",
         {&FtueManager::ShowFirstDinoFillFTUE, &FtueManager::ShowFirstDinoFillFTUE, &FtueManager::ShowFirstDinoFillFTUE},
         {"OnShowFirstDinoFilledFTUE", "OnShowFirstDinoFilledSecondTimeFTUE"}},
        {"second before the first",
         {&FtueManager::ShowSecondDinoFillFTUE, &FtueManager::ShowFirstDinoFillFTUE, &FtueManager::ShowFirstDinoFillFTUE},
         {"OnShowSecondDinoFilledFTUE", "OnShowFirstDinoFilledFTUE"}},
        {"second after the first was filled twice",
         {&FtueManager::ShowFirstDinoFillFTUE, &FtueManager::ShowFirstDinoFillFTUE, &FtueManager::ShowSecondDinoFillFTUE},
         {"OnShowFirstDinoFilledFTUE", "OnShowFirstDinoFilledSecondTimeFTUE"}},
        {"fourth, then fifth",
         {&FtueManager::ShowFourthDinoFillFTUE, &FtueManager::ShowFifthDinoFillFTUE},
         {"OnShowFourthDinoFilledFTUE", "OnShowExhibitionAi", "OnShowFifthDinoFilledFTUE"}},
        {"fifth, then fourth",
         {&FtueManager::ShowFifthDinoFillFTUE, &FtueManager::ShowFourthDinoFillFTUE},
         {"OnShowFifthDinoFilledFTUE", "OnShowExhibitionAi", "OnShowFourthDinoFilledFTUE"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        StartTutorial();
        for (Step step : c.order)
            Run(step);
        EXPECT_EQ(Heard(), c.heard);
        runtime.reset();
        engine::AssetDatabase::Global().Clear();
        engine::StoreDatabase::CloseCurrent();
        std::filesystem::remove_all(folder / "saves");
    }
}

TEST_F(Ftue, EveryStepStoresItsFlagTheMomentItIsSet)
{
    StartTutorial();
    for (const NamedStep& step : Steps)
    {
        SCOPED_TRACE(step.name);
        const FTUEData before = Tutorial().ftueData;
        Run(step.step);
        EXPECT_NE(Tutorial().ftueData, before) << "each of these steps sets a flag here";
        // Read before any teardown: a game killed now keeps what it showed.
        EXPECT_EQ(StoredRecord(), Tutorial().ftueData);
    }
}

TEST_F(Ftue, TheCashStepWaitsForTheSpotsRemainingPriceAtTheMomentTheMoneyChanges)
{
    struct Case
    {
        const char* name;
        int spotPrice;       // at creation
        int addedBefore;     // money added first, short of the price
        int priceBefore;     // the spot's remaining price after that (-1: unchanged)
        int runningChange;   // the money change that runs the step
    };
    const Case cases[] = {
        {"exactly the price", 300, 199, -1, 1},
        {"the spot paid part-way since", 300, 49, 150, 1},   // 150 held of 150 remaining
        {"the spot paid in full: a spend runs it", 0, 0, -1, -10},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        StartTutorial(c.spotPrice);
        const int watchers = MoneyAsset().UpdatedAmount.Count();
        if (c.addedBefore != 0)
            AddMoney(c.addedBefore);
        if (c.priceBefore >= 0)
            Get<Qelvo::ResourceSink>("Spot3").consumableResource.AmountNeeded = c.priceBefore;
        EXPECT_TRUE(Heard().empty());
        AddMoney(c.runningChange);
        EXPECT_EQ(Heard(), std::vector<std::string>{"OnCashThoushandFTUE"});
        EXPECT_EQ(MoneyAsset().UpdatedAmount.Count(), watchers - 1) << "it stops watching the money";
        AddMoney(500);
        EXPECT_EQ(Heard().size(), 1u);

        // A later launch watches again, with nothing to do; a reload of the scene still leaves
        // one watcher on the asset, which outlives the scene.
        Restart();
        const int relaunched = MoneyAsset().UpdatedAmount.Count();
        ReloadScene();
        EXPECT_EQ(MoneyAsset().UpdatedAmount.Count(), relaunched);
        AddMoney(1000);
        EXPECT_TRUE(Heard().empty());

        runtime.reset();
        engine::AssetDatabase::Global().Clear();
        engine::StoreDatabase::CloseCurrent();
        std::filesystem::remove_all(folder / "saves");
    }
}

TEST_F(Ftue, AnUnreadableRecordIsReportedAndTheTutorialStartsOver)
{
    Preset("FtueData", R"({"DidFillFirstDinoOnce": 1, "DidUpgradeOnce": "yes"})");
    engine::LogCapture log;
    StartTutorial();
    bool reported = false;
    for (const std::string& line : log.Texts(engine::LogLevel::Error))
        reported = reported || line.find("record \"FtueData\" cannot be read") != std::string::npos;
    EXPECT_TRUE(reported);
    EXPECT_EQ(Tutorial().ftueData, FTUEData{});
    Run(&FtueManager::ShowFirstDinoFillFTUE);
    EXPECT_EQ(Heard(), std::vector<std::string>{"OnShowFirstDinoFilledFTUE"});
}

} // namespace
