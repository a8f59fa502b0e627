// The debug panel's model: entries grouped and ordered as shown, fields read on every read,
// buttons pressed, failures contained, and the game's options made once its first scene loaded.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/device/AppVersion.h"
#include "engine/device/DebugPanel.h"
#include "engine/scene/DataPaths.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

// An options container with one member of each kind the panel shows.
class Options
{
public:
    // Public, so a test can change the number behind the panel's back. Reads() returns it without
    // adding to it.
    int reads = 0;
    int presses = 0;
    // Points to a counter outside the object, because it has to be read after the object is gone.
    // Null, the default, means the destruction is not counted.
    int* destroyed = nullptr;

    ~Options()
    {
        if (destroyed)
            ++*destroyed;
    }

    std::string Name() const { return "skarrow"; }
    int Reads() const { return reads; }
    bool Flag() const { return true; }
    float Ratio() const { return 2.5f; }
    // A double on purpose: the panel hands it out as a float value, and shows 5.0 as "5".
    double Whole() const { return 5.0; }
    // Fails on each read, to show that an exception from a getter stays inside the panel.
    int Failing() const { throw std::runtime_error("no value today"); }
    void Press() { ++presses; }
    void Explode() { throw std::runtime_error("boom"); }
    // For entries whose place in the list matters and not their effect.
    void Nothing() {}
};

// A label with its category, as a table row.
struct Shown
{
    std::string category;
    std::string label;
    // Comparing member by member is what lets whole vectors of rows be compared in one check.
    friend bool operator==(const Shown&, const Shown&) = default;
};

// Flattens the panel into rows, keeping the panel's order of categories and of the entries inside
// each. A category without entries would leave no row.
std::vector<Shown> ShownOf(const DebugPanel& panel)
{
    std::vector<Shown> shown;
    for (const DebugCategory& category : panel.Categories())
        for (const DebugEntry* entry : category.entries)
            shown.push_back({category.name, entry->label});
    return shown;
}

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages, so it must
// stay in the namespace of Shown.
void PrintTo(const Shown& shown, std::ostream* out)
{
    *out << shown.category << "/" << shown.label;
}

class DebugPanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The data root is global to the process, so it is saved here and put back in TearDown.
        previousRoot = DataPaths::Root();
        DataPaths::SetRoot(folder.Path());
        // The scene manager has to be added first; the panel's service throws a logic_error
        // without it, as a test further down checks.
        scenes = &engine.AddService<SceneManager>(engine);
        panel = &engine.AddService<DebugPanel>(engine);
    }
    void TearDown() override
    {
        // The maker is static and would outlive this panel. One test's maker captures its locals
        // by reference, so leaving it set would let a later load call into dead variables.
        DebugPanel::SetOptionsMaker(nullptr);
        DataPaths::SetRoot(previousRoot);
    }

    // An empty scene file as build scene 0.
    void WriteEmptyScene()
    {
        std::filesystem::create_directories(folder / "scenes");
        testing_support::WriteFile(folder / "scenes/Empty.json", R"({"name": "Empty", "objects": []})");
        // A build list of one path, so the scene has index 0, the number the tests pass to
        // LoadNow.
        scenes->SetBuildList({"scenes/Empty.json"});
    }

    // Declared before the engine and so destroyed after it: the folder is still there while the
    // engine shuts down.
    testing_support::TempDir folder;
    std::filesystem::path previousRoot;
    Engine engine;
    SceneManager* scenes = nullptr;
    DebugPanel* panel = nullptr;
};

