/*
 * Writes small JSON files into a temporary data folder, loads them as scenes, templates and
 * assets, and checks both the live objects and the error lines. The first tests follow good data
 * from its text through reference lookup and creation hooks to an invoked designer event. The two
 * table-driven tests keep a good scene running from build index 0 while a bad one at index 1 is
 * refused. Files must be written before the call that reads them, and the shared hook journal must
 * be cleared before a check that concerns just the next load.
 */
#include "tests/engine/scene/SceneFixture.h"

#include "engine/core/Log.h"

using namespace engine;
using namespace scene_tests;

namespace {

// Shop comes first but refers to Counter, which is listed after it, so references can be resolved
// only once the later objects exist. A reference is "@" plus the path from a root object, and an
// optional ":Type" picks a component on that object. The second entry of "tunings" is empty on
// purpose: it must still yield an element. The last object is an instance of the Crate template
// that overrides its name and position.
const char* fullScene = R"({
  "name": "Full",
  "objects": [
    { "name": "Shop", "tag": "Shop", "layer": 3, "position": [1, 2, 3], "rotation": [0, 90, 0],
      "components": [ { "type": "Test.Probe",
        "flag": true, "count": 12, "speed": 2, "label": "hello", "mood": "Angry",
        "offset": [4, 5, 6], "tint": "#FF000080", "numbers": [1, 2, 3],
        "tuning": { "level": 4 }, "tunings": [ { "factor": 2.5 }, {} ],
        "target": "@Shop/Door", "partner": "@Counter:Test.Probe", "settings": "asset:Config/Settings",
        "prefab": "template:Crate",
        "Fired": [ { "target": "@Counter", "call": "Add", "arg": 5 },
                   { "target": "@Shop/Door", "call": "SetSelfActive", "arg": false },
                   { "target": "@Counter:Test.Probe", "call": "Hit" } ] } ],
      "children": [ { "name": "Door" } ] },
    { "name": "Counter", "components": [ { "type": "Test.Probe" } ] },
    { "template": "Crate", "name": "CrateInScene", "position": [9, 0, 0] }
  ]
})";

// Paths in a template start at the template's own root: "@Lid" is the root's child, and
// "@:Test.Probe", with an empty path, is the Probe on the root itself. The lid is inactive so that
// a test can see this state carried into a copy.
const char* crateTemplate = R"({
  "name": "Crate",
  "components": [ { "type": "Test.Probe", "target": "@Lid", "partner": "@:Test.Probe" } ],
  "children": [ { "name": "Lid", "active": false } ]
})";

} // namespace

