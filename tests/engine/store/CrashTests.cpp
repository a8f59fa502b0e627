// Kills a writing process at random moments and checks that what it left is always whole.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <random>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/DataFiles.h"
#include "engine/store/Preferences.h"
#include "engine/store/SaveStore.h"
#include "tests/engine/store/StoreFixture.h"

using engine::DataFiles;
using engine::Preferences;
using engine::SaveStore;

namespace {

constexpr int Rounds = 300;
constexpr int MaxKillDelayUs = 15000;
const char* const RecordKeys[] = {"ResourceDatabase", "XpData", "FtueData"};
constexpr const char* PrefKey = "CurrentLayer";

struct CrashRecord
{
    int counter = 0;
    std::string payload;
};

void to_json(nlohmann::json& json, const CrashRecord& record)
{
    json = {{"counter", record.counter}, {"payload", record.payload}};
}

void from_json(const nlohmann::json& json, CrashRecord& record)
{
    json.at("counter").get_to(record.counter);
    json.at("payload").get_to(record.payload);
}

// A few kilobytes, so a record spans more than one database page.
std::string Payload(int counter)
{
    std::string text;
    while (text.size() < 6000)
        text += std::to_string(counter) + ",";
    return text;
}

// Big enough that a write takes several system calls; the first line names the version.
std::string FileContent(int version)
{
    std::string text = "version " + std::to_string(version) + "\n";
    std::string line = "line of version " + std::to_string(version) + " ";
    while (text.size() < 32 * 1024)
        text += line + std::to_string(text.size()) + "\n";
    return text + "end\n";
}

// The version of a whole file; empty for anything else (torn, empty, foreign).
std::optional<int> FileVersion(const std::string& text)
{
    if (text.rfind("version ", 0) != 0)
        return std::nullopt;
    int version = std::atoi(text.c_str() + 8);
    if (text != FileContent(version))
        return std::nullopt;
    return version;
}

// Everything the writer keeps, read back as the game would after a restart.
struct Snapshot
{
    std::vector<int> values;   // each record's counter, then the preference, then the file version
    bool whole = true;
    std::string problem;

    int Min() const { return *std::min_element(values.begin(), values.end()); }
    int Max() const { return *std::max_element(values.begin(), values.end()); }
};

Snapshot ReadEverything(const std::filesystem::path& file)
{
    Snapshot snapshot;
    for (const char* key : RecordKeys)
    {
        CrashRecord record = SaveStore::Load<CrashRecord>(key, CrashRecord{-1, ""});
        if (record.counter < 0 || record.payload != Payload(record.counter))
        {
            snapshot.whole = false;
            snapshot.problem = std::string("record ") + key;
        }
        snapshot.values.push_back(record.counter);
    }
    snapshot.values.push_back(Preferences::GetInt(PrefKey, -1));
    std::optional<int> version;
    try
    {
        version = FileVersion(DataFiles::ReadText(file));
    }
    catch (const std::exception& error)
    {
        snapshot.problem = error.what();
    }
    if (!version)
    {
        snapshot.whole = false;
        snapshot.problem = "file";
    }
    snapshot.values.push_back(version.value_or(-1));
    return snapshot;
}

// The child: from the oldest value on disk, rewrite everything in a fixed order, forever. So at
// any moment every value is k or k - 1 for the iteration k in progress.
[[noreturn]] void RunWriter(const std::filesystem::path& file)
{
    try
    {
        int counter = ReadEverything(file).Min();
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);   // parent gone
        while (std::chrono::steady_clock::now() < deadline)
        {
            ++counter;
            for (const char* key : RecordKeys)
                if (!SaveStore::Save(key, CrashRecord{counter, Payload(counter)}))
                    _exit(2);
            if (!Preferences::SetInt(PrefKey, counter))
                _exit(2);
            DataFiles::WriteText(file, FileContent(counter));
        }
    }
    catch (...)
    {
        _exit(3);
    }
    _exit(0);
}

class CrashTest : public store_tests::StoreTest
{
};

} // namespace

TEST_F(CrashTest, AWriterKilledAtAnyMomentLeavesEveryRecordAndTheFileWhole)
{
    const std::filesystem::path file = DataFiles::Resolve("SaveData");
    for (const char* key : RecordKeys)
        ASSERT_TRUE(SaveStore::Save(key, CrashRecord{0, Payload(0)}));
    ASSERT_TRUE(Preferences::SetInt(PrefKey, 0));
    DataFiles::WriteText(file, FileContent(0));

    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delay(0, MaxKillDelayUs);
    int lastMin = 0;
    int killedMidway = 0;   // rounds that left values of two iterations behind
    for (int round = 0; round < Rounds; ++round)
    {
        engine::StoreDatabase::CloseCurrent();   // a connection must not cross fork()
        pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0)
            RunWriter(file);

        usleep(static_cast<useconds_t>(delay(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped by itself, status " << status << " in round " << round;

        engine::LogCapture log;
        Snapshot snapshot = ReadEverything(file);
        ASSERT_TRUE(snapshot.whole) << snapshot.problem << " in round " << round;
        ASSERT_TRUE(log.Texts(engine::LogLevel::Error).empty()) << log.Texts(engine::LogLevel::Error)[0];
        ASSERT_LE(snapshot.Max() - snapshot.Min(), 1) << "a committed save went missing in round " << round;
        ASSERT_GE(snapshot.Min(), lastMin) << "values went back in round " << round;
        killedMidway += snapshot.Max() != snapshot.Min();
        lastMin = snapshot.Min();
    }
    // The kills must have landed while writing, or the test proved nothing.
    EXPECT_GT(lastMin, 0);
    EXPECT_GT(killedMidway, 0);
    RecordProperty("iterations", lastMin);
    RecordProperty("killedMidway", killedMidway);
    std::printf("writer iterations completed: %d, rounds killed mid-iteration: %d of %d\n", lastMin, killedMidway,
                Rounds);
}