TEST_F(DebugPanelTest, EntriesAreGroupedByCategoryAndOrderedBySortValueWithTheDefaultCategoryLast)
{
    // The registration order is mixed on purpose. Tools comes before About because Tools3 is
    // registered before About1, while Default goes last although Loose1 is the very first entry.
    // Inside Tools the values run -2, 1, 1, 3, and the two entries with 1 keep the order in which
    // they were added. SortedInDefault has a value, so it goes ahead of both Loose entries.
    panel->SetOptions(std::make_unique<Options>())
        .Button("Loose1", &Options::Nothing)
        .Field("Tools3", &Options::Name, {"Tools", 3})
        .Button("About1", &Options::Nothing, {"About", 1})
        .Field("Tools1", &Options::Name, {"Tools", 1})
        .Button("Loose2", &Options::Nothing)
        .Button("About0a", &Options::Nothing, {"About", 0})
        .Button("ToolsNegative", &Options::Nothing, {"Tools", -2})
        .Button("About0b", &Options::Nothing, {"About", 0})
        .Button("SortedInDefault", &Options::Nothing, {"", 7})
        .Button("Tools1Later", &Options::Nothing, {"Tools", 1});

    // Categories by their first entry; in each, sorted entries lowest first (ties in
    // registration order), then the unsorted ones in registration order.
    std::vector<Shown> expected{{"Tools", "ToolsNegative"}, {"Tools", "Tools1"},    {"Tools", "Tools1Later"},
                                {"Tools", "Tools3"},        {"About", "About0a"},   {"About", "About0b"},
                                {"About", "About1"},        {"Default", "SortedInDefault"},
                                {"Default", "Loose1"},      {"Default", "Loose2"}};
    EXPECT_EQ(ShownOf(*panel), expected);

    // The flat list must follow the same order as the grouped one.
    std::vector<const DebugEntry*> flat = panel->Entries();
    // Stops the test on a wrong size, since the loop indexes `expected` by positions of `flat`.
    ASSERT_EQ(flat.size(), expected.size());
    for (size_t i = 0; i < flat.size(); ++i)
        EXPECT_EQ(flat[i]->label, expected[i].label);
    EXPECT_EQ(panel->FindEntry("Tools3")->kind, DebugEntryKind::Field);
    EXPECT_EQ(panel->FindEntry("Loose1")->kind, DebugEntryKind::Button);
    // An entry registered without a category has no sort value at all, which is different from
    // having 0: About0a has 0 and is sorted, Loose1 is not.
    EXPECT_FALSE(panel->FindEntry("Loose1")->sortValue.has_value());
}

TEST_F(DebugPanelTest, FieldsAreReadAtEveryReadAndShownAsTexts)
{
    auto made = std::make_unique<Options>();
    // Taken before the pointer is moved. The move hands over ownership and leaves the object where
    // it is, so the reference stays valid for as long as the panel keeps these options.
    Options& options = *made;
    panel->SetOptions(std::move(made))
        .Field("Name", &Options::Name)
        .Field("Reads", &Options::Reads)
        .Field("Flag", &Options::Flag)
        .Field("Ratio", &Options::Ratio)
        .Field("Whole", &Options::Whole)
        .Button("Press", &Options::Press);

    struct Case
    {
        const char* label;
        // Compared as a value of its own kind before the text is compared, so a flag that came
        // back as the text "True" would not pass.
        DebugValue value;
        const char* text;
    };
    const Case cases[] = {
        {"Name", std::string("skarrow"), "skarrow"}, {"Reads", 0, "0"},    {"Flag", true, "True"},
        {"Ratio", 2.5f, "2.5"},                      {"Whole", 5.0f, "5"},
    };
    for (const Case& c : cases)
    {
        // Adds the label to a failure message; otherwise the five rounds of the loop would look
        // alike.
        SCOPED_TRACE(c.label);
        std::optional<DebugValue> read = panel->ReadField(c.label);
        // An empty result must end the test here, because the next lines dereference it.
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(*read, c.value);
        EXPECT_EQ(DebugValueText(*read), c.text);
    }
    // Checked directly, since the Flag getter never returns false.
    EXPECT_EQ(DebugValueText(false), "False");

    // The number changes after the field was registered and read once. Reading 41 afterwards
    // proves the panel calls the getter again and keeps no earlier value.
    options.reads = 41;
    EXPECT_EQ(panel->ReadField("Reads"), DebugValue(41));
    // A button is not a field, and the other way round; unknown labels are neither.
    EXPECT_FALSE(panel->ReadField("Press").has_value());
    // An unknown label gives an empty result and no exception, the same answer as for a label that
    // belongs to a button.
    EXPECT_FALSE(panel->ReadField("Missing").has_value());
    EXPECT_FALSE(panel->Press("Name"));
    EXPECT_FALSE(panel->Press("Missing"));
    EXPECT_TRUE(panel->Press("Press"));
    // The second way to press takes the entry itself in place of its label. Both reach the same
    // method, hence two presses below.
    EXPECT_TRUE(panel->Press(*panel->FindEntry("Press")));
    EXPECT_EQ(options.presses, 2);
}