// Each value in the scene text differs from the default in Probe, apart from the omitted tuning
// factor, so a field that was silently skipped shows up as a failed check.
TEST_F(SceneFixture, ReadsEveryFieldKindAndResolvesReferences)
{
    Write("scenes/Full.json", fullScene);
    Write("templates/Crate.json", crateTemplate);
    Write("assets/Config/Settings.json", R"({ "type": "Test.Settings", "volume": 9 })");
    Build({"scenes/Full.json"});

    // The loads and lookups that later lines dereference are guarded with ASSERT, which ends the
    // test at once; EXPECT would go on and use a null pointer.
    ASSERT_TRUE(manager->LoadNow(0));
    Scene* scene = manager->ActiveScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->GetName(), "Full");

    SceneObject* shop = scene->FindObject("Shop");
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->GetTag(), "Shop");
    EXPECT_EQ(shop->GetLayer(), 3);
    EXPECT_NEAR(shop->GetTransform().Angles().y, 90, 1e-3);
    Probe* probe = shop->FindComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_TRUE(probe->flag);
    EXPECT_EQ(probe->count, 12);
    // The file holds 2 without a decimal point, so a float field has to accept a whole JSON
    // number.
    EXPECT_FLOAT_EQ(probe->speed, 2);
    EXPECT_EQ(probe->label, "hello");
    EXPECT_EQ(probe->mood, Mood::Angry);
    EXPECT_EQ(probe->offset, Vector3(4, 5, 6));
    // The colour text is red, green, blue, alpha in hex pairs. The last pair, 80, is 128, so alpha
    // is 128 / 255, about 0.502.
    EXPECT_NEAR(probe->tint.a, 128.0f / 255.0f, 1e-6);
    EXPECT_EQ(probe->numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(probe->tuning.level, 4);
    EXPECT_FLOAT_EQ(probe->tuning.factor, 0.5f);   // left at its default
    // The size is asserted before element 0 is read. It is 2 because the empty object in the list
    // counts as an element too.
    ASSERT_EQ(probe->tunings.size(), 2u);
    EXPECT_FLOAT_EQ(probe->tunings[0].factor, 2.5f);
    EXPECT_EQ(probe->target.Get(), scene->FindObject("Shop/Door"));
    Probe* counter = scene->FindObject("Counter")->FindComponent<Probe>();
    // The same component is reached in two ways, through the file's reference and through a lookup
    // in the scene, and the pointers must match.
    EXPECT_EQ(probe->partner.Get(), counter);
    ASSERT_NE(probe->settings, nullptr);
    EXPECT_EQ(probe->settings->volume, 9);
    // A template reference keeps the path without its "template:" prefix, the same form that the
    // spawn test passes to TemplateRef.
    EXPECT_EQ(probe->prefab.path, "Crate");

    // The template instance: its own references resolve inside the copy.
    SceneObject* crate = scene->FindObject("CrateInScene");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->GetTransform().Position(), Vector3(9, 0, 0));
    Probe* crateProbe = crate->FindComponent<Probe>();
    // The instance is called CrateInScene rather than Crate, so "@Lid" can't have been looked up
    // from the scene's roots: it has to resolve from the root of the copy.
    EXPECT_EQ(crateProbe->target.Get(), scene->FindObject("CrateInScene/Lid"));
    EXPECT_EQ(crateProbe->partner.Get(), crateProbe);

    // Creation hooks ran once the whole scene was built: parents before children, roots in order.
    EXPECT_EQ(Created(), (std::vector<std::string>{"Shop", "Counter", "CrateInScene"}));

    // The entries run against three targets. Add with 5 sets lastAdded to 5 and hits to 5, then
    // Hit raises hits to 6. Add is found on Counter's Probe though its target names just the
    // object, while SetSelfActive acts on the Door object, which has no components in the file.
    probe->Fired.Invoke();
    EXPECT_EQ(counter->lastAdded, 5);
    EXPECT_EQ(counter->hits, 6);
    EXPECT_FALSE(scene->FindObject("Shop/Door")->IsSelfActive());
}

// The database hands out one shared instance per path, and a failed load gives null. Whether an
// error is logged depends on the reason: a missing file is silent, a file with bad content is not.
TEST_F(SceneFixture, AssetsLoadOnceAndAreShared)
{
    Write("assets/Config/Settings.json", R"({ "type": "Test.Settings", "volume": 2 })");
    Settings* first = AssetDatabase::Global().Load<Settings>("Config/Settings");
    // The path is relative to the assets folder and has no ".json" ending. The second call must
    // return the same pointer, not a fresh copy of the file's contents.
    Settings* second = AssetDatabase::Global().Load<Settings>("Config/Settings");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    first->volume = 11;   // state lives with the asset for the whole run
    // The file still says 2, so reading 11 proves that this call did not read it again.
    EXPECT_EQ(AssetDatabase::Global().Load<Settings>("Config/Settings")->volume, 11);

    LogCapture log;
    // The capture is in place before this call, so the check for no lines covers it.
    EXPECT_EQ(AssetDatabase::Global().Load<Settings>("Config/Missing"), nullptr);
    EXPECT_TRUE(log.Lines().empty());   // a missing asset is the caller's business
    Write("assets/Config/Broken.json", R"({ "type": "Test.Settings", "volume": "loud" })");
    EXPECT_EQ(AssetDatabase::Global().Load<Settings>("Config/Broken"), nullptr);
    // The count is asserted first because the next check indexes element 0. Exactly one line is
    // expected, and it names no object, since the field belongs directly to the asset.
    ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    EXPECT_EQ(log.Texts(LogLevel::Error)[0],
              "assets/Config/Broken.json: field 'volume': expected a whole number, found a text");
}

