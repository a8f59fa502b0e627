// Pay-in spots: growing instalments every 0.1 s, the price label, completion, running out,
// leaving and coming back, other resources, and spots whose resource is not listed.

#include "tests/game/economy/EconomyFixture.h"

#include <cmath>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/TextLabel.h"
#include "game/economy/ResourceManager.h"
#include "game/economy/ResourceSink.h"
#include "game/economy/ResourceViewer.h"

using namespace economy_tests;

namespace {

// A spot with a price label, wired to open a door and count its completions; a particle per
// resource; a player and a stranger whose contacts the tests hand to the spot themselves.
std::string SpotScene(const std::string& resource, int price)
{
    std::string resourceRef = resource.empty() ? "null" : "\"asset:" + resource + "\"";
    return AudioObject() + "," + ManagersObjects + R"(,
        {"name": "Spot", "components": [
            {"type": "engine.BoxCollider", "isTrigger": true, "size": [2, 1, 2]},
            {"type": "Qelvo.ResourceSink", "amountNeededText": "@Spot/Label",
             "consumableResource": {"ResourceData": )" + resourceRef + R"(, "AmountNeeded": )" + std::to_string(price) + R"(},
             "ConsumedAll": [{"target": "@Door", "call": "SetSelfActive", "arg": true},
                             {"target": "@Door/Counter", "call": "Count"}]}],
         "children": [{"name": "Label", "components": [{"type": "engine.TextLabel", "text": "?"}]}]},
        {"name": "Door", "active": false, "children": [{"name": "Counter", "components": [{"type": "Test.CallCounter"}]}]},
        {"name": "Particles", "components": [
            {"type": "Qelvo.ResourceParticleManager", "idWiseParticle": ["@Particles/Money", "@Particles/Gems"]}],
         "children": [{"name": "Money", "components": [{"type": "engine.ParticleSystem"}]},
                      {"name": "Gems", "components": [{"type": "engine.ParticleSystem"}]}]},
        {"name": "Player", "tag": "Player", "position": [100, 0, 0], "components": [{"type": "engine.SphereCollider"}]},
        {"name": "Stranger", "position": [-100, 0, 0], "components": [{"type": "engine.SphereCollider"}]})";
}

class PayInSpot : public EconomyFixture
{
protected:
    void StartSpot(const std::string& resource, int price, int held)
    {
        Start(SpotScene(resource, price));
        Qelvo::ResourceManager& store = Store();
        int paidId = resource == "Economy/Gems" ? 1 : 0;
        store.AddToResource(paidId, held - store.GetRemainingResource(paidId));
        ClearSounds();
        // What each instalment took, and when.
        Qelvo::ResourceData& paid = resource == "Economy/Gems" ? Gems() : Money();
        int last = store.GetRemainingResource(paid.Id);
        subscriptions.push_back(paid.UpdatedAmount.Subscribe([this, &paid, last]() mutable {
            int now = Store().GetRemainingResource(paid.Id);
            taken.push_back(last - now);
            times.push_back(Now() - entered);
            last = now;
        }));
        subscriptions.push_back(store.DroppingResource.Subscribe([this](int id) { events.push_back("Dropping " + std::to_string(id)); }));
        subscriptions.push_back(store.FinishedDroppingResource.Subscribe(
            [this](int id) { events.push_back("Finished " + std::to_string(id)); }));
    }

    Qelvo::ResourceManager& Store() { return Get<Qelvo::ResourceManager>("Economy"); }
    Qelvo::ResourceSink& Spot() { return Get<Qelvo::ResourceSink>("Spot"); }
    std::string Label() { return Get<engine::TextLabel>("Spot/Label").text; }
    int Completions() { return Get<CallCounter>("Door/Counter").count; }
    engine::Collider& PlayerCollider() { return *Object("Player").FindComponent<engine::Collider>(); }

    void Enter()
    {
        entered = Now();
        Spot().OnTriggerEntered(PlayerCollider());
        labels.push_back(Label());
    }
    void Exit() { Spot().OnTriggerExited(PlayerCollider()); }
    // Runs frames, noting each new label text.
    void RunFor(double seconds)
    {
        double end = Now() + seconds;
        while (Now() < end - 1e-9)
        {
            Frames(1);
            if (labels.empty() || Label() != labels.back())
                labels.push_back(Label());
        }
    }

