/*
 * Exercises SaveSystemJson against real files in a temporary folder, with a clock that the tests
 * set by hand. The usual path is a start that loads and checks the files, one or more changes,
 * then a look at the file text, the log or a second start that reads the result back. The main
 * file and its hash file are a pair, so many tests alter one of them between two starts. The
 * fixture's Start helper stands for one launch of the game, and the folder is what carries state
 * from one launch to the next.
 */
#include <gtest/gtest.h>

#include <regex>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/PersistentData.h"
#include "game/boot/SaveSystemJson.h"
#include "tests/support/TempDir.h"

using namespace engine;
using namespace Ombrix::Lite::Utils;
using testing_support::ReadFile;
using testing_support::WriteFile;

namespace {

// The literal digest in the hand-built file test was made with this number's decimal text, so
// changing the key means computing that digest again.
constexpr int hashKey = 4817263;

struct Hero
{
    int health = 0;
    // The comparison also serves EXPECT_EQ between std::optional<Hero> and a plain Hero in the
    // typed read tests.
    friend bool operator==(const Hero&, const Hero&) = default;
};
// Stays in Hero's own namespace, because the JSON library finds the generated conversions by
// argument-dependent lookup. This form of the macro requires the member: an object without
// "health" raises on reading.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Hero, health)

class SaveSystemJsonTest : public ::testing::Test
{
public:
    // Must run before the first Start, since the save system is given just a file name and not a
    // folder. The members are public because the damage lambdas of the integrity test reach them
    // through a SaveSystemJsonTest reference, which protected access would refuse from a derived
    // test class.
    void SetUp() override { PersistentData::SetFolder(folder.Path()); }

    // Sets the time rather than advancing it, so the cooldown tests don't depend on how fast the
    // machine runs.
    void At(float seconds) { engine.GetClock().realtime = seconds; }
    std::string Main() { return ReadFile(folder / "SaveData"); }
    std::string Hash() { return ReadFile(folder / "SaveData_hash"); }
    // Raises a parse error on an empty file, so before the first write tests compare Main() with
    // "" instead. The ordered type keeps the members in file order.
    nlohmann::ordered_json MainJson() { return nlohmann::ordered_json::parse(Main()); }

    // A fresh instance, as a new start of the game would make.
    std::unique_ptr<SaveSystemJson> Start(bool& valid, LogCapture* log = nullptr)
    {
        // The same key and file name at each start are what let a later instance check the digest
        // an earlier one wrote.
        auto system = std::make_unique<SaveSystemJson>(hashKey, "SaveData", true, 1.0f, true);
        if (log)
            log->Clear();
        // The log is cleared just before this call, so a test that passes a log sees the lines of
        // this load and not those of construction or an earlier start.
        system->InitSaveData(valid);
        return system;
    }

    // Declared before the engine and therefore destroyed after it, so the folder still exists
    // while the engine shuts down.
    testing_support::TempDir folder;
    Engine engine;
};

} // namespace

// A file built by hand in the save layout, with its digest computed independently
// (HMAC-MD5 keyed with the ASCII text "4817263").
TEST_F(SaveSystemJsonTest, AcceptsAHandBuiltFileAndItsDigest)
{
    // The digest covers this exact text, so a space or a reordered member would change it. Values
    // are JSON text held inside JSON strings: the number 105 is stored as "105".
    const std::string main = R"({"LiteSamples_HeroHealth":"105","_timestamp":"01/31/2025 09:05:07","_v":"0"})";
    const char* digestBase64 = "UW6Ot5PU9G334Izp+cx/GA==";
    // The same digest as the base64 text above, as raw bytes: 16 bytes give 24 characters, the
    // last two of them padding. Checking both forms separately tells a wrong hash from a wrong
    // encoding.
    const ByteArray digest = {0x51, 0x6E, 0x8E, 0xB7, 0x93, 0xD4, 0xF4, 0x6D,
                              0xF7, 0xE0, 0x8C, 0xE9, 0xF9, 0xCC, 0x7F, 0x18};
    EXPECT_EQ(SaveSystemJson::ComputeHash(main, hashKey), digest);
    EXPECT_EQ(Ombrix::Lite::Utils::detail::EncodeBase64(digest), digestBase64);

    WriteFile(folder / "SaveData", main);
    // The digest is stored like other string values, as JSON text within a JSON string, hence the
    // escaped quotes around the base64.
    WriteFile(folder / "SaveData_hash",
              std::string(R"({"hash":"\")") + digestBase64 + R"(\"","_timestamp":"01/31/2025 09:05:07","_v":"0"})");
    LogCapture log;
    bool valid = false;
    auto system = Start(valid, &log);
    EXPECT_TRUE(valid);
    EXPECT_EQ(log.Texts(LogLevel::Info), (std::vector<std::string>{"OMBRIX LITE: Save data valid: True"}));
    EXPECT_EQ(system->GetValue<int>("LiteSamples_HeroHealth"), 105);
}