// Templates can be spawned into a scene made in code, with no scene file or build list. Each spawn
// must run the creation hooks and give a copy whose references stay within that copy.
TEST_F(SceneFixture, TemplatesSpawnWithTheirHooksAndRelativeReferences)
{
    Write("templates/Crate.json", crateTemplate);
    Scene& scene = engine.CreateScene("Live");
    SceneObject* one = Templates::Spawn(TemplateRef{"Crate"}, scene);
    // Both copies are roots named Crate in the same scene. Spawning accepts this, whereas a scene
    // file with two roots of one name is refused.
    SceneObject* two = Templates::Spawn(TemplateRef{"Crate"}, scene);
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(Created(), (std::vector<std::string>{"Crate", "Crate"}));
    Probe* probe = two->FindComponent<Probe>();
    // The second copy is the one to check: had its reference been looked up by name in the scene,
    // or shared between copies, it could have pointed at the first copy's lid.
    EXPECT_EQ(probe->target.Get(), &two->GetTransform().GetChild(0)->GetObject());
    EXPECT_FALSE(probe->target->IsSelfActive());

    LogCapture log;
    // Unlike a missing asset, a missing template is logged as an error as well as returning null.
    EXPECT_EQ(Templates::Spawn(TemplateRef{"Nope"}, scene), nullptr);
    EXPECT_FALSE(log.Texts(LogLevel::Error).empty());
}

// Every broken file is refused whole, with an error naming the file, the object and the field.
TEST_F(SceneFixture, BrokenDataLoadsNothingAndSaysWhere)
{
    // One bad scene and the exact line it must log. A null expected text relaxes the check to an
    // error that starts with the scene's file name.
    struct Case
    {
        const char* what;
        const char* scene;
        const char* expected;   // the error line
    };
    // The expected lines read file, object path, field, reason, and a nested object appears as
    // 'A/B'. The nameless object and the unknown key are reported without an object part. The
    // range cases use numbers that JSON can hold but the field can't: 1e39 and -3.5e38 pass the
    // float limit of about 3.4e38, and 18446744073709551615 is 2^64 - 1. The enum value 4294967297
    // is 2^32 + 1, which cut to 32 bits would be 1, the value of Angry, so the range has to be
    // checked before narrowing.
    const Case cases[] = {
        {"unknown type", R"({"objects":[{"name":"A","components":[{"type":"Test.Nope"}]}]})",
         "scenes/Bad.json: object 'A': field 'type': unknown component type 'Test.Nope'"},
        {"unknown field", R"({"objects":[{"name":"A","components":[{"type":"Test.Probe","cout":1}]}]})",
         "scenes/Bad.json: object 'A': field 'Test.Probe.cout': Test.Probe has no field 'cout'"},
        {"wrong type", R"({"objects":[{"name":"A","children":[{"name":"B","components":[{"type":"Test.Probe","count":"x"}]}]}]})",
         "scenes/Bad.json: object 'A/B': field 'Test.Probe.count': expected a whole number, found a text"},
        {"unresolved object", R"({"objects":[{"name":"A","components":[{"type":"Test.Probe","target":"@Ghost"}]}]})",
         "scenes/Bad.json: object 'A': field 'Test.Probe.target': no object at '@Ghost'"},
        {"wrong component", R"({"objects":[{"name":"A","components":[{"type":"Test.Probe","partner":"@B"}]},{"name":"B"}]})",
         "scenes/Bad.json: object 'A': field 'Test.Probe.partner': object 'B' has no component of the field's type"},
        {"missing asset", R"({"objects":[{"name":"A","components":[{"type":"Test.Probe","settings":"asset:Nope"}]}]})",
         "scenes/Bad.json: object 'A': field 'Test.Probe.settings': the asset 'asset:Nope' could not be loaded"},
        {"missing template", R"({"objects":[{"name":"A","components":[{"type":"Test.Probe","prefab":"template:Nope"}]}]})",
         nullptr},
        {"duplicate names", R"({"objects":[{"name":"A"},{"name":"A"}]})",
         "scenes/Bad.json: object 'A': two root objects share the name 'A'"},
        {"duplicate children", R"({"objects":[{"name":"A","children":[{"name":"C"},{"name":"C"}]}]})",
         "scenes/Bad.json: object 'A/C': two children share the name 'C'"},
        {"unknown operation", R"({"objects":[{"name":"A","components":[{"type":"Test.Probe","Fired":[{"target":"@A:Test.Probe","call":"Jump"}]}]}]})",
         "scenes/Bad.json: object 'A': field 'Test.Probe.Fired': Test.Probe has no operation 'Jump' that designer events may call"},
        {"bad argument", R"({"objects":[{"name":"A","components":[{"type":"Test.Probe","Fired":[{"target":"@A","call":"Add","arg":"many"}]}]}]})",
         "scenes/Bad.json: object 'A': field 'Test.Probe.Fired': expected a whole number, found a text"},
        {"unknown enum name", R"({"objects":[{"name":"A","components":[{"type":"Test.Probe","mood":"Sleepy"}]}]})",
         "scenes/Bad.json: object 'A': field 'Test.Probe.mood': 'Sleepy' is not a value of scene_tests.Mood"},
        {"nameless object", R"({"objects":[{"components":[]}]})",
         "scenes/Bad.json: field 'name': an object needs a non-empty \"name\""},
        {"unknown object key", R"({"objects":[{"name":"A","colour":"red"}]})",
         "scenes/Bad.json: field 'colour': unknown object key 'colour'"},
        {"float out of range", R"({"objects":[{"name":"A","components":[{"type":"Test.Probe","speed":1e39}]}]})",
         "scenes/Bad.json: object 'A': field 'Test.Probe.speed': number out of range"},
        {"vector out of range", R"({"objects":[{"name":"A","position":[0,-3.5e38,0]}]})",
         "scenes/Bad.json: object 'A': field 'position': number out of range"},
        {"whole number out of range", R"({"objects":[{"name":"A","components":[{"type":"Test.Probe","count":18446744073709551615}]}]})",
         "scenes/Bad.json: object 'A': field 'Test.Probe.count': number out of range"},
        {"enum out of range", R"({"objects":[{"name":"A","components":[{"type":"Test.Probe","mood":4294967297}]}]})",
         "scenes/Bad.json: object 'A': field 'Test.Probe.mood': number out of range"},
        {"not JSON", R"({"objects":[)", nullptr},
    };
    // This file has no "name" key, so the scene takes its name from the file: the checks below
    // expect "Good".
    Write("scenes/Good.json", R"({"objects":[{"name":"Keep","components":[{"type":"Test.Probe"}]}]})");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Write("scenes/Bad.json", c.scene);
        // The bad file is rewritten in each round under the same name, so it sits at build index 1
        // for every case.
        Build({"scenes/Good.json", "scenes/Bad.json"});
        ASSERT_TRUE(manager->LoadNow(0));
        // Loading the good scene has just recorded "Keep". Without this clear, the check for an
        // empty journal would fail even when the bad scene ran no hook.
        Created().clear();
        LogCapture log;
        EXPECT_FALSE(manager->LoadNow(1));
        EXPECT_TRUE(Created().empty()) << "no hook of the broken scene may run";
        // A refused scene must not stay registered half built, so looking it up by its index finds
        // nothing.
        EXPECT_EQ(manager->FindSceneByBuildIndex(1), nullptr);
        ASSERT_NE(manager->ActiveScene(), nullptr);
        EXPECT_EQ(manager->ActiveScene()->GetName(), "Good");   // the running scene stays
        // Texts are taken after the load and kept in a local, since the checks below search them
        // and print the first one on failure.
        std::vector<std::string> errors = log.Texts(LogLevel::Error);
        ASSERT_FALSE(errors.empty());
        // The exact line may be anywhere among the errors, since one fault can log more than one.
        // In the other branch, rfind with position 0 can match only at the start, so it works as a
        // prefix test.
        if (c.expected)
            EXPECT_NE(std::find(errors.begin(), errors.end(), c.expected), errors.end())
                << "got: " << errors.front();
        else
            EXPECT_EQ(errors.front().rfind("scenes/Bad.json", 0), 0u) << errors.front();
    }
}

