// The in-memory wallet: gains of about one unit, amounts that never go below zero, the map
// listeners are given, the default resource (an index that names no entry included), logging,
// and the resource asset's fields.

#include "tests/game/template/TemplateFixture.h"

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "game/template/PlayerResource.h"

using namespace template_tests;
using Velloran::Player::PlayerResource;
using Velloran::Player::ResourceAmounts;
using Velloran::Player::ResourceData;

namespace {

// The fields are pasted into the component's JSON after its type. The default lists Gem at index 0
// and Coin at 1 and picks index 1, so Coin is the default resource.
std::string WalletObject(const std::string& fields = R"("possibleResources": ["asset:Wallet/Gem", "asset:Wallet/Coin"], "defaultResourceIndex": 1)")
{
    return R"({"name": "Wallet", "components": [{"type": "Velloran.Player.PlayerResource", )" + fields + "}]}";
}

// Loads one wallet and records its two events, so a test can compare what was reported with what
// is held.
class Wallet : public TemplateFixture
{
protected:
    // Loads a scene with the wallet and records what it reports.
    void StartWallet(const std::string& fields = "")
    {
        // An empty argument selects the default fields of WalletObject.
        ASSERT_TRUE(Start(fields.empty() ? WalletObject() : WalletObject(fields)));
        // The scene refers to the same asset objects, so tests can compare resources by pointer.
        gem = &LoadAsset<ResourceData>("Wallet/Gem");
        coin = &LoadAsset<ResourceData>("Wallet/Coin");
        // Added after the load, so the records start with the test's own calls. Each map is copied
        // and stays as it was when reported.
        Purse().OnResourceUpdated.Add([this](const ResourceAmounts& amounts) { updates.push_back(amounts); });
        Purse().OnGainUnit.Add([this](ResourceData* resource, float amount) { units.emplace_back(resource, amount); });
    }
    PlayerResource& Purse() { return Get<PlayerResource>("Wallet"); }
    // -1 stands for a resource that is not in the map. Held amounts stop at 0, so it can't be
    // mistaken for one.
    float Held(const ResourceData* resource)
    {
        const float* amount = Purse().Resources().Find(resource);
        return amount ? *amount : -1.0f;
    }
    // Whether every amount in every update so far was 0 or more.
    bool AllReportedAmountsAtLeastZero() const
    {
        // The negated comparison also catches NaN, which an "amount < 0" test would let through.
        for (const ResourceAmounts& amounts : updates)
            for (const auto& entry : amounts)
                if (!(entry.second >= 0.0f))
                    return false;
        return true;
    }

    ResourceData* gem = nullptr;
    ResourceData* coin = nullptr;
    std::vector<ResourceAmounts> updates;
    std::vector<std::pair<ResourceData*, float>> units;
};

} // namespace

TEST_F(Wallet, AGainWithinATenthOfOneIsAUnitGain)
{
    StartWallet();
    struct Case
    {
        float gain;
        bool unit;
    };
    // The range is open at both ends: gains of 0.9 and 1.1 are a tenth away and do not count. The
    // sign matters too, as -1 is no unit gain.
    const Case cases[] = {{0.95f, true}, {1.05f, true}, {1.0f, true}, {0.9f, false}, {1.1f, false},
                          {2.0f, false}, {0.5f, false}, {-1.0f, false}};
    float expected = 0.0f;
    for (const Case& c : cases)
    {
        // Cleared for each case, while the held amount carries on from one case to the next.
        units.clear();
        updates.clear();
        Purse().GainResource(gem, c.gain);
        // Follows the wallet's running total: about 0.95, 2, 3, 3.9, 5, 7, 7.5 and, after the loss
        // of 1, 6.5.
        expected = std::max(expected + c.gain, 0.0f);
        ASSERT_EQ(units.size(), c.unit ? 1u : 0u) << c.gain;
        if (c.unit)
        {
            EXPECT_EQ(units[0].first, gem);
            // Listeners are given the total after the gain and not the gain itself: the second
            // case gains 1.05 and reports about 2.
            EXPECT_EQ(units[0].second, expected) << c.gain;
        }
        ASSERT_EQ(updates.size(), 1u) << c.gain;   // every change is reported once
        EXPECT_EQ(Held(gem), expected) << c.gain;
    }
}