// An empty save has nothing to hash, so it counts as valid without a hash file, and the log line
// says so in place of the plain verdict "True".
TEST_F(SaveSystemJsonTest, FirstStartCreatesAnEmptyFileAndTheFirstWriteMakesTheHash)
{
    LogCapture log;
    bool valid = false;
    auto system = Start(valid, &log);
    EXPECT_TRUE(valid);
    EXPECT_TRUE(system->IsEmptySave());
    EXPECT_EQ(log.Texts(LogLevel::Info),
              (std::vector<std::string>{"OMBRIX LITE: Save data valid: true - no hashing in use or save file is null"}));
    EXPECT_EQ(Main(), "");
    EXPECT_FALSE(std::filesystem::exists(folder / "SaveData_hash"));

    // Moves the clock on so that the Normal write below goes to disk at once instead of being held
    // back.
    At(5.0f);
    bool called = false;
    system->SetValue("LiteSamples_HeroHealth", 105, SaveMode::Normal, [&](bool saved) { called = saved; });
    EXPECT_TRUE(called);
    EXPECT_FALSE(system->IsEmptySave());
    // The reserved members follow the player's data, and the write counter begins at 0, not 1.
    std::regex mainLayout(R"re(\{"LiteSamples_HeroHealth":"105","_timestamp":"\d\d/\d\d/\d{4} \d\d:\d\d:\d\d","_v":"0"\})re");
    EXPECT_TRUE(std::regex_match(Main(), mainLayout)) << Main();
    // 22 base64 characters plus "==" are a 16-byte digest, and 19 characters are the length of a
    // timestamp such as 01/31/2025 09:05:07.
    std::regex hashLayout(R"re(\{"hash":"\\"[A-Za-z0-9+/]{22}==\\"","_timestamp":"[0-9/ :]{19}","_v":"0"\})re");
    EXPECT_TRUE(std::regex_match(Hash(), hashLayout)) << Hash();

    // The second instance has its own memory, so finding 105 in it proves the value came from
    // disk.
    auto restarted = Start(valid, &log);
    EXPECT_TRUE(valid);
    EXPECT_EQ(log.Texts(LogLevel::Info), (std::vector<std::string>{"OMBRIX LITE: Save data valid: True"}));
    EXPECT_EQ(restarted->GetValue<int>("LiteSamples_HeroHealth"), 105);
}