// Files the JSON reader refuses (numbers beyond the double range, nesting deeper than any of
// ours, text that never ends) or that are no file at all: load errors naming the file, the
// running scene kept, and lines short enough to read.
TEST_F(SceneFixture, FilesTheJsonReaderRefusesAreLoadErrorsThatNameTheFile)
{
    // The brackets are balanced, so depth is the only fault in this text: 50000 levels against the
    // 256 that the error line gives as the limit.
    const std::string deep = std::string(50000, '[') + std::string(50000, ']');
    // The name is 1 << 20 characters, about a million, with no closing quote. An error that quoted
    // the text it had read would be just as long, which the line length check below would catch.
    const std::string endless = "{\"objects\":[{\"name\":\"" + std::string(1 << 20, 'a');
    // Strings are held by value here because two of the scenes are built at run time from the long
    // texts above.
    struct Case
    {
        const char* what;
        std::string scene;
        std::string otherFile;   // relative path; empty: none
        std::string otherText;
        const char* expected;    // the start of an error line
    };
    // The error has to name the file that holds the fault, not the scene that led to it: the
    // template and asset cases expect their own Huge.json, though the load began with
    // scenes/Bad.json. The number 1e400 exceeds the double limit of about 1.8e308, so the JSON
    // library itself rejects it, before any field is looked at.
    const Case cases[] = {
        {"number beyond double range in the scene",
         R"({"objects":[{"name":"A","components":[{"type":"Test.Probe","speed":1e400}]}]})", "", "",
         "scenes/Bad.json: not valid JSON: [json.exception.out_of_range.406] number overflow parsing '1e400'"},
        {"number beyond double range in a template", R"({"objects":[{"template":"Huge"}]})", "templates/Huge.json",
         R"({"name":"Huge","position":[1e400,0,0]})",
         "templates/Huge.json: not valid JSON: [json.exception.out_of_range.406] number overflow parsing '1e400'"},
        {"number beyond double range in an asset",
         R"({"objects":[{"name":"A","components":[{"type":"Test.Probe","settings":"asset:Huge"}]}]})",
         "assets/Huge.json", R"({"type":"Test.Settings","volume":-1e400})",
         "assets/Huge.json: not valid JSON: [json.exception.out_of_range.406] number overflow parsing '-1e400'"},
        {"nesting too deep", R"({"objects":[{"name":"A","components":[{"type":"Test.Probe","Fired":[)"
                                 R"({"target":"@A","call":"Hit","arg":)" + deep + "}]}]}]}",
         "", "", "scenes/Bad.json: not valid JSON: arrays and objects nested deeper than 256 levels"},
        {"text that never ends", endless, "", "", "scenes/Bad.json: not valid JSON: [json.exception.parse_error.101]"},
    };
    Write("scenes/Good.json", R"({"objects":[{"name":"Keep","components":[{"type":"Test.Probe"}]}]})");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Write("scenes/Bad.json", c.scene);
        // A file written here stays in the folder for later rounds. That does no harm, as the
        // cases after it do not refer to it.
        if (!c.otherFile.empty())
            Write(c.otherFile, c.otherText);
        Build({"scenes/Good.json", "scenes/Bad.json"});
        ASSERT_TRUE(manager->LoadNow(0));
        Created().clear();
        LogCapture log;
        EXPECT_FALSE(manager->LoadNow(1));
        EXPECT_TRUE(Created().empty());
        EXPECT_EQ(manager->ActiveScene()->GetName(), "Good");
        std::vector<std::string> errors = log.Texts(LogLevel::Error);
        // One line with the expected start is enough, but the length limit applies to each line,
        // so the loop doesn't stop at the first match.
        bool found = false;
        for (const std::string& line : errors)
        {
            found = found || line.rfind(c.expected, 0) == 0;
            EXPECT_LT(line.size(), 1000u) << line.substr(0, 200);
        }
        // The first error is cut to 300 characters so that a failing case with a huge line doesn't
        // flood the test output.
        EXPECT_TRUE(found) << (errors.empty() ? std::string("no error") : errors.front().substr(0, 300));
    }
}

