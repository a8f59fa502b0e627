// Skeleton pedestals in a scene run by the game runtime: a sink stand-in raises its received-item
// event, wired in the scene file to the pedestal's RevealBone, for each delivered piece; the
// pedestal's CompletedAssembly is wired to fill the sink and to a call counter. The bone count
// goes through the save store and a restart of the runtime.

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/scene/AssetDatabase.h"
#include "game/gameplay/SkeletonAssembler.h"
#include "tests/game/gameplay/CarryEffectsFixture.h"

using carry_effects_tests::CarryEffectsFixture;
using Velloran::SkeletonAssembler;

namespace {

// Stands in for the carry system's sink: Deliver() is one piece handed over.
class SinkStandIn final : public engine::Component, public Velloran::IPedestalSink
{
public:
    // While true, Deliver() drops the piece. The pedestal sets it through the interface, and the
    // scene file's CompletedAssembly wiring sets it by the operation's name.
    bool IsAtMaximumCapacity = false;
    engine::DesignerEvent ReceivedCarriableObject;
    std::vector<engine::Vector3> receivePositions;   // every SetObjectReceivePosition, in order

    // A full sink ignores the piece, as does one whose event has nothing wired to it. The event
    // runs before this returns, so a test can look at the bones straight after the call.
    void Deliver()
    {
        if (!IsAtMaximumCapacity && ReceivedCarriableObject.HasCalls())
            ReceivedCarriableObject.Invoke();
    }
    // Only records the point, so tests can check both where the pedestal moved it and how often.
    void SetObjectReceivePosition(engine::Vector3 worldPosition) override { receivePositions.push_back(worldPosition); }
    void SetLimitReached(bool value) override { IsAtMaximumCapacity = value; }

    static void Describe(engine::TypeBuilder<SinkStandIn>& type)
    {
        // These names are the ones the scene text uses. A field or operation missing here could
        // not be wired from PedestalObject's JSON.
        type.Field("IsAtMaximumCapacity", &SinkStandIn::IsAtMaximumCapacity)
            .Field("ReceivedCarriableObject", &SinkStandIn::ReceivedCarriableObject)
            .Operation("SetLimitReached", &SinkStandIn::SetLimitReached);
    }
};

// Counts how often CompletedAssembly was raised. A restart creates a new component, so its count
// covers one run only.
class CallCounter final : public engine::Component
{
public:
    int count = 0;
    void Count() { ++count; }
    static void Describe(engine::TypeBuilder<CallCounter>& type) { type.Operation("Count", &CallCounter::Count); }
};

// A pedestal object named `name` with `boneCount` bones one unit apart along x, under `parent`
// ("" for a root). `extra` adds designer fields (",\"saveDataKey\": \"Rex\"").
std::string PedestalObject(const std::string& name, int boneCount, const std::string& extra, const std::string& parent = "")
{
    // References in the scene text are written from the root, so a pedestal under a parent needs
    // the parent's path in front of its own in each of them.
    const std::string path = parent.empty() ? name : parent + "/" + name;
    std::string bones;
    std::string list;
    for (int i = 0; i < boneCount; ++i)
    {
        const std::string bone = "B" + std::to_string(i);
        // The comma goes before every bone but the first, which keeps the list valid for any
        // count. Bone i sits at local (i, 1, 0) and starts in the hollow material.
        bones += std::string(i ? "," : "") + R"({"name": ")" + bone + R"(", "position": [)" + std::to_string(i) +
                 R"(, 1, 0], "components": [{"type": "engine.ShapeRenderer", "material": "asset:Materials/Hollow"}]})";
        // The order of this list is the order of revealing, so bone B0 appears first.
        list += std::string(i ? "," : "") + "\"@" + path + "/Bones/" + bone + "\"";
    }
    // `extra` is pasted right after the bones array and must therefore begin with a comma. On
    // completion the sink is filled first and the counter is raised second.
    return R"({"name": ")" + name + R"(", "position": [10, 0, 5], "components": [{"type": "Velloran.SkeletonAssembler",
        "carriableObjectSink": "@)" + path + R"(/Sink:SkeletonTest.Sink",
        "hollowMaterial": "asset:Materials/Hollow", "boneMaterial": "asset:Materials/Bone",
        "bones": [)" + list + "]" + extra + R"(,
        "CompletedAssembly": [{"target": "@)" + path + R"(/Sink:SkeletonTest.Sink", "call": "SetLimitReached", "arg": true},
                              {"target": "@)" + path + R"(/Completed:SkeletonTest.CallCounter", "call": "Count"}]}],
      "children": [
        {"name": "Sink", "components": [{"type": "SkeletonTest.Sink", "ReceivedCarriableObject": [
            {"target": "@)" + path + R"(:Velloran.SkeletonAssembler", "call": "RevealBone"}]}]},
        {"name": "Completed", "components": [{"type": "SkeletonTest.CallCounter"}]},
        {"name": "Bones", "children": [)" + bones + "]}]}";
}