// Validity and readability are separate results: a digest mismatch makes the load invalid but
// still keeps the data, whereas a main file that can't be parsed loses it from memory.
TEST_F(SaveSystemJsonTest, IntegrityCasesOfALaterStart)
{
    struct Case
    {
        const char* what;
        // Runs between the two starts and takes the test as a parameter because the lambdas in the
        // table capture nothing.
        std::function<void(SaveSystemJsonTest&)> damage;
        bool valid;
        // Whether "health" is still there after the second start, independent of the verdict.
        bool dataKept;
        bool errorLine;
    };
    // Note the emptied main file: it reads as a save with nothing in it, so it is valid even
    // though a hash file from the earlier write remains.
    const Case cases[] = {
        {"untouched", [](SaveSystemJsonTest&) {}, true, true, false},
        {"edited value",
         [](SaveSystemJsonTest& t) {
             std::string text = t.Main();
             // Swaps three characters for three, leaving well-formed JSON, so the digest is the
             // one thing that can reveal the change. The first "105" is the value, since the
             // timestamp comes later in the text.
             text.replace(text.find("105"), 3, "999");
             WriteFile(t.folder / "SaveData", text);
         },
         false, true, false},
        {"hash file deleted", [](SaveSystemJsonTest& t) { std::filesystem::remove(t.folder / "SaveData_hash"); }, false,
         true, false},
        {"hash file not JSON", [](SaveSystemJsonTest& t) { WriteFile(t.folder / "SaveData_hash", "{oops"); }, false, true,
         true},
        {"hash entry not base64",
         [](SaveSystemJsonTest& t) { WriteFile(t.folder / "SaveData_hash", R"({"hash":"\"not base64!\""})"); }, false,
         true, false},
        {"main file emptied", [](SaveSystemJsonTest& t) { WriteFile(t.folder / "SaveData", ""); }, true, false, false},
        {"main file not JSON", [](SaveSystemJsonTest& t) { WriteFile(t.folder / "SaveData", "{\"a\":"); }, false, false,
         true},
        // 100 000 levels of nesting in the hash text: unreadable, not a stack overflow at every start.
        {"hash text nested too deep",
         [](SaveSystemJsonTest& t) {
             // The brackets sit inside a string, so the hash file itself parses without trouble;
             // the depth is met when the string's content is read as JSON in its turn. That
             // failure gives an invalid verdict but no error line.
             WriteFile(t.folder / "SaveData_hash", "{\"hash\":\"" + std::string(100000, '[') +
                                                       std::string(100000, ']') + "\",\"_v\":\"0\"}");
         },
         false, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The cases share one folder, so both files go first; otherwise the damage of one case
        // would leak into the next. Removing a file that isn't there is not an error.
        std::filesystem::remove(folder / "SaveData");
        std::filesystem::remove(folder / "SaveData_hash");
        bool valid = false;
        {
            // The inner scope ends this instance before the damage is done, leaving the second
            // start to work from the files alone.
            auto first = Start(valid);
            first->SetValue("health", 105, SaveMode::Force);
        }
        c.damage(*this);
        LogCapture log;
        auto system = Start(valid, &log);
        EXPECT_EQ(valid, c.valid);
        ASSERT_FALSE(log.Lines().empty());
        // The verdict is the last info line, spelled with a capital letter.
        EXPECT_EQ(log.Texts(LogLevel::Info).back(), std::string("OMBRIX LITE: Save data valid: ") + (c.valid ? "True" : "False"));
        EXPECT_EQ(system->HasKey("health"), c.dataKept);
        EXPECT_EQ(!log.Texts(LogLevel::Error).empty(), c.errorLine);
        // rfind with position 0 can match only at the start, so this checks the prefix without
        // searching the whole line.
        for (const std::string& line : log.Texts(LogLevel::Error))
            EXPECT_EQ(line.rfind("OMBRIX LITE: ", 0), 0u) << line;
    }
}

TEST_F(SaveSystemJsonTest, DeletedHashFileIsRecreatedEmptyAndTheNextWriteMendsThePair)
{
    bool valid = false;
    // The instance is a temporary that is gone at the end of the statement, so the next start has
    // just the files to go by.
    Start(valid)->SetValue("a", 1, SaveMode::Force);
    std::filesystem::remove(folder / "SaveData_hash");
    auto system = Start(valid);
    EXPECT_FALSE(valid);
    // The start puts an empty hash file in place and doesn't sign the existing data, so the data
    // stays unverified until the next write.
    EXPECT_EQ(Hash(), "");
    system->SetValue("b", 2, SaveMode::Force);
    // Valid again because the write of "b" made a digest over the whole file, including the "a"
    // that had failed the check.
    Start(valid);
    EXPECT_TRUE(valid);
}

TEST_F(SaveSystemJsonTest, WriteCounterAndRemoveAllData)
{
    bool valid = false;
    auto system = Start(valid);
    At(10.0f);
    system->SetValue("a", 1, SaveMode::Force);
    system->SetValue("b", true, SaveMode::Force);
    system->SetValue("c", std::string("x\"y"), SaveMode::Force);
    // Three writes count 0, 1, 2.
    EXPECT_EQ(MainJson()["_v"], "2");
    // The string x"y first becomes the JSON text "x\"y" with its own quotes and backslash, and
    // that text is the member's value. Reading it back undoes both layers.
    EXPECT_EQ(MainJson()["c"], "\"x\\\"y\"");
    EXPECT_EQ(system->GetValue<std::string>("c"), "x\"y");

    bool called = false;
    system->RemoveAllData([&](bool saved) { called = saved; });   // inside the cooldown, still written
    EXPECT_TRUE(called);
    nlohmann::ordered_json file = MainJson();
    // Just the two reserved members remain, and the counter starts over at 0 instead of going on
    // to 3.
    EXPECT_EQ(file.size(), 2u);
    EXPECT_EQ(file["_v"], "0");
    EXPECT_TRUE(file.contains("_timestamp"));
}

TEST_F(SaveSystemJsonTest, CooldownAndSaveModes)
{
    bool valid = false;
    auto system = Start(valid);
    std::vector<std::string> calls;
    // Records a callback as its label plus "+" for saved or "-" for not saved, so the final
    // comparison shows order, outcome and missing calls at once.
    auto note = [&](const char* what) { return [&calls, what](bool saved) { calls.push_back(std::string(what) + (saved ? "+" : "-")); }; };

    // Skip changes memory alone: the value can be read, the file stays empty and the callback
    // isn't called.
    system->SetValue("skip", 1, SaveMode::Skip, note("skip"));
    EXPECT_EQ(system->GetValue<int>("skip"), 1);
    EXPECT_EQ(Main(), "");

    At(10.0f);
    system->SetValue("a", 1, SaveMode::Normal, note("10.0"));
    At(10.5f);
    // Half a second after the write at 10.0 this is inside the cooldown, so it is held in memory.
    // Its callback stays silent, even when the next write carries "b" to disk.
    system->SetValue("b", 2, SaveMode::Normal, note("10.5"));
    EXPECT_FALSE(MainJson().contains("b"));
    EXPECT_TRUE(system->HasUnwrittenChanges());
    At(10.6f);
    // Force ignores the cooldown, and a write puts the whole map on disk, so the held-back "b" and
    // the skipped value go with "c".
    system->SetValue("c", 3, SaveMode::Force, note("10.6"));
    EXPECT_TRUE(MainJson().contains("b"));
    EXPECT_TRUE(MainJson().contains("skip"));
    // 1.1 seconds after the forced write, so a Normal write goes through again.
    At(11.7f);
    system->SetValue("d", 4, SaveMode::Normal, note("11.7"));
    EXPECT_TRUE(MainJson().contains("d"));
    EXPECT_EQ(calls, (std::vector<std::string>{"10.0+", "10.6+", "11.7+"}));
    // Four changes went through SetValue after the skipped one, but "b" made no write of its own:
    // the writes at 10.0, 10.6 and 11.7 count 0, 1, 2.
    EXPECT_EQ(MainJson()["_v"], "2");
}

TEST_F(SaveSystemJsonTest, KeyRulesRaiseTheirFixedErrors)
{
    bool valid = false;
    auto system = Start(valid);
    std::vector<bool> calls;
    auto record = [&](bool saved) { calls.push_back(saved); };
    // Turns the expected exception into its text. Another exception type isn't caught and fails
    // the test, so the type is checked along with the message.
    auto message = [](const std::function<void()>& action) {
        try
        {
            action();
        }
        catch (const std::invalid_argument& error)
        {
            return std::string(error.what());
        }
        return std::string("no error");
    };

    // A reserved key both calls back with false and raises; callers must be ready for the two
    // together.
    EXPECT_EQ(message([&] { system->SetValue("_v", 1, SaveMode::Normal, record); }),
              "_v is reserved for SaveSystem and cannot be set by user");
    EXPECT_EQ(calls, (std::vector<bool>{false}));
    EXPECT_EQ(message([&] { system->RemoveKey("_timestamp"); }),
              "_timestamp is reserved for SaveSystem and cannot be removed by user");
    EXPECT_EQ(message([&] { system->SetValue("", 1); }), "Key must have a value");
    EXPECT_EQ(message([&] { (void)system->HasKey(""); }), "Key must have a value");
    EXPECT_EQ(message([&] { (void)system->GetValue<int>(""); }), "Key must have a value");

    calls.clear();
    // Removing a single absent key reports false and writes nothing, even with Force.
    system->RemoveKey("absent", SaveMode::Force, record);
    EXPECT_EQ(calls, (std::vector<bool>{false}));
    EXPECT_EQ(Main(), "");

    system->SetValue("a", 1, SaveMode::Skip);
    calls.clear();
    // Keys are handled in list order without checking the list first: "a" is already gone when the
    // empty key raises, and neither a write nor a callback follows.
    EXPECT_EQ(message([&] { system->RemoveKeys({"a", ""}, SaveMode::Force, record); }), "Key must have a value");
    EXPECT_FALSE(system->HasKey("a"));   // removed in memory, not written
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(Main(), "");
    // Unlike RemoveKey, a list in which no key is found makes no callback at all.
    system->RemoveKeys({"x", "y"}, SaveMode::Force, record);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(Main(), "");

    // The reserved members come into the map with the first write, so before that HasKey reports
    // them absent.
    EXPECT_FALSE(system->HasKey("_v"));
    system->SetValue("b", 1, SaveMode::Force);
    EXPECT_TRUE(system->HasKey("_v"));
}

TEST_F(SaveSystemJsonTest, TypedReadsFallBackOrRaise)
{
    bool valid = false;
    auto system = Start(valid);
    system->SetValue("text", std::string("five"), SaveMode::Skip);
    // An empty optional is stored as a null value, which differs from a missing key: a read of it
    // with a null default raises.
    system->SetValue("none", std::optional<Hero>(), SaveMode::Skip);
    system->SetValue("hero", std::optional<Hero>(Hero{7}), SaveMode::Skip);
    system->SetValue("half", 2.5f, SaveMode::Skip);

    EXPECT_EQ(system->GetValue<int>("text", 3), 3);
    // 2.5 is not cut down to 2; a number that isn't whole counts as unreadable for an int.
    EXPECT_EQ(system->GetValue<int>("half", 3), 3);
    EXPECT_EQ(system->GetValue<bool>("text", true), true);
    EXPECT_EQ(system->GetValue<int>("missing", 4), 4);
    EXPECT_EQ(system->GetValue<std::optional<Hero>>("hero", std::nullopt), Hero{7});
    // A stored null gives way to a default that isn't null.
    EXPECT_EQ(system->GetValue<std::optional<Hero>>("none", Hero{1}), Hero{1});
    try
    {
        (void)system->GetValue<std::optional<Hero>>("none", std::nullopt);
        ADD_FAILURE() << "a null value with a null default must raise";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_EQ(std::string(error.what()),
                  "Trying to get value of type (anonymous namespace).Hero from save system. The saved value and default value was null");
    }
    // Text of the wrong shape follows the same rule as null: with a null default it raises, with a
    // real one it returns the default, as the next check shows.
    EXPECT_THROW((void)system->GetValue<std::optional<Hero>>("text", std::nullopt), std::exception);
    EXPECT_EQ(system->GetValue<std::optional<Hero>>("text", Hero{2}), Hero{2});
}

// Typed reads of outside text never convert a number that doesn't fit, nor walk nesting deeper
// than the readers take: such text is unreadable, answered with the default (or raised, for a
// type that can hold null with a null default).
TEST_F(SaveSystemJsonTest, TypedReadsOfNumbersThatDontFitOrOverDeepTextAreUnreadable)
{
    bool valid = false;
    auto system = Start(valid);
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // 1e10 is beyond a 32-bit int. One bad element spoils the whole list, so the read gives {7}
    // and not a list holding the 1 that did fit.
    system->SetValueText("list", "[1, 1e10]", SaveMode::Skip, {});
    // This is 2 to the power 32, which a plain cast to a 32-bit int would turn into 0. The default
    // 3 below shows that no such cast took place, while long long reads the number exactly.
    system->SetValueText("wide", "4294967296", SaveMode::Skip, {});
    system->SetValueText("fraction", "[1.5]", SaveMode::Skip, {});
    // Too large for a float, whose limit is about 3.4e38, but well within a double.
    system->SetValueText("huge", "1e300", SaveMode::Skip, {});
    system->SetValueText("deep", deep, SaveMode::Skip, {});
    system->SetValue("fine", std::vector<int>{1, -2}, SaveMode::Skip);

    EXPECT_EQ(system->GetValue<std::vector<int>>("list", {7}), std::vector<int>{7});
    EXPECT_EQ(system->GetValue<std::vector<int>>("fraction", {7}), std::vector<int>{7});
    EXPECT_EQ(system->GetValue<int>("wide", 3), 3);
    EXPECT_EQ(system->GetValue<long long>("wide", 3), 4294967296LL);
    EXPECT_EQ(system->GetValue<float>("huge", 1.0f), 1.0f);
    EXPECT_EQ(system->GetValue<double>("huge", 1.0), 1e300);
    EXPECT_EQ(system->GetValue<std::vector<int>>("deep", {7}), std::vector<int>{7});
    EXPECT_THROW((void)system->GetValue<std::optional<Hero>>("deep", std::nullopt), std::invalid_argument);
    EXPECT_EQ(system->GetValue<std::vector<int>>("fine"), (std::vector<int>{1, -2}));
}

// An unreadable file gives an empty map and is replaced at the next write, as the save system
// promises; but the player's data in it is kept beside the save first, once per failed load.
TEST_F(SaveSystemJsonTest, AnUnreadableFileIsKeptBesideTheSaveBeforeTheFirstWriteReplacesIt)
{
    const std::string original =
        R"({"LiteSamples_HeroHealth":"105","other":2,"level":"7","_timestamp":"01/31/2025 09:05:07","_v":"3"})";
    const std::filesystem::path kept = folder / "SaveData.unreadable";
    const std::string keptLine = "OMBRIX LITE: the save file that could not be read is kept as " + kept.string();
    WriteFile(folder / "SaveData", original);
    LogCapture log;
    bool valid = false;
    auto system = Start(valid, &log);
    // The bare number 2 under "other" breaks the rule that members are texts, and one such member
    // makes the whole file unreadable; that is why the well-formed "level" is missing too.
    EXPECT_EQ(log.Texts(LogLevel::Error),
              (std::vector<std::string>{"OMBRIX LITE: the member 'other' of the save file is not a text"}));
    EXPECT_FALSE(system->HasKey("level"));
    EXPECT_FALSE(std::filesystem::exists(kept));   // loading alone writes nothing

    system->SetValue("a", 1, SaveMode::Force);
    EXPECT_EQ(ReadFile(kept), original);
    EXPECT_EQ(log.Count(keptLine), 1);
    EXPECT_EQ(MainJson().size(), 3u);   // "a" and the reserved members: the rule holds

    // Later writes replace only the save; the copy stays what the player had.
    system->SetValue("b", 2, SaveMode::Force);
    EXPECT_EQ(ReadFile(kept), original);
    EXPECT_EQ(log.Count(keptLine), 1);

    // A good file is never copied; a newer unreadable one replaces the older copy.
    Start(valid)->SetValue("c", 3, SaveMode::Force);
    EXPECT_EQ(ReadFile(kept), original);
    // Cut off in the middle, so this load fails afresh and earns a copy of its own.
    WriteFile(folder / "SaveData", "{\"cut\":");
    // RemoveAllData is a write like the others, so it too keeps the unreadable text first.
    Start(valid)->RemoveAllData();
    EXPECT_EQ(ReadFile(kept), "{\"cut\":");
}

// When the copy can't be made, the write is refused as a failed write is: the error is raised
// to the caller, no callback, and the unreadable file stays as it was.
TEST_F(SaveSystemJsonTest, AnUnreadableFileThatCantBeKeptIsNotReplaced)
{
    WriteFile(folder / "SaveData", "[1, 2");
    // A directory with something in it occupies the copy's name, so no file can take its place.
    std::filesystem::create_directories(folder / "SaveData.unreadable" / "in the way");
    bool valid = false;
    auto system = Start(valid);
    bool called = false;
    EXPECT_THROW(system->SetValue("a", 1, SaveMode::Force, [&](bool) { called = true; }),
                 std::filesystem::filesystem_error);
    EXPECT_FALSE(called);
    EXPECT_EQ(Main(), "[1, 2");
}

// A 5 MB file whose string never ends: the reader's message quotes it; the line does not.
TEST_F(SaveSystemJsonTest, TheErrorLineForAHugeBrokenFileIsShort)
{
    WriteFile(folder / "SaveData", "{\"a\":\"" + std::string(5'000'000, 'x'));
    LogCapture log;
    bool valid = false;
    auto system = Start(valid, &log);
    // An ASSERT, because the next line takes element 0 and must not run on an empty list.
    ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    const std::string line = log.Texts(LogLevel::Error)[0];
    EXPECT_EQ(line.rfind("OMBRIX LITE: [json.exception.parse_error.101]", 0), 0u) << line.substr(0, 200);
    EXPECT_LT(line.size(), 500u);
}

TEST_F(SaveSystemJsonTest, AChangeBeforeLoadingKeepsWhatTheFileHeld)
{
    bool valid = false;
    Start(valid)->SetValue("kept", 1, SaveMode::Force);
    SaveSystemJson fresh(hashKey, "SaveData", true, 1.0f, true);
    // The change has to load the file first; writing a map with just "added" would wipe out
    // "kept".
    fresh.SetValue("added", 2, SaveMode::Force);   // no InitSaveData first
    nlohmann::ordered_json file = MainJson();
    EXPECT_EQ(file["kept"], "1");
    EXPECT_EQ(file["added"], "2");
}

TEST_F(SaveSystemJsonTest, AFailedWriteRaisesKeepsTheOldFileAndDoesNotCallBack)
{
    bool valid = false;
    auto system = Start(valid);
    system->SetValue("a", 1, SaveMode::Force);
    std::string before = Main();
    // The write goes through a temporary file beside the save file; make that impossible.
    std::filesystem::create_directory(folder / ".SaveData.tmp");
    // Makes the directory non-empty, so it can't be removed or replaced as a leftover temporary
    // file might be.
    std::filesystem::create_directory(folder / ".SaveData.tmp" / "blocker");
    bool called = false;
    EXPECT_THROW(system->SetValue("b", 2, SaveMode::Force, [&](bool) { called = true; }), std::filesystem::filesystem_error);
    EXPECT_FALSE(called);
    EXPECT_EQ(Main(), before);
    // Memory and disk differ after the exception, so a later successful write can still save "b".
    EXPECT_EQ(system->GetValue<int>("b"), 2);   // the change stays in memory
}

TEST_F(SaveSystemJsonTest, AHeldBackChangeIsWrittenWhenTheAppPausesOrQuits)
{
    bool valid = false;
    auto system = Start(valid);
    At(10.0f);
    system->SetValue("a", 1);
    At(10.2f);
    // 0.2 seconds after the first write, so the default mode holds it back just as Normal does.
    system->SetValue("b", 2);
    EXPECT_FALSE(MainJson().contains("b"));
    // Pausing writes whatever is held back without waiting for the cooldown; quitting does the
    // same for "c" below.
    engine.NotifyPause(true);
    EXPECT_TRUE(MainJson().contains("b"));
    At(10.3f);
    system->SetValue("c", 3);
    engine.NotifyQuit();
    EXPECT_TRUE(MainJson().contains("c"));
    // A fresh start confirms that these writes also kept the hash file in step with the main one.
    Start(valid);
    EXPECT_TRUE(valid);
}

TEST_F(SaveSystemJsonTest, TypeNamesInStoredValuesMustBeTheGamesOwn)
{
    // The name must be recorded before the reads, as it is what makes "Test.Hero" acceptable
    // below.
    TypeRegistry::Global().Record<Hero>("Test.Hero");
    bool valid = false;
    auto system = Start(valid);
    system->SetValueText("known", R"({"$type":"Test.Hero","health":3})", SaveMode::Skip, {});
    system->SetValueText("foreign", R"({"$type":"System.Diagnostics.Process","health":3})", SaveMode::Skip, {});
    // Hero has no "pet" member, yet the unknown name inside it makes the whole value unreadable.
    // All three texts hold health 3, so getting Hero{1} shows that the type name caused the
    // refusal.
    system->SetValueText("nested", R"({"health":3,"pet":{"$type":"Evil.Payload"}})", SaveMode::Skip, {});
    EXPECT_EQ(system->GetValue<Hero>("known"), Hero{3});
    EXPECT_EQ(system->GetValue<Hero>("foreign", Hero{1}), Hero{1});
    EXPECT_EQ(system->GetValue<Hero>("nested", Hero{1}), Hero{1});
}
