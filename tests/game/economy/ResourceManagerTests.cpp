// The resource store: first start, signed additions that never go below zero, unlisted ids,
// resources added to the list after a save, unreadable records, saturation, the adder hook.

#include "tests/game/economy/EconomyFixture.h"

#include <climits>

#include "engine/core/Log.h"
#include "engine/inject/InjectionService.h"
#include "engine/ui/Button.h"
#include "game/economy/ResourceManager.h"

using namespace economy_tests;

namespace {

class ResourceStore : public EconomyFixture
{
protected:
    void StartStore() { Start(AudioObject() + "," + ManagersObjects); }
    Qelvo::ResourceManager& Store() { return Get<Qelvo::ResourceManager>("Economy"); }
    // Sets the amount held by way of the store's own operation.
    void Hold(int id, int amount)
    {
        Store().AddToResource(id, -Store().GetRemainingResource(id));
        Store().AddToResource(id, amount);
    }
};

TEST_F(ResourceStore, FirstStartHoldsTheStartingAmountsAndStoresThemAtOnce)
{
    StartStore();
    EXPECT_EQ(Store().GetRemainingResource(0), 50);
    EXPECT_EQ(Store().GetRemainingResource(1), 5);
    EXPECT_EQ(Money().Id, 0);
    EXPECT_EQ(Gems().Id, 1);
    EXPECT_EQ(Stored("ResourceDatabase"), R"({"0":{"Amount":50},"1":{"Amount":5}})");
}

TEST_F(ResourceStore, AdditionsNeverGoBelowZeroAndReportTheShortfall)
{
    struct Case
    {
        int held;
        int add;
        int result;
        int after;
    };
    const Case cases[] = {
        {100, -30, 0, 70},   {100, -130, -30, 0},          {50, -50, 0, 0},
        {0, -1, -1, 0},      {50, 0, 0, 50},               {50, 1000000, 0, 1000050},
        {INT_MAX - 5, 10, 0, INT_MAX},                     // saturates instead of wrapping
        {INT_MAX, INT_MAX, 0, INT_MAX},
        {3, INT_MIN, INT_MIN + 3, 0},
    };
    StartStore();
    int updates = 0;
    engine::Subscription listening = Money().UpdatedAmount.Subscribe([&] { ++updates; });
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.held) + " + " + std::to_string(c.add));
        Hold(0, c.held);
        updates = 0;
        ClearSounds();
        EXPECT_EQ(Store().AddToResource(0, c.add), c.result);
        EXPECT_EQ(Store().GetRemainingResource(0), c.after);
        EXPECT_EQ(updates, 1);   // raised even for 0 and for a shortfall
        EXPECT_EQ(Played("Cash"), 1);
        EXPECT_EQ(Stored("ResourceDatabase"), R"({"0":{"Amount":)" + std::to_string(c.after) + R"(},"1":{"Amount":5}})");
    }
    EXPECT_EQ(Store().GetRemainingResource(1), 5);   // other resources untouched
}

TEST_F(ResourceStore, TheCashSoundPlaysWithItsPitchSpread)
{
    StartStore();
    ClearSounds();
    for (int i = 0; i < 50; ++i)
        Store().AddToResource(0, 1);
    const auto& played = runtime->GetService<engine::AudioService>()->Recorder()->played;
    ASSERT_EQ(played.size(), 50u);
    for (const engine::PlayRecord& record : played)
    {
        EXPECT_TRUE(record.oneShot);
        EXPECT_EQ(record.source, "Audio/Cash");
        EXPECT_GE(record.pitch, 0.8f);
        EXPECT_LE(record.pitch, 1.2f);
    }
}

TEST_F(ResourceStore, AnUnlistedIdChangesNothingAndAPaymentToItIsShortByTheWholeAmount)
{
    StartStore();
    int updates = 0;
    engine::Subscription money = Money().UpdatedAmount.Subscribe([&] { ++updates; });
    engine::Subscription gems = Gems().UpdatedAmount.Subscribe([&] { ++updates; });
    std::string before = Stored("ResourceDatabase");
    ClearSounds();
    engine::LogCapture log;

    EXPECT_EQ(Store().AddToResource(7, 10), 0);
    EXPECT_EQ(Store().AddToResource(-1, 10), 0);
    // Nothing could be taken, so nothing counts as paid.
    EXPECT_EQ(Store().AddToResource(7, -10), -10);
    EXPECT_EQ(Store().AddToResource(2, -1), -1);

    EXPECT_EQ(Store().GetRemainingResource(7), 0);
    EXPECT_EQ(Store().GetRemainingResource(-1), 0);
    EXPECT_EQ(Store().GetRemainingResource(0), 50);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(Stored("ResourceDatabase"), before);
    EXPECT_EQ(Played("Cash"), 4);   // the sound plays for every call
    EXPECT_TRUE(log.Contains("ResourceManager on 'Economy': resource id 7 is not in the resource list; nothing was added"));
}