// Registers the two test components, writes the two materials and reaches the parts of a pedestal
// by its path, which defaults to a single root object named Pedestal.
class SkeletonPedestal : public CarryEffectsFixture
{
protected:
    void SetUp() override
    {
        CarryEffectsFixture::SetUp();
        // Both types must be registered before a scene that names them is started.
        engine::TypeRegistry::Global().Component<SinkStandIn>("SkeletonTest.Sink");
        engine::TypeRegistry::Global().Component<CallCounter>("SkeletonTest.CallCounter");
        Write("assets/Materials/Hollow.json", R"({"type": "engine.Material", "color": [0.5, 0.8, 1, 0.4]})");
        Write("assets/Materials/Bone.json", R"({"type": "engine.Material", "color": [0.9, 0.85, 0.7, 1]})");
    }

    SkeletonAssembler& Pedestal(const std::string& path = "Pedestal") { return Get<SkeletonAssembler>(path); }
    SinkStandIn& Sink(const std::string& path = "Pedestal") { return Get<SinkStandIn>(path + "/Sink"); }
    int Completions(const std::string& path = "Pedestal") { return Get<CallCounter>(path + "/Completed").count; }
    engine::ShapeRenderer& Bone(int index, const std::string& path = "Pedestal")
    {
        return Get<engine::ShapeRenderer>(path + "/Bones/B" + std::to_string(index));
    }
    // The material is asked for on each call and not kept, so no pointer outlives a restart.
    // Looks() compares pointers and relies on the database handing out the same object that the
    // renderers show.
    engine::Material* BoneMaterial() { return engine::AssetDatabase::Global().Load<engine::Material>("Materials/Bone"); }
    engine::Material* HollowMaterial() { return engine::AssetDatabase::Global().Load<engine::Material>("Materials/Hollow"); }

    // 'B' for a bone in the bone material, 'h' for one in the hollow material, '?' otherwise.
    std::string Looks(int boneCount, const std::string& path = "Pedestal")
    {
        std::string looks;
        for (int i = 0; i < boneCount; ++i)
        {
            // Reads what the renderer actually shows, so the string reflects the visible result
            // and not the pedestal's own count.
            const engine::Material* shown = Bone(i, path).ShownMaterial();
            looks += shown == BoneMaterial() ? 'B' : (shown == HollowMaterial() ? 'h' : '?');
        }
        return looks;
    }
};

TEST_F(SkeletonPedestal, TenDeliveriesRevealTheBonesOneByOneCompleteOnceAndTheCountIsStoredASecondAfterTheLast)
{
    Start(PedestalObject("Pedestal", 10, R"(, "saveDataKey": "Rex")"));
    EXPECT_EQ(Looks(10), "hhhhhhhhhh");
    EXPECT_FALSE(Pedestal().IsComplete());
    EXPECT_FALSE(Sink().IsAtMaximumCapacity);
    EXPECT_FALSE(engine::SaveStore::HasKey("Rex"));   // a missing record is not written at creation

    // Deliveries 0.16 s apart, as the carrier hands pieces over.
    double lastDelivery = 0.0;
    // The ten deliveries span 9 * 0.16 = 1.44 s. A save timed from the first one would have
    // written the key before the check below that it is still missing.
    for (int i = 0; i < 10; ++i)
    {
        Sink().Deliver();
        lastDelivery = Now();
        // After delivery i, the first i + 1 bones are shown: for i = 3, four B and six h.
        EXPECT_EQ(Looks(10), std::string(static_cast<size_t>(i + 1), 'B') + std::string(static_cast<size_t>(9 - i), 'h'));
        ASSERT_EQ(Sink().receivePositions.size(), static_cast<size_t>(i + 1));
        // The receive point moves to the bone that was just revealed, not to the next one to come.
        EXPECT_EQ(Sink().receivePositions.back(), Bone(i).GetTransform().Position()) << "delivery " << i;
        EXPECT_EQ(Completions(), i == 9 ? 1 : 0) << "delivery " << i;
        EXPECT_EQ(Pedestal().IsComplete(), i == 9);
        // Eight frames of 0.02 s make the 0.16 s between deliveries. The time was taken before
        // them, so it marks the delivery itself.
        Frames(8);
    }
    // The pedestal at (10, 0, 5) plus the last bone's (9, 1, 0).
    EXPECT_EQ(Sink().receivePositions.back(), (engine::Vector3{19, 1, 5}));
    EXPECT_TRUE(Sink().IsAtMaximumCapacity);   // by the scene's wiring of CompletedAssembly

    // A complete skeleton changes nothing, even when its sink is opened again.
    Sink().SetLimitReached(false);
    // The sink is open, so the event does reach RevealBone; the pedestal itself has to refuse. The
    // direct call takes the sink out of the path altogether.
    Sink().Deliver();
    Pedestal().RevealBone();
    EXPECT_EQ(Completions(), 1);
    EXPECT_EQ(Pedestal().CurrentBone(), 10);
    EXPECT_EQ(Sink().receivePositions.size(), 10u);

    // The burst of deliveries saves once, a second after its last reveal.
    RunUntil(lastDelivery, 0.9);
    EXPECT_FALSE(engine::SaveStore::HasKey("Rex"));
    RunUntil(lastDelivery, 1.05);
    EXPECT_EQ(Stored("Rex"), "10");

    // The new pedestal has only the stored 10 to go by. It shows the bones and closes the sink
    // itself, but raises no event, so rewards wired to completion are not given again.
    Restart();
    EXPECT_EQ(Looks(10), "BBBBBBBBBB");
    EXPECT_TRUE(Pedestal().IsComplete());
    EXPECT_TRUE(Sink().IsAtMaximumCapacity);   // set by the pedestal at start
    EXPECT_EQ(Completions(), 0);               // not raised at start
    EXPECT_TRUE(Sink().receivePositions.empty());
}

