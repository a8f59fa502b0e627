/*
 * Runs the player headless through RunPlayer and judges each run by its exit code, its out and err
 * lines and, in two tests, by which files exist in the data folder. A run that is taken exits with
 * 0 and closes its output with a line giving frames, simulated seconds and the active scene. A
 * refused one exits with 2 and says why on err. Tests that need a folder make their own TempDir,
 * so they share no state; runs inside one test reuse it, and in the first test their order
 * matters.
 */
#include <gtest/gtest.h>

#include "tests/e2e/PlayerRun.h"
#include "tests/support/TempDir.h"

using e2e::RunPlayer;

// The real player on a fresh data folder: the splash plays, the game scene activates, and the
// framework save file is created; a second run finds it valid.
TEST(PlayerBoot, FreshStartReachesTheGameSceneAndASecondRunFindsTheSaveValid)
{
    // Both runs get this folder: it has to be empty for the first one and must keep what that run
    // leaves for the second.
    testing_support::TempDir saves;
    e2e::PlayerOutput first = RunPlayer({"--headless", "--seconds", "6", "--data-dir", saves.String()});
    ASSERT_EQ(first.exitCode, 0);
    // The streamed front() is evaluated only when the check fails, that is, when err has a line,
    // so it never touches an empty list.
    EXPECT_TRUE(first.err.empty()) << first.err.front();
    EXPECT_TRUE(first.OutHas("OMBRIX LITE: Save data valid: true - no hashing in use or save file is null"));
    // back() on an empty vector is undefined, so the test stops here if the run printed nothing.
    ASSERT_FALSE(first.out.empty());
    // Simulated time advances by 1/60 s a frame: 6 s x 60 = 360 frames.
    EXPECT_EQ(first.out.back(), "skarrow: 360 frames, 6.00 simulated seconds, active scene Game");
    EXPECT_TRUE(std::filesystem::exists(saves / "SaveData"));
    // Nothing in the boot writes the framework save, so its hash file waits for the first write.
    EXPECT_FALSE(std::filesystem::exists(saves / "SaveData_hash"));

    // Same arguments and folder as before, so the only difference is the SaveData file now in
    // place, and the validity line changes with it.
    e2e::PlayerOutput second = RunPlayer({"--headless", "--seconds", "6", "--data-dir", saves.String()});
    ASSERT_EQ(second.exitCode, 0);
    EXPECT_TRUE(second.OutHas("OMBRIX LITE: Save data valid: True"));
    EXPECT_EQ(second.out.back(), "skarrow: 360 frames, 6.00 simulated seconds, active scene Game");
}