    double entered = 0.0;
    std::vector<int> taken;
    std::vector<double> times;
    std::vector<std::string> labels;   // the first entry is the label right after entry
    std::vector<std::string> events;
    std::vector<engine::Subscription> subscriptions;
};

using Ints = std::vector<int>;
using Texts = std::vector<std::string>;

TEST_F(PayInSpot, ThePriceIsPaidInGrowingInstalmentsEveryTenthOfASecond)
{
    StartSpot("Economy/Money", 10, 100);
    EXPECT_EQ(Label(), "10");   // shown when enabled
    Enter();
    RunFor(1.0);
    EXPECT_EQ(taken, (Ints{1, 2, 3, 4}));
    // The first at entry, then one per 0.1 s (each wait ends on the first frame after it).
    ASSERT_EQ(times.size(), 4u);
    EXPECT_EQ(times[0], 0.0);
    for (size_t i = 1; i < times.size(); ++i)
    {
        EXPECT_GE(times[i] - times[i - 1], 0.1 - 1e-6) << i;
        EXPECT_LE(times[i] - times[i - 1], 0.1 + FrameTime + 1e-6) << i;
    }
    EXPECT_EQ(labels, (Texts{"9", "7", "4", "0"}));
    EXPECT_EQ(Store().GetRemainingResource(0), 90);
    EXPECT_EQ(Completions(), 1);
    EXPECT_TRUE(Object("Door").IsSelfActive());
    EXPECT_EQ(Played("Unlock"), 1);
    EXPECT_EQ(Pitches("Unlock"), (std::vector<float>{1.0f}));   // the unlock sound has no spread
    EXPECT_EQ(Played("Cash"), 4);
    EXPECT_EQ(events, (Texts{"Dropping 0", "Finished 0"}));
    EXPECT_EQ(Spot().consumableResource.AmountNeeded, 0);
}

