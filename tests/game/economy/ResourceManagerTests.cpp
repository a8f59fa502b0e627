// The resource store: first start, signed additions that never go below zero, unlisted ids,
// resources added to the list after a save, unreadable records, saturation, the adder hook.

#include "tests/game/economy/EconomyFixture.h"

#include <algorithm>
#include <climits>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/inject/InjectionService.h"
#include "engine/ui/Button.h"
#include "game/economy/ResourceManager.h"

using namespace economy_tests;

namespace {

class ResourceStore : public EconomyFixture
{
protected:
    // Joins the audio object and the manager objects into one scene text. No record is written
    // here, so a test that wants a stored one presets it before this call.
    void StartStore() { Start(AudioObject() + "," + ManagersObjects); }
    Qelvo::ResourceManager& Store() { return Get<Qelvo::ResourceManager>("Economy"); }
    // Sets the amount held by way of the store's own operation.
    void Hold(int id, int amount)
    {
        // Goes through 0 first, so the second call adds to an empty store and cannot saturate on
        // the way. The amount must not be negative, or it would stop at 0. Each use raises the
        // update event twice and plays the sound twice, so tests reset their counters after it.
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
    // No addition has been made yet, so the record can only have been written by the start itself.
    EXPECT_EQ(Stored("ResourceDatabase"), R"({"0":{"Amount":50},"1":{"Amount":5}})");
}

TEST_F(ResourceStore, AdditionsNeverGoBelowZeroAndReportTheShortfall)
{
    struct Case
    {
        int held;
        int add;
        // What the call returns: 0 when all of it was applied, otherwise the part that could not
        // be taken, as a negative number.
        int result;
        int after;
    };
    // With 100 held, adding -130 would give -30: the store keeps 0 and returns -30. The INT_MIN
    // row returns INT_MIN + 3, which still fits an int, whereas negating the amount first would
    // overflow.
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
        // Hold has just raised the event and played the sound itself, so both counts restart here
        // and cover only the call under test.
        updates = 0;
        ClearSounds();
        EXPECT_EQ(Store().AddToResource(0, c.add), c.result);
        EXPECT_EQ(Store().GetRemainingResource(0), c.after);
        EXPECT_EQ(updates, 1);   // raised even for 0 and for a shortfall
        EXPECT_EQ(Played("Cash"), 1);
        // Read straight after the call, so the save has to happen within each addition and not
        // wait for teardown.
        EXPECT_EQ(Stored("ResourceDatabase"), R"({"0":{"Amount":)" + std::to_string(c.after) + R"(},"1":{"Amount":5}})");
    }
    EXPECT_EQ(Store().GetRemainingResource(1), 5);   // other resources untouched
}

// A listener that throws (a shop row whose item has no cost curve) must not cost the save or
// the sound: the amount changed, so the rest of the operation has to happen too.
TEST_F(ResourceStore, AThrowingListenerDoesNotStopTheSaveOrTheSound)
{
    StartStore();
    int before = 0;
    int after = 0;
    engine::Subscription first = Money().UpdatedAmount.Subscribe([&] { ++before; });
    // The second argument names the owner of the listener; the log line expected below identifies
    // the failing listener by it. It is subscribed between two working ones, so both its
    // neighbours show whether the exception stayed confined to it.
    engine::Subscription failing =
        Money().UpdatedAmount.Subscribe([] { throw std::runtime_error("no cost curve"); }, &Store());
    engine::Subscription last = Money().UpdatedAmount.Subscribe([&] { ++after; });
    ClearSounds();
    engine::LogCapture log;

    // A value this addition does not return, so a call that left by an exception would also fail
    // the next check.
    int result = -1;
    EXPECT_NO_THROW(result = Store().AddToResource(0, 25));
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Store().GetRemainingResource(0), 75);
    EXPECT_EQ(Stored("ResourceDatabase"), R"({"0":{"Amount":75},"1":{"Amount":5}})");
    EXPECT_EQ(Played("Cash"), 1);
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(log.Contains("Exception in a listener bound to Qelvo.ResourceManager on 'Economy': no cost curve"));
}

TEST_F(ResourceStore, TheCashSoundPlaysWithItsPitchSpread)
{
    StartStore();
    ClearSounds();
    // A fixed seed makes the 400 draws repeat from run to run, which the narrow bounds at the end
    // rely on.
    engine::Random::Seed(11);
    // Each bound below is a band of 0.01 in a range 0.4 wide. If the draws are even, 400 of them
    // all miss one such band with a chance of about 0.00004.
    for (int i = 0; i < 400; ++i)
        Store().AddToResource(0, 1);
    const auto& played = runtime->GetService<engine::AudioService>()->Recorder()->played;
    // Ends the test on a wrong count, as the extremes mean nothing without the full set of
    // records.
    ASSERT_EQ(played.size(), 400u);
    // Both extremes start outside the expected range on the wrong side, so the first record
    // replaces them.
    float low = 2.0f;
    float high = 0.0f;
    for (const engine::PlayRecord& record : played)
    {
        EXPECT_TRUE(record.oneShot);
        EXPECT_EQ(record.source, "Audio/Cash");
        low = std::min(low, record.pitch);
        high = std::max(high, record.pitch);
    }
    // A spread of 0.2: the draws fill [0.8, 1.2] and stay inside it, so a spread of 0.19 or 0.21
    // shows as well as one of 0.
    EXPECT_GE(low, 0.8f);
    EXPECT_LT(low, 0.81f);
    EXPECT_LE(high, 1.2f);
    EXPECT_GT(high, 1.19f);
}