// Reading the build list reports its problems through the LoadReport passed in, while loading a
// scene reports through the log, so the two halves look in different places.
TEST_F(SceneFixture, ABuildListOrSceneThatCantBeReadIsALoadError)
{
    // A build list with a number beyond the double range.
    Write("build.json", R"({"scenes":["scenes/A.json"],"version":1e999})");
    LoadReport report;
    // The oversized number sits in "version", not in the scene list. The text still fails as a
    // whole, because parsing comes before any key is used.
    EXPECT_FALSE(manager->ReadBuildList(folder / "build.json", report));
    ASSERT_EQ(report.Problems().size(), 1u);
    EXPECT_EQ(report.Problems()[0].ToString().rfind("build.json: not valid JSON: [json.exception.out_of_range.406]", 0),
              0u)
        << report.ToString();

    // A build entry that names a folder, not a file.
    std::filesystem::create_directories(folder / "scenes" / "Folder.json");
    // The folder's name ends in .json and its path exists, so a check for mere existence would let
    // it through to the reader.
    Build({"scenes/Folder.json"});
    LogCapture log;
    EXPECT_FALSE(manager->LoadNow(0));
    EXPECT_TRUE(log.Contains("scenes/Folder.json: it is a folder, not a file")) << log.Texts(LogLevel::Error).size();
}