TEST_F(PayInSpot, InstalmentsAndLabelsByPriceAndAmountHeld)
{
    struct Case
    {
        int price;
        int held;
        Ints taken;
        Texts labels;
        int left;
        int completions;
        Texts events;
    };
    const Case cases[] = {
        // The resource runs out: what was left is taken, and the spot waits.
        {10, 4, {1, 2, 1}, {"9", "7", "6"}, 0, 0, {"Dropping 0", "Finished 0"}},
        // The last instalment is cut down to what the price still needs (2, not 3).
        {5, 100, {1, 2, 2}, {"4", "2", "0"}, 95, 1, {"Dropping 0", "Finished 0"}},
        // Exactly enough: paid in full, nothing left.
        {6, 6, {1, 2, 3}, {"5", "3", "0"}, 0, 1, {"Dropping 0", "Finished 0"}},
        // Nothing held: one try of 1 takes nothing; no dropping starts.
        {10, 0, {0}, {"10"}, 0, 0, {"Finished 0"}},
        // A price of 1.
        {1, 3, {1}, {"0"}, 2, 1, {"Dropping 0", "Finished 0"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("price " + std::to_string(c.price) + ", held " + std::to_string(c.held));
        taken.clear();
        times.clear();
        labels.clear();
        events.clear();
        subscriptions.clear();
        runtime.reset();
        engine::AssetDatabase::Global().Clear();
        StartSpot("Economy/Money", c.price, c.held);
        Enter();
        RunFor(1.0);
        EXPECT_EQ(taken, c.taken);
        EXPECT_EQ(labels, c.labels);
        EXPECT_EQ(Store().GetRemainingResource(0), c.left);
        EXPECT_EQ(Completions(), c.completions);
        EXPECT_EQ(Played("Unlock"), c.completions);
        EXPECT_EQ(Played("Cash"), static_cast<int>(c.taken.size()));
        EXPECT_EQ(events, c.events);
    }
}

TEST_F(PayInSpot, LeavingStopsThePaymentAndComingBackStartsAgainAtOne)
{
    StartSpot("Economy/Money", 10, 100);
    Enter();
    RunFor(0.15);   // two instalments
    Exit();
    EXPECT_EQ(Label(), "7");
    EXPECT_EQ(events, (Texts{"Dropping 0", "Finished 0"}));
    RunFor(1.0);
    EXPECT_EQ(taken, (Ints{1, 2}));
    EXPECT_EQ(Completions(), 0);

    Enter();
    RunFor(1.0);
    EXPECT_EQ(taken, (Ints{1, 2, 1, 2, 3, 1}));   // the last cut down to the 1 still needed
    EXPECT_EQ(Store().GetRemainingResource(0), 90);
    EXPECT_EQ(Label(), "0");
    EXPECT_EQ(Completions(), 1);
    EXPECT_EQ(Played("Unlock"), 1);
}

TEST_F(PayInSpot, OnlyThePlayerPays)
{
    StartSpot("Economy/Money", 10, 100);
    Spot().OnTriggerEntered(*Object("Stranger").FindComponent<engine::Collider>());
    RunFor(0.5);
    Spot().OnTriggerExited(*Object("Stranger").FindComponent<engine::Collider>());
    EXPECT_TRUE(taken.empty());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Label(), "10");
}

TEST_F(PayInSpot, ASpotTakesTheResourceItIsSetTo)
{
    StartSpot("Economy/Gems", 4, 10);
    Store().AddToResource(0, 50);   // money: 100, untouched by the spot
    taken.clear();
    Enter();
    EXPECT_TRUE(Get<engine::ParticleSystem>("Particles/Gems").IsPlaying());
    EXPECT_FALSE(Get<engine::ParticleSystem>("Particles/Money").IsPlaying());
    RunFor(1.0);
    EXPECT_EQ(taken, (Ints{1, 2, 1}));
    EXPECT_EQ(Store().GetRemainingResource(1), 6);
    EXPECT_EQ(Store().GetRemainingResource(0), 100);
    EXPECT_EQ(events, (Texts{"Dropping 1", "Finished 1"}));
    EXPECT_FALSE(Get<engine::ParticleSystem>("Particles/Gems").IsPlaying());
    EXPECT_EQ(Completions(), 1);
}

TEST_F(PayInSpot, ASpotWhoseResourceIsNotListedTakesNothingAndNeverUnlocks)
{
    // Wood is a resource asset, but not in the store's list; the second spot has none at all.
    for (const char* resource : {"Economy/Wood", ""})
    {
        SCOPED_TRACE(resource);
        runtime.reset();
        engine::AssetDatabase::Global().Clear();
        events.clear();
        StartSpot(resource, 3, 0);
        Store().AddToResource(0, 100);
        for (int attempt = 0; attempt < 3; ++attempt)
        {
            Enter();
            RunFor(0.5);
            Exit();
        }
        EXPECT_EQ(Label(), "3");
        EXPECT_EQ(Spot().consumableResource.AmountNeeded, 3);
        EXPECT_EQ(Completions(), 0);
        EXPECT_FALSE(Object("Door").IsSelfActive());
        EXPECT_EQ(Played("Unlock"), 0);
        EXPECT_EQ(Store().GetRemainingResource(0), 100);
    }
}

TEST_F(PayInSpot, EnteringAPaidSpotCompletesItAgain)
{
    StartSpot("Economy/Money", 3, 100);
    Enter();
    RunFor(1.0);
    Exit();
    ASSERT_EQ(Completions(), 1);
    events.clear();
    taken.clear();
    Enter();
    RunFor(0.5);
    EXPECT_TRUE(taken.empty());   // nothing more is taken
    EXPECT_EQ(Completions(), 2);
    EXPECT_EQ(Played("Unlock"), 2);
    EXPECT_EQ(events, (Texts{"Dropping 0", "Finished 0"}));
}

TEST_F(PayInSpot, ParticlesPlayWhileASpotTakesAndStopWhenTheResourceRunsOut)
{
    StartSpot("Economy/Money", 10, 4);
    auto& particles = Get<engine::ParticleSystem>("Particles/Money");
    Enter();
    EXPECT_TRUE(particles.IsPlaying());
    RunFor(1.0);
    EXPECT_FALSE(particles.IsPlaying());
    EXPECT_EQ(particles.EmissionCount(), 1);

    // A stop for particles that are not playing, and ids outside the list, do nothing.
    auto& manager = Get<Qelvo::ResourceParticleManager>("Particles");
    manager.StopParticle(0);
    manager.PlayParticle(5);
    manager.StopParticle(-1);
    EXPECT_FALSE(particles.IsPlaying());
    EXPECT_FALSE(Get<engine::ParticleSystem>("Particles/Gems").IsPlaying());
}

} // namespace