TEST_F(SkeletonPedestal, ThreeQuickDeliveriesSaveOnceASecondAfterTheThird)
{
    Start(PedestalObject("Pedestal", 10, R"(, "saveDataKey": "Rex")"));
    Sink().Deliver();
    const double first = Now();
    // The deliveries fall at 0, 0.15 and 0.30 s. Saves timed from the first two would come at 1.0
    // and 1.15 s, both before the check at 1.25 s.
    RunUntil(first, 0.15);
    Sink().Deliver();
    RunUntil(first, 0.30);
    Sink().Deliver();
    const double third = Now();
    // A save a second after the first or second delivery would show by now.
    RunUntil(third, 0.95);
    EXPECT_FALSE(engine::SaveStore::HasKey("Rex"));
    RunUntil(third, 1.05);
    EXPECT_EQ(Stored("Rex"), "3");
}

TEST_F(SkeletonPedestal, ARestartWithFourOfTenStoredShowsThoseAndTheNextDeliveryRevealsTheFifth)
{
    // The record must be in the store before the start, when the pedestal reads it.
    Preset("Rex", "4");
    Start(PedestalObject("Pedestal", 10, R"(, "saveDataKey": "Rex")"));
    EXPECT_EQ(Looks(10), "BBBBhhhhhh");
    EXPECT_FALSE(Pedestal().IsComplete());
    EXPECT_FALSE(Sink().IsAtMaximumCapacity);
    EXPECT_TRUE(Sink().receivePositions.empty());   // the receive point starts at the sink's origin

    Sink().Deliver();
    EXPECT_EQ(Looks(10), "BBBBBhhhhh");
    ASSERT_EQ(Sink().receivePositions.size(), 1u);
    // Index 4 is the fifth bone: the stored count is also the index of the next one to reveal.
    EXPECT_EQ(Sink().receivePositions[0], Bone(4).GetTransform().Position());
    EXPECT_EQ(Completions(), 0);
}

TEST_F(SkeletonPedestal, ResetSkeletonMakesEveryBoneHollowAndStoresZeroAtOnceLeavingTheSinkFull)
{
    Preset("Rex", "10");
    Start(PedestalObject("Pedestal", 10, R"(, "saveDataKey": "Rex")"));
    ASSERT_TRUE(Pedestal().IsComplete());

    // Unlike a reveal, which waits a second before saving, a reset writes its zero within the
    // call.
    Pedestal().ResetSkeleton();
    EXPECT_EQ(Looks(10), "hhhhhhhhhh");
    EXPECT_FALSE(Pedestal().IsComplete());
    EXPECT_EQ(Stored("Rex"), "0");            // before any frame
    EXPECT_TRUE(Sink().IsAtMaximumCapacity);  // until the scene's wiring opens it

    // Opened again, the skeleton fills up anew and completes a second time.
    Sink().SetLimitReached(false);
    // No frame runs between these deliveries, and each one still counts.
    for (int i = 0; i < 10; ++i)
        Sink().Deliver();
    EXPECT_EQ(Looks(10), "BBBBBBBBBB");
    // The counter stood at 0 before this, because starting with a complete skeleton raises
    // nothing.
    EXPECT_EQ(Completions(), 1);
    EXPECT_TRUE(Sink().IsAtMaximumCapacity);
}