TEST_F(ResourceStore, AnUnlistedIdChangesNothingAndAPaymentToItIsShortByTheWholeAmount)
{
    StartStore();
    int updates = 0;
    engine::Subscription money = Money().UpdatedAmount.Subscribe([&] { ++updates; });
    engine::Subscription gems = Gems().UpdatedAmount.Subscribe([&] { ++updates; });
    // Taken after the start has stored its amounts, so any later difference comes from the calls
    // below.
    std::string before = Stored("ResourceDatabase");
    ClearSounds();
    engine::LogCapture log;

    // Adding to an unlisted id reports 0 because there is no shortfall to report, even though
    // nothing was stored.
    EXPECT_EQ(Store().AddToResource(7, 10), 0);
    EXPECT_EQ(Store().AddToResource(-1, 10), 0);
    // Nothing could be taken, so nothing counts as paid.
    EXPECT_EQ(Store().AddToResource(7, -10), -10);
    // Id 2 is the first one past the list of two, and -1 above is the one just before it, so both
    // edges are covered.
    EXPECT_EQ(Store().AddToResource(2, -1), -1);

    // Reading an unlisted id gives 0 and raises no error.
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
    // Has to be in place before the start, which is when the record is loaded. It has no entry for
    // id 2, so wood falls back to its starting amount of 7.
    Preset("ResourceDatabase", R"({"0":{"Amount":80},"1":{"Amount":3}})");
    StartStore();
    EXPECT_EQ(Store().GetRemainingResource(0), 80);
    EXPECT_EQ(Store().GetRemainingResource(1), 3);
    EXPECT_EQ(Store().GetRemainingResource(2), 7);
    Store().AddToResource(2, 1);
    // The first save after the start adds the new id to the record: 7 + 1 = 8, beside the loaded
    // amounts.
    EXPECT_EQ(Stored("ResourceDatabase"), R"({"0":{"Amount":80},"1":{"Amount":3},"2":{"Amount":8}})");
}

TEST_F(ResourceStore, AnUnreadableRecordIsLoggedAndAnsweredWithTheStartingAmounts)
{
    // One bad entry rejects the whole record: the second one has a valid 3 for id 1, yet 5 is
    // expected. 4294967296 is 2 to the power 32, which would wrap to 0 in a 32-bit int and pass
    // for a real amount. A lenient number parser would read "+0" as id 0.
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
        // Capturing begins before the start because the record is read, and the error logged,
        // during it.
        engine::LogCapture log;
        StartStore();
        EXPECT_EQ(Store().GetRemainingResource(0), 50);
        EXPECT_EQ(Store().GetRemainingResource(1), 5);
        bool reported = false;
        // Searching from position 0 only makes this a test for the beginning of the line; whatever
        // follows the prefix is left open.
        for (const std::string& line : log.Texts(engine::LogLevel::Error))
            reported = reported || line.rfind("Save store: record \"ResourceDatabase\" cannot be read", 0) == 0;
        EXPECT_TRUE(reported);
        // The runtime goes before the assets its scene refers to. It also has to be gone before
        // the next pass presets its record, so that a save at teardown cannot replace that one.
        runtime.reset();
        // The asset database is global and outlives the runtime; clearing it makes the next pass
        // load the resources afresh.
        engine::AssetDatabase::Global().Clear();
    }
}

TEST_F(ResourceStore, AmountsSurviveARestartAndAreSavedAtTeardown)
{
    StartStore();
    Store().AddToResource(0, 25);
    Store().AddToResource(1, -2);
    // Nothing was preset, so 75 (50 + 25) and 3 (5 - 2) can only come from what the first run
    // stored.
    Restart();
    EXPECT_EQ(Store().GetRemainingResource(0), 75);
    EXPECT_EQ(Store().GetRemainingResource(1), 3);
}

TEST_F(ResourceStore, AResourceAdderPaysOutThroughDesignerEvents)
{
    // The two buttons name their target differently, one by object and component, the other by
    // object alone, and both must reach the adder. The event supplies the amount and the adder the
    // resource.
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
    // Two clicks of 100 on top of the starting 50.
    EXPECT_EQ(Store().GetRemainingResource(0), 250);
    EXPECT_EQ(Store().GetRemainingResource(1), 3);
    EXPECT_EQ(Played("Cash"), 3);
}

TEST_F(ResourceStore, TheInstallerBindsTheFirstStoreInTheSceneEvenOnAnInactiveObject)
{
    // Two stores compete: the first sits under an inactive parent, the second is active. A search
    // that skipped inactive objects would bind the second.
    Start(AudioObject() + R"(,
        {"name": "Hidden", "active": false, "children": [
            {"name": "Store", "components": [{"type": "Qelvo.ResourceManager", "resourceDatabase": "asset:Economy/Resources"}]}]},
        {"name": "Other", "components": [{"type": "Qelvo.ResourceManager", "resourceDatabase": "asset:Economy/Resources"}]},
        {"name": "Sale", "components": [{"type": "Qelvo.ResourceAdder", "resourceToAdd": "asset:Economy/Money"}]})",
          R"(["asset:Installers/AudioManagerInstaller", "asset:Installers/EconomySystemInstaller"])");
    auto* hidden = runtime->ActiveScene()->FindObject("Hidden/Store")->FindComponent<Qelvo::ResourceManager>();
    engine::Container& container = engine::InjectionService::Current().ContainerFor(*runtime->ActiveScene());
    // Compares addresses, so an equal but different store does not pass.
    EXPECT_EQ(container.Resolve<Qelvo::ResourceManager>(), hidden);
}

} // namespace