TEST_F(ResourceStore, StoredRecordsAreLoadedAndResourcesListedSinceStartAtTheirStartingAmount)
{
    // Saved when the list held money and gems; the list now also holds wood.
    Write("assets/Economy/Resources.json", R"({"type": "Qelvo.ResourceDatabase",
        "idWiseResource": ["asset:Economy/Money", "asset:Economy/Gems", "asset:Economy/Wood"]})");
    Preset("ResourceDatabase", R"({"0":{"Amount":80},"1":{"Amount":3}})");
    StartStore();
    EXPECT_EQ(Store().GetRemainingResource(0), 80);
    EXPECT_EQ(Store().GetRemainingResource(1), 3);
    EXPECT_EQ(Store().GetRemainingResource(2), 7);
    Store().AddToResource(2, 1);
    EXPECT_EQ(Stored("ResourceDatabase"), R"({"0":{"Amount":80},"1":{"Amount":3},"2":{"Amount":8}})");
}

TEST_F(ResourceStore, AnUnreadableRecordIsLoggedAndAnsweredWithTheStartingAmounts)
{
    const char* records[] = {
        R"([1, 2, 3])",
        R"({"0": {"Amount": "lots"}, "1": {"Amount": 3}})",
        R"({"0": {"Amount": 12.5}})",
        R"({"0": {"Amount": -5}})",
        R"({"0": {"Amount": 4294967296}})",
        R"({"zero": {"Amount": 1}})",
        R"({"0": {"Count": 1}})",
        R"({"0": 17})",
        R"({"0": {"Amount": 1e30}})",
        R"({"+0": {"Amount": 1}, "1": {"Amount": 3}})",
    };
    for (const char* record : records)
    {
        SCOPED_TRACE(record);
        Preset("ResourceDatabase", record);
        engine::LogCapture log;
        StartStore();
        EXPECT_EQ(Store().GetRemainingResource(0), 50);
        EXPECT_EQ(Store().GetRemainingResource(1), 5);
        bool reported = false;
        for (const std::string& line : log.Texts(engine::LogLevel::Error))
            reported = reported || line.rfind("Save store: record \"ResourceDatabase\" cannot be read", 0) == 0;
        EXPECT_TRUE(reported);
        runtime.reset();
        engine::AssetDatabase::Global().Clear();
    }
}

TEST_F(ResourceStore, AmountsSurviveARestartAndAreSavedAtTeardown)
{
    StartStore();
    Store().AddToResource(0, 25);
    Store().AddToResource(1, -2);
    Restart();
    EXPECT_EQ(Store().GetRemainingResource(0), 75);
    EXPECT_EQ(Store().GetRemainingResource(1), 3);
}

TEST_F(ResourceStore, AResourceAdderPaysOutThroughDesignerEvents)
{
    Start(AudioObject() + "," + ManagersObjects + R"(,
        {"name": "Sale", "components": [
            {"type": "Qelvo.ResourceAdder", "resourceToAdd": "asset:Economy/Money"},
            {"type": "engine.Button", "onClick": [{"target": "@Sale:Qelvo.ResourceAdder", "call": "AddToResource", "arg": 100}]}]},
        {"name": "GemSale", "components": [
            {"type": "Qelvo.ResourceAdder", "resourceToAdd": "asset:Economy/Gems"},
            {"type": "engine.Button", "onClick": [{"target": "@GemSale", "call": "AddToResource", "arg": -2}]}]})");
    Get<engine::Button>("Sale").Click();
    Get<engine::Button>("Sale").Click();
    Get<engine::Button>("GemSale").Click();
    EXPECT_EQ(Store().GetRemainingResource(0), 250);
    EXPECT_EQ(Store().GetRemainingResource(1), 3);
    EXPECT_EQ(Played("Cash"), 3);
}

TEST_F(ResourceStore, TheInstallerBindsTheFirstStoreInTheSceneEvenOnAnInactiveObject)
{
    Start(AudioObject() + R"(,
        {"name": "Hidden", "active": false, "children": [
            {"name": "Store", "components": [{"type": "Qelvo.ResourceManager", "resourceDatabase": "asset:Economy/Resources"}]}]},
        {"name": "Other", "components": [{"type": "Qelvo.ResourceManager", "resourceDatabase": "asset:Economy/Resources"}]},
        {"name": "Sale", "components": [{"type": "Qelvo.ResourceAdder", "resourceToAdd": "asset:Economy/Money"}]})",
          R"(["asset:Installers/AudioManagerInstaller", "asset:Installers/EconomySystemInstaller"])");
    auto* hidden = runtime->ActiveScene()->FindObject("Hidden/Store")->GetComponent<Qelvo::ResourceManager>();
    engine::Container& container = engine::InjectionService::Current().ContainerFor(*runtime->ActiveScene());
    EXPECT_EQ(container.Resolve<Qelvo::ResourceManager>(), hidden);
}

} // namespace