// The count goes 3, 6, 9 while the bones end at 7, so the last step is cut to the one bone left.
// The receive point takes the first bone of each group: index 3 for the second delivery, 6 for the
// third.
TEST_F(SkeletonPedestal, ThreeBonesPerDeliveryOfSevenRevealThreeThreeAndTheLastAlone)
{
    Start(PedestalObject("Pedestal", 7, R"(, "saveDataKey": "Rex", "revealCountPerCall": 3)"));
    Sink().Deliver();
    EXPECT_EQ(Looks(7), "BBBhhhh");
    Sink().Deliver();
    EXPECT_EQ(Looks(7), "BBBBBBh");
    EXPECT_EQ(Sink().receivePositions.back(), Bone(3).GetTransform().Position());
    EXPECT_EQ(Completions(), 0);
    Sink().Deliver();
    EXPECT_EQ(Looks(7), "BBBBBBB");
    EXPECT_EQ(Sink().receivePositions.back(), Bone(6).GetTransform().Position());
    EXPECT_EQ(Completions(), 1);
    // The count is not cut back to the number of bones, so completeness has to mean at least that
    // many, not exactly that many.
    EXPECT_EQ(Pedestal().CurrentBone(), 9);
    // 55 frames of 0.02 s are 1.1 s, just past the delay before saving.
    Frames(55);
    EXPECT_EQ(Stored("Rex"), "9");

    Restart();
    // A stored 9 for seven bones must load as a complete skeleton without reading past the list.
    EXPECT_EQ(Looks(7), "BBBBBBB");
    EXPECT_TRUE(Pedestal().IsComplete());
    EXPECT_TRUE(Sink().IsAtMaximumCapacity);
}

// A stored record that is not a count of bones starts the skeleton safely.
TEST_F(SkeletonPedestal, AStoredCountThatIsNegativeOrNotAWholeNumberStartsFromZero)
{
    struct Case
    {
        const char* stored;
        const char* looksAtStart;
        const char* looksAfterADelivery;
        engine::LogLevel level;   // of the line naming the record; Info: none expected
    };
    // A negative whole number gives a warning, and a value that is no whole number an error; both
    // start from zero. 99999999999 is too large for 32 bits but counts as complete, so the
    // delivery changes nothing. The plain 2 is the ordinary case.
    const Case cases[] = {
        {"-3", "hhhh", "Bhhh", engine::LogLevel::Warning},
        {"-2147483648", "hhhh", "Bhhh", engine::LogLevel::Warning},
        {"\"four\"", "hhhh", "Bhhh", engine::LogLevel::Error},
        {"2.5", "hhhh", "Bhhh", engine::LogLevel::Error},
        {"99999999999", "BBBB", "BBBB", engine::LogLevel::Info},
        {"2", "BBhh", "BBBh", engine::LogLevel::Info},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.stored);
        Preset("Rex", test.stored);
        // Opened after the preset and before the start, so it holds what this case's pedestal
        // reports.
        engine::LogCapture log;
        Start(PedestalObject("Pedestal", 4, R"(, "saveDataKey": "Rex")"));
        EXPECT_EQ(Looks(4), test.looksAtStart);
        EXPECT_GE(Pedestal().CurrentBone(), 0);
        Sink().Deliver();
        EXPECT_EQ(Looks(4), test.looksAfterADelivery);
        // Warnings and errors are pooled so that the check below allows one line in total; the
        // next check then makes sure that line has the expected level.
        std::vector<std::string> lines = log.Texts(engine::LogLevel::Warning);
        for (const std::string& line : log.Texts(engine::LogLevel::Error))
            lines.push_back(line);
        if (test.level == engine::LogLevel::Info)
            EXPECT_TRUE(lines.empty());
        else
        {
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(log.Texts(test.level).size(), 1u);
            EXPECT_NE(lines[0].find("'Pedestal'"), std::string::npos) << lines[0];
            EXPECT_NE(lines[0].find("'Rex'"), std::string::npos) << lines[0];
        }
        // The pedestal of this case must be gone before the next case presets the same key.
        runtime.reset();
    }
}