TEST_F(DebugPanelTest, AFailingButtonOrFieldIsLoggedAndThePanelCarriesOn)
{
    auto made = std::make_unique<Options>();
    Options& options = *made;
    panel->SetOptions(std::move(made))
        .Field("Failing", &Options::Failing)
        .Button("Explode", &Options::Explode)
        .Button("Press", &Options::Press);

    // Has to exist before the failing calls, so that their messages are caught.
    LogCapture log;
    // A getter that throws gives the same empty result as an unknown label; the log is what tells
    // the two apart.
    EXPECT_FALSE(panel->ReadField("Failing").has_value());
    // True although the method throws: the result says that a button of this label was found and
    // pressed, not that its work succeeded.
    EXPECT_TRUE(panel->Press("Explode"));
    EXPECT_TRUE(panel->Press("Press"));
    EXPECT_EQ(options.presses, 1);
    // Compares the whole list of errors, so each failure must be logged exactly once and the
    // working button must add nothing.
    EXPECT_EQ(log.Texts(LogLevel::Error),
              (std::vector<std::string>{"Debug panel: reading the field 'Failing' failed: no value today",
                                        "Debug panel: the button 'Explode' failed: boom"}));
}

TEST_F(DebugPanelTest, NewOptionsReplaceTheOldOnesAndThePanelOwnsThem)
{
    int destroyed = 0;
    auto first = std::make_unique<Options>();
    // The first container alone gets the counter, so the 1 below can come from no other object.
    first->destroyed = &destroyed;
    panel->SetOptions(std::move(first)).Button("Old", &Options::Nothing);
    uint64_t generation = panel->Generation();
    EXPECT_TRUE(panel->HasOptions());

    panel->SetOptions(std::make_unique<Options>()).Button("New", &Options::Nothing);
    // The replaced options are already destroyed when SetOptions returns, not at some later frame.
    EXPECT_EQ(destroyed, 1);
    // Checks that the number differs and not by how much, so code that compares generations should
    // test for inequality.
    EXPECT_NE(panel->Generation(), generation);
    // The entry "Old" must go together with its options, because it was bound to a method of the
    // object that was just destroyed.
    EXPECT_EQ(ShownOf(*panel), (std::vector<Shown>{{"Default", "New"}}));

    panel->ClearOptions();
    EXPECT_FALSE(panel->HasOptions());
    EXPECT_TRUE(panel->Categories().empty());
}

TEST_F(DebugPanelTest, TheOptionsAreMadeOnceWhenTheEngineHasLoadedItsFirstScene)
{
    int made = 0;
    DebugPanel* madeOn = nullptr;
    // Captures the locals by reference, which works because the maker is cleared in TearDown and
    // no scene is loaded after that.
    DebugPanel::SetOptionsMaker([&](DebugPanel& on) {
        ++made;
        madeOn = &on;
        on.SetOptions(std::make_unique<Options>()).Field("Name", &Options::Name);
    });
    WriteEmptyScene();
    // Setting a maker and preparing a build list must not run it; the load does.
    EXPECT_EQ(made, 0);
    EXPECT_FALSE(panel->HasOptions());

    ASSERT_TRUE(scenes->LoadNow(0));
    EXPECT_EQ(made, 1);
    EXPECT_EQ(madeOn, panel);
    // Find reaches the panel without the engine at hand and must give the one added by the
    // fixture.
    EXPECT_EQ(DebugPanel::Find(), panel);
    EXPECT_EQ(panel->ReadField("Name"), DebugValue(std::string("skarrow")));

    // Loading the same scene again is still a later load, so the maker is not run a second time.
    ASSERT_TRUE(scenes->LoadNow(0));
    EXPECT_EQ(made, 1);
}

TEST_F(DebugPanelTest, AMakerThatThrowsLeavesThePanelEmptyAndTheLoadGoesOn)
{
    DebugPanel::SetOptionsMaker([](DebugPanel& on) {
        // The options are set before the throw on purpose. An empty panel afterwards then proves
        // that half-made options are taken away, and not merely that none were ever set.
        on.SetOptions(std::make_unique<Options>()).Field("Name", &Options::Name);
        throw std::runtime_error("no options here");
    });
    WriteEmptyScene();
    LogCapture log;
    // The exception is caught and logged on the way, so the load still reports success.
    EXPECT_TRUE(scenes->LoadNow(0));
    EXPECT_FALSE(panel->HasOptions());
    EXPECT_TRUE(log.Contains("Debug panel: the options could not be made: no options here"));
}

TEST(DebugPanelService, NeedsTheSceneManager)
{
    Engine engine;
    // The exception must come out of AddService itself, so a wrong set-up shows at the start and
    // not at the first scene load.
    EXPECT_THROW(engine.AddService<DebugPanel>(engine), std::logic_error);
}

TEST(AppVersion, IsTheProjectVersionOfTheBuild)
{
    EXPECT_EQ(AppVersionText(), SKARROW_EXPECTED_VERSION);
    // Without this check an empty version would pass the comparison above whenever the expected
    // text were empty too.
    EXPECT_FALSE(AppVersionText().empty());
}

} // namespace