// Numbers that no limit compares against (nan), that no run reaches (inf, 1e30) or that do not
// fit the type they become: refused at once, not a hang or an overflow.
TEST(PlayerBoot, BadOptionsAreRefusedWithAClearMessage)
{
    const std::string frames = "skarrow: --frames needs a whole number from 0 to 1000000000";
    const std::string seconds = "skarrow: --seconds needs a number of seconds from 0 to 10000000";
    const std::string seed = "skarrow: --seed needs a whole number from 0 to 18446744073709551615";
    // One refused command line: the arguments that follow --headless, and the complete err line
    // expected for them.
    struct Case
    {
        std::vector<std::string> arguments;
        std::string error;
    };
    // Besides the numbers out of range, the table covers text, a fraction where a whole number is
    // needed, an option with no value after it, a number with a trailing unit (3s) and a seed one
    // above the largest one taken.
    const Case cases[] = {
        {{"--frames", "lots"}, frames},     {{"--frames", "1e30"}, frames},  {{"--frames", "2.5"}, frames},
        {{"--frames", "-1"}, frames},       {{"--frames"}, frames},          {{"--seconds", "nan"}, seconds},
        {{"--seconds", "inf"}, seconds},    {{"--seconds", "1e30"}, seconds}, {{"--seconds", "1e400"}, seconds},
        {{"--seconds", "-0.5"}, seconds},   {{"--seconds", "3s"}, seconds},  {{"--seed", "1e30"}, seed},
        {{"--seed", "-1"}, seed},           {{"--seed", "18446744073709551616"}, seed},
    };
    for (const Case& c : cases)
    {
        // Names the failing case by its last argument; for the case without a value that is the
        // option itself.
        SCOPED_TRACE(c.arguments.back());
        std::vector<std::string> arguments{"--headless"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        e2e::PlayerOutput run = RunPlayer(arguments, 20);
        EXPECT_EQ(run.exitCode, 2);
        // Comparing the whole list also proves that the message is the only line on err.
        EXPECT_EQ(run.err, std::vector<std::string>{c.error});
    }
}

// The counterpart of the refusals: the largest seed, a zero run length and a whole number in
// exponent form must all be accepted.
TEST(PlayerBoot, RunLimitsAtTheirBoundsAreTaken)
{
    testing_support::TempDir saves;
    // 1e2 is whole, so it counts as 100 frames, while 2.5 and 1e30 are refused above: the value
    // decides, not the notation.
    e2e::PlayerOutput frames = RunPlayer({"--headless", "--frames", "1e2", "--seed", "18446744073709551615",
                                          "--data-dir", saves.String()});
    EXPECT_EQ(frames.exitCode, 0);
    ASSERT_FALSE(frames.out.empty());
    // 100 / 60 = 1.666..., printed as 1.67. That is too short to get past the splash.
    EXPECT_EQ(frames.out.back(), "skarrow: 100 frames, 1.67 simulated seconds, active scene Splash");
    // Zero is a limit like any other: no frame runs, yet the scene is loaded and the closing line
    // is printed.
    e2e::PlayerOutput none = RunPlayer({"--headless", "--seconds", "0", "--data-dir", saves.String()});
    EXPECT_EQ(none.exitCode, 0);
    ASSERT_FALSE(none.out.empty());
    EXPECT_EQ(none.out.back(), "skarrow: 0 frames, 0.00 simulated seconds, active scene Splash");
}

TEST(PlayerBoot, AScriptedFingerIsReadAndABrokenOneRefused)
{
    testing_support::TempDir folder;
    // The drag runs from 0.6 s to 1.1 s, so it ends before the release at 1.2 s, which lifts the
    // finger at the drag's end point. The 2 s run outlasts all three events.
    testing_support::WriteFile(folder / "finger.json", R"({"events": [
        {"at": 0.5, "press": [540, 400]},
        {"at": 0.6, "drag": {"to": [700, 400], "duration": 0.5, "steps": 10}},
        {"at": 1.2, "release": [700, 400]}]})");
    e2e::PlayerOutput good = RunPlayer({"--headless", "--seconds", "2", "--data-dir", folder.String(), "--input",
                                        (folder / "finger.json").string()});
    EXPECT_EQ(good.exitCode, 0);
    EXPECT_TRUE(good.err.empty());

    // The point has one coordinate instead of two. Events are counted from 0 in the message.
    testing_support::WriteFile(folder / "broken.json", R"({"events": [{"at": 0.5, "press": [540]}]})");
    e2e::PlayerOutput bad = RunPlayer({"--headless", "--data-dir", folder.String(), "--input", (folder / "broken.json").string()});
    EXPECT_EQ(bad.exitCode, 2);
    ASSERT_FALSE(bad.err.empty());
    EXPECT_EQ(bad.err.front(), "skarrow: " + (folder / "broken.json").string() + ": event 0: \"press\" needs a point [x, y] in pixels");
}