TEST_F(Wallet, NoReportedAmountIsEverBelowZero)
{
    StartWallet();
    Purse().GainResource(gem, 2.0f);
    // 2 - 5 would be -3, and the wallet keeps 0. The debt is not remembered: the next gain starts
    // from 0.
    Purse().GainResource(gem, -5.0f);
    EXPECT_EQ(Held(gem), 0.0f);
    Purse().GainResource(gem, 3.0f);
    Purse().ReduceResourceBy(gem, 10.0f);
    EXPECT_EQ(Held(gem), 0.0f);
    // 0 plus NaN is NaN, which fails every ordered comparison, so an ordinary "below zero" test
    // would miss it. The held amount must still be 0.
    Purse().GainResource(gem, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(Held(gem), 0.0f);
    // A resource not held counts as 0 and enters the map.
    Purse().ReduceResourceBy(coin, 4.0f);
    EXPECT_EQ(Held(coin), 0.0f);
    // 2.5 - 1 = 1.5: the 4 taken earlier from nothing leaves no debt.
    Purse().GainResource(coin, 2.5f);
    Purse().ReduceResourceBy(coin, 1.0f);
    EXPECT_EQ(Held(coin), 1.5f);
    // Five changes to gem and three to coin; a change that ends at 0 again is reported too.
    EXPECT_EQ(updates.size(), 8u);
    EXPECT_TRUE(AllReportedAmountsAtLeastZero());
}

TEST_F(Wallet, ReplacingTheMapClampsItAndAnEarlierMapIsAStaleCopy)
{
    StartWallet();
    Purse().GainResource(gem, 4.0f);
    ASSERT_EQ(updates.size(), 1u);
    // A copy of the reported map, checked again after the wallet has moved on.
    const ResourceAmounts kept = updates.back();

    ResourceAmounts replacement;
    // One negative and one NaN amount, both of which must become 0. Coin goes in first, the
    // reverse of the order in possibleResources, so the order check below has something to tell
    // apart.
    replacement[coin] = -3.0f;
    replacement[gem] = std::numeric_limits<float>::quiet_NaN();
    Purse().SetResources(replacement);
    EXPECT_EQ(updates.size(), 1u);   // replacing is not a change listeners hear of
    EXPECT_EQ(Held(coin), 0.0f);
    EXPECT_EQ(Held(gem), 0.0f);
    // Entry order is the order resources entered: the replacement's.
    ASSERT_EQ(Purse().Resources().Count(), 2u);
    EXPECT_EQ(Purse().Resources().begin()->first, coin);
    // Neither the replacement nor the later gain reaches the copy taken earlier.
    EXPECT_EQ(*kept.Find(gem), 4.0f);
    Purse().GainResource(coin, 2.0f);
    ASSERT_EQ(updates.size(), 2u);
    EXPECT_EQ(*updates.back().Find(coin), 2.0f);
    // An update carries the whole map, so gem is in it although only coin changed.
    EXPECT_EQ(*updates.back().Find(gem), 0.0f);
    EXPECT_TRUE(AllReportedAmountsAtLeastZero());
}

TEST_F(Wallet, TheDefaultResourceIsTheListedOneAtTheIndex)
{
    StartWallet();
    EXPECT_EQ(Purse().DefaultResource(), coin);
    // The list keeps the order of the JSON, which is what gives the index its meaning.
    EXPECT_EQ(Purse().PossibleResources(), (std::vector<ResourceData*>{gem, coin}));
    // 1 and then 0.5 make 1.5. The first is a unit gain and the second is not, so one unit event
    // is expected, with the total of 1 at that moment.
    Purse().GainResourceDefault(1.0f);
    Purse().GainResourceDefault(0.5f);
    EXPECT_EQ(Held(coin), 1.5f);
    // Being listed as possible does not put a resource into the map; it has no entry until
    // something changes it.
    EXPECT_EQ(Purse().Resources().Find(gem), nullptr);
    ASSERT_EQ(units.size(), 1u);
    EXPECT_EQ(units[0], std::make_pair(coin, 1.0f));
}

TEST_F(Wallet, AnIndexThatNamesNoEntryGainsNothingAndSaysWhy)
{
    struct Case
    {
        const char* fields;
        const char* error;
    };
    // One past the end, a negative index, an empty list with the index left at 0, and an index in
    // range whose entry is null. The last gets a message of its own, because there the index
    // itself is valid.
    const Case cases[] = {
        {R"("possibleResources": ["asset:Wallet/Gem", "asset:Wallet/Coin"], "defaultResourceIndex": 2)",
         "PlayerResource on 'Wallet' has no default resource: defaultResourceIndex 2 is outside possibleResources "
         "(2 entries); 1 was not gained"},
        {R"("possibleResources": ["asset:Wallet/Gem"], "defaultResourceIndex": -1)",
         "PlayerResource on 'Wallet' has no default resource: defaultResourceIndex -1 is outside possibleResources "
         "(1 entries); 1 was not gained"},
        {R"("possibleResources": [])",
         "PlayerResource on 'Wallet' has no default resource: defaultResourceIndex 0 is outside possibleResources "
         "(0 entries); 1 was not gained"},
        {R"("possibleResources": [null, "asset:Wallet/Coin"], "defaultResourceIndex": 0)",
         "PlayerResource on 'Wallet' has no default resource: possibleResources[0] is empty; 1 was not gained"},
    };
    for (const Case& c : cases)
    {
        updates.clear();
        units.clear();
        // Each case loads its own scene, because the fields are read from the scene's data.
        StartWallet(c.fields);
        EXPECT_EQ(Purse().DefaultResource(), nullptr) << c.fields;
        // Opened after the load, so the comparison covers what the gain itself logs, and asks for
        // exactly one error.
        engine::LogCapture log;
        Purse().GainResourceDefault(1.0f);
        EXPECT_EQ(log.Texts(engine::LogLevel::Error), std::vector<std::string>{c.error}) << c.fields;
        // A refused gain must not leave an entry of 0 behind either.
        EXPECT_EQ(Purse().Resources().Count(), 0u) << c.fields;
        EXPECT_TRUE(updates.empty()) << c.fields;
        EXPECT_TRUE(units.empty()) << c.fields;
    }
}

TEST_F(Wallet, AMissingResourceChangesNothingAndSaysWhy)
{
    StartWallet();
    engine::LogCapture log;
    // This wallet has a valid default resource, so the empty map below also shows that null is not
    // taken to mean the default.
    Purse().GainResource(nullptr, 1.0f);
    Purse().ReduceResourceBy(nullptr, 1.0f);
    // The gain's message repeats the amount and the reduction's does not.
    EXPECT_EQ(log.Texts(engine::LogLevel::Error),
              (std::vector<std::string>{"PlayerResource on 'Wallet': GainResource was given no resource; 1 was not gained",
                                        "PlayerResource on 'Wallet': ReduceResourceBy was given no resource; nothing was taken"}));
    EXPECT_EQ(Purse().Resources().Count(), 0u);
    EXPECT_TRUE(updates.empty());
}

TEST_F(Wallet, LogResourcesWritesEachResourceWithItsAmountInEntryOrder)
{
    StartWallet();
    // Coin enters first although Gem is listed first, so the output has to follow entry order and
    // not possibleResources.
    Purse().GainResource(coin, 2.5f);
    Purse().GainResource(gem, 5.0f);
    // 2.5 - 7 stops at 0. The emptied resource keeps its entry and its place, hence "Coin: 0" on
    // the first line.
    Purse().ReduceResourceBy(coin, 7.0f);
    engine::LogCapture log;
    Purse().LogResources();
    EXPECT_EQ(log.Texts(engine::LogLevel::Info), (std::vector<std::string>{"Coin: 0", "Gem: 5"}));

    // The menu item, as designer tooling reaches it.
    const engine::TypeEntry* entry = engine::TypeRegistry::Global().Find("Velloran.Player.PlayerResource");
    ASSERT_NE(entry, nullptr);
    // Found by method name, which differs from the label shown to designers.
    EXPECT_NE(entry->FindOperation("LogResources"), nullptr);
    EXPECT_STREQ(PlayerResource::LogResourcesLabel, "Log Resource Values");
}

TEST_F(Wallet, TheResourceAssetAndTheCollectibleReadTheirFields)
{
    // The files that Ruby and the pickup refer to are written before the load that reads them.
    Write("templates/RubyPreview.json", R"({"name": "RubyPreview"})");
    Write("templates/RubyPickup.json", R"({"name": "RubyPickup", "components": [{"type": "Velloran.Player.ResourceCollectible"}]})");
    Write("assets/Wallet/GemIcon.json", R"({"type": "engine.Sprite", "image": "ui/gem.png"})");
    Write("assets/Wallet/Ruby.json", R"({"type": "Velloran.Player.ResourceData", "resourceId": 9,
        "unitPreviewSprite": "asset:Wallet/GemIcon", "unitPreviewObject": "template:RubyPreview",
        "unitCollectibleObject": "template:RubyPickup"})");
    ASSERT_TRUE(Start(R"({"name": "Pickup", "components": [{"type": "Velloran.Player.ResourceCollectible", "resource": "asset:Wallet/Ruby"}]})"));
    // The same object that the scene's pickup refers to, which the pointer comparison further down
    // relies on.
    ResourceData& ruby = LoadAsset<ResourceData>("Wallet/Ruby");
    EXPECT_EQ(ruby.resourceId, 9);
    EXPECT_EQ(ruby.unitPreviewSprite, &LoadAsset<engine::Sprite>("Wallet/GemIcon"));
    // Templates are kept as paths, without the "template:" prefix, while the sprite above is a
    // pointer to the loaded asset.
    EXPECT_EQ(ruby.unitPreviewObject.path, "RubyPreview");
    EXPECT_EQ(ruby.unitCollectibleObject.path, "RubyPickup");
    // The JSON gives no name, so this one comes from the file name.
    EXPECT_EQ(ruby.Name(), "Ruby");
    EXPECT_EQ(Get<Velloran::Player::ResourceCollectible>("Pickup").resource, &ruby);
    EXPECT_STREQ(ResourceData::AssetMenu, "Velloran/New ResourceData");
    EXPECT_STREQ(ResourceData::DefaultFileName, "ResourceData");
}