TEST_F(SkeletonPedestal, ARevealCountBelowOneRevealsOneBonePerDeliveryAndCompletes)
{
    // Taken as it stands, a step of 0 would never finish and a negative one would count backwards.
    // Both are treated as 1, with one warning.
    for (int count : {0, -2})
    {
        SCOPED_TRACE(count);
        engine::LogCapture log;
        Start(PedestalObject("Pedestal", 4, R"(, "saveDataKey": "Rex", "revealCountPerCall": )" + std::to_string(count)));
        EXPECT_EQ(log.Texts(engine::LogLevel::Warning).size(), 1u);
        const char* expected[] = {"Bhhh", "BBhh", "BBBh", "BBBB"};
        for (const char* looks : expected)
        {
            Sink().Deliver();
            EXPECT_EQ(Looks(4), looks);
        }
        EXPECT_TRUE(Pedestal().IsComplete());
        EXPECT_EQ(Completions(), 1);
        EXPECT_EQ(Sink().receivePositions.back(), Bone(3).GetTransform().Position());
        runtime.reset();
        // Comes after the runtime has ended; a record left in the store would start the next round
        // with bones already shown.
        engine::SaveStore::Delete("Rex");
    }
}

TEST_F(SkeletonPedestal, PedestalsWithoutAKeyEachKeepTheirOwnCount)
{
    Start(R"({"name": "Museum", "children": [)" + PedestalObject("Raptor", 6, "", "Museum") + "," +
          PedestalObject("Rex", 6, "", "Museum") + "]}");
    // Without a designer's key, the key is built from the type, the scene's name and the object's
    // path. Renaming or moving a pedestal therefore changes where its count is kept.
    EXPECT_EQ(Pedestal("Museum/Raptor").StoreKey(), "SkeletonAssembler:Test/Museum/Raptor");
    EXPECT_EQ(Pedestal("Museum/Rex").StoreKey(), "SkeletonAssembler:Test/Museum/Rex");
    // The two counts differ, so a shared or swapped record would show.
    for (int i = 0; i < 2; ++i)
        Sink("Museum/Raptor").Deliver();
    for (int i = 0; i < 5; ++i)
        Sink("Museum/Rex").Deliver();

    // A reload in the same run frees the keys at teardown, so the new pedestals take them again.
    {
        engine::LogCapture log;
        // No frames are run here after the last delivery, yet both counts must survive the reload:
        // a pedestal that is torn down cannot leave its save to the one-second wait.
        ReloadScene();
        // A key still held by the old pedestal would be reported as an error, as in the next test.
        EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
        EXPECT_EQ(Looks(6, "Museum/Raptor"), "BBhhhh");
        EXPECT_EQ(Looks(6, "Museum/Rex"), "BBBBBh");
    }

    Restart();
    EXPECT_EQ(Looks(6, "Museum/Raptor"), "BBhhhh");
    EXPECT_EQ(Looks(6, "Museum/Rex"), "BBBBBh");
    EXPECT_EQ(Stored("SkeletonAssembler:Test/Museum/Raptor"), "2");
    EXPECT_EQ(Stored("SkeletonAssembler:Test/Museum/Rex"), "5");
}

TEST_F(SkeletonPedestal, ASecondPedestalGivenATakenKeyIsReportedAndLeavesTheFirstOnesCountAlone)
{
    Preset("Dino", "4");
    engine::LogCapture log;
    // First comes earlier in the scene and takes the key. Second ends up with an empty key, so it
    // neither reads the stored 4 nor writes its own count.
    Start(PedestalObject("First", 6, R"(, "saveDataKey": "Dino")") + "," +
          PedestalObject("Second", 6, R"(, "saveDataKey": "Dino")"));
    EXPECT_EQ(log.Texts(engine::LogLevel::Error),
              std::vector<std::string>{"SkeletonAssembler 'Second': save key 'Dino' is already used by 'First'; "
                                       "this pedestal's bone count is not stored"});
    EXPECT_EQ(Looks(6, "First"), "BBBBhh");
    EXPECT_EQ(Looks(6, "Second"), "hhhhhh");
    EXPECT_EQ(Pedestal("Second").StoreKey(), "");

    Sink("Second").Deliver();
    EXPECT_EQ(Looks(6, "Second"), "Bhhhhh");
    // 60 frames are 1.2 s, enough for a delayed save to have shown up.
    Frames(60);
    EXPECT_EQ(Stored("Dino"), "4");

    Restart();
    // The restart tears Second down with a count of 1, and that must not reach the record either.
    EXPECT_EQ(Stored("Dino"), "4");
    EXPECT_EQ(Looks(6, "First"), "BBBBhh");
}

} // namespace