// Files that aborted the player, asked it for gigabytes or were taken silently: each one is
// refused with one clear line naming the file, and exit status 2, before the game starts.
TEST(PlayerBoot, ABadInputFileIsRefusedNamingItAndWhatIsWrong)
{
    testing_support::TempDir folder;
    // Every case writes its text to this one path, so the expected messages differ only in what
    // follows it.
    const std::string file = (folder / "finger.json").string();
    struct Case
    {
        const char* name;
        std::string text;   // the file's text; empty: a folder of that name instead
        std::string error;  // after "skarrow: " and the file's path
    };
    // Event 1, because the valid press below comes first as event 0.
    const std::string needsSteps = ": event 1: drag \"steps\" needs a whole number from 1 to 1000000";
    // Ends in a comma so that another event can be appended directly; a drag needs the finger down
    // first.
    const std::string press = R"({"at": 0.1, "press": [1, 1]}, )";
    // The last two cases sit just past a limit or a type. Each drag of 600000 and 400000 steps is
    // within the limit for one drag, but with the press they make 1000001 events. 1e300 parses as
    // a double and fails as a float, so its event is named; 1e400 fails in the JSON parser itself,
    // before there are events to number.
    const Case cases[] = {
        {"steps that would take gigabytes", R"({"events": [)" + press +
             R"({"at": 0.2, "drag": {"to": [5, 5], "duration": 1, "steps": 2000000000}}]})", needsSteps},
        {"steps out of the int range", R"({"events": [)" + press +
             R"({"at": 0.2, "drag": {"to": [5, 5], "duration": 1, "steps": 1e10}}]})", needsSteps},
        {"steps that are not whole", R"({"events": [)" + press +
             R"({"at": 0.2, "drag": {"to": [5, 5], "duration": 1, "steps": 2.5}}]})", needsSteps},
        {"a duration of the wrong type", R"({"events": [)" + press +
             R"({"at": 0.2, "drag": {"to": [5, 5], "duration": "", "steps": 3}}]})",
         ": event 1: drag \"duration\" needs a number of seconds above 0"},
        {"a time of the wrong type", R"({"events": [{"at": "soon", "press": [1, 1]}]})",
         ": event 0 needs \"at\", a time in seconds"},
        {"a point of the wrong type", R"({"events": [{"at": 1, "move": ["a", 1]}]})",
         ": event 0: \"move\" needs a point [x, y] in pixels"},
        {"a point beyond the float range", R"({"events": [{"at": 1, "release": [1e300, 1]}]})",
         ": event 0: \"release\" needs a point [x, y] in pixels"},
        {"an event that is not an object", R"({"events": [7]})", ": event 0 must be an object"},
        {"too many events in all", R"({"events": [)" + press +
             R"({"at": 0.2, "drag": {"to": [5, 5], "duration": 1, "steps": 600000}},
                {"at": 0.2, "drag": {"to": [5, 5], "duration": 1, "steps": 400000}}]})",
         ": more than 1000000 events in all (each step of a drag is one)"},
        {"a number out of the double range", R"({"events": [{"at": 1e400, "press": [1, 1]}]})",
         ": not valid JSON: [json.exception.out_of_range.406] number overflow parsing '1e400'"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        testing_support::WriteFile(file, c.text);
        // With --seconds 0 an accepted file would end the run at once with exit code 0, so a 2 can
        // only come from a refusal.
        e2e::PlayerOutput run = RunPlayer({"--headless", "--seconds", "0", "--data-dir", folder.String(), "--input", file});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err, std::vector<std::string>{"skarrow: " + file + c.error});
        EXPECT_FALSE(std::filesystem::exists(folder / "SaveData"));   // refused before the game started
    }
}

// Covers paths that cannot be read as a file at all, then a readable file whose parse error could
// flood the output.
TEST(PlayerBoot, AnInputPathThatIsNoReadableFileIsRefused)
{
    testing_support::TempDir folder;
    std::filesystem::create_directory(folder / "finger.json");
    // An unterminated text of 5 MB: the JSON library's message quotes it.
    testing_support::WriteFile(folder / "long.json", R"({"events": ")" + std::string(5'000'000, 'x'));
    struct Case
    {
        std::string path;
        std::string error;
    };
    // A folder, a missing file and a device. /dev/zero opens and never ends, so reading it to the
    // end would not return; it has to be refused by its kind.
    const Case cases[] = {
        {(folder / "finger.json").string(), "skarrow: cannot read " + (folder / "finger.json").string() + ": not a regular file"},
        {(folder / "none.json").string(), "skarrow: cannot open " + (folder / "none.json").string() + ": no such file"},
        {"/dev/zero", "skarrow: cannot read /dev/zero: not a regular file"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        e2e::PlayerOutput run = RunPlayer({"--headless", "--seconds", "0", "--data-dir", folder.String(), "--input", c.path});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err, std::vector<std::string>{c.error});
    }

    // Kept out of the table because the parser's wording is not compared in full, only how the
    // line starts and how long it is.
    e2e::PlayerOutput run = RunPlayer(
        {"--headless", "--seconds", "0", "--data-dir", folder.String(), "--input", (folder / "long.json").string()});
    EXPECT_EQ(run.exitCode, 2);
    // Guards the front() calls below and shows that the long text was not spread over several
    // lines.
    ASSERT_EQ(run.err.size(), 1u);
    // rfind with position 0 can match only at the very start, so a result of 0 means the line
    // begins with this prefix.
    EXPECT_EQ(run.err.front().rfind("skarrow: " + (folder / "long.json").string() + ": not valid JSON: ", 0), 0u);
    // The 5,000,000 characters must be cut down in the message; the limit counts the prefix and
    // the path too.
    EXPECT_LT(run.err.front().size(), 500u);
}
