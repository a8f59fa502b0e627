// The samples' pieces on their own: the console logger, the plain monster, and the hero's heal
// over stored values that an earlier run (or someone else) left.

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/boot/ISaveSystem.h"
#include "game/debug/SampleLoggers.h"
#include "game/debug/SampleSpawnables.h"

using namespace Ombrix::Lite::Samples;
using Ombrix::Lite::Utils::SavedCallback;
using Ombrix::Lite::Utils::SaveMode;

namespace {

// Keeps the messages in the order they came, so a test can compare the whole list and notice
// extra, missing or swapped lines.
class RecordingLogger final : public ILogger
{
public:
    std::vector<std::string> lines;
    void Log(const std::string& message) override { lines.push_back(message); }
};

// Keeps values in memory and records the save modes it was asked for.
class MemorySaveSystem final : public Ombrix::Lite::Utils::ISaveSystem
{
public:
    // Holds JSON text, not plain values: a number is stored as 140, but a string keeps its quotes.
    std::map<std::string, std::string> values;
    std::vector<SaveMode> modes;

    void InitSaveData(bool& saveDataValid) override { saveDataValid = true; }
    std::optional<std::string> GetValueText(const std::string& key) override
    {
        auto it = values.find(key);
        return it == values.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    void SetValueText(const std::string& key, std::string jsonText, SaveMode saveMode, SavedCallback) override
    {
        // Only this method adds to the recorded modes, one for each write; removals leave no trace
        // there. The callback is ignored, so code that waits for it would never hear back.
        values[key] = std::move(jsonText);
        modes.push_back(saveMode);
    }
    void RemoveKey(const std::string& key, SaveMode, SavedCallback) override { values.erase(key); }
    void RemoveKeys(const std::vector<std::string>&, SaveMode, SavedCallback) override {}
    void RemoveAllData(SavedCallback) override { values.clear(); }
    bool HasKey(const std::string& key) override { return values.contains(key); }
    void SaveData(SaveMode, SavedCallback) override {}
};

TEST(SampleLoggers, TheConsoleLoggerWritesOneLineToTheStandardOutput)
{
    // Capturing must begin before the logger writes. Reading the captured text also ends the
    // capture.
    testing::internal::CaptureStdout();
    ConsoleLog().Log("to the console");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "to the console\n");
}

TEST(SampleSpawnables, ThePlainMonsterHitsAndHeals)
{
    RecordingLogger logger;
    SpawnableMonster monster(logger);
    monster.Hit();
    monster.Heal(35);
    EXPECT_EQ(logger.lines, (std::vector<std::string>{"Monster hits", "Monster heals: 35"}));
}

TEST(SampleSpawnables, TheHeroAddsItsHealToTheStoredHealth)
{
    struct Case
    {
        const char* name;
        std::optional<std::string> stored;   // the JSON text under the key before; none: absent
        float speed;
        int points;
        // The speed as the log should show it, in its shortest form: 5.0f gives "5" and 0.1f gives
        // "0.1", without the float's further digits.
        std::string speedText;
        int health;
    };
    // An absent or unreadable health counts as 100, so 20 points give 120, while a stored 140
    // gives 160. INT_MAX - 5 plus 20 would overflow by 15 and stops at INT_MAX. There is no floor
    // at zero: 10 - 30 gives -20.
    const Case cases[] = {
        {"a first heal starts from 100", std::nullopt, 5.0f, 20, "5", 120},
        {"a stored health goes on", "140", 2.5f, 20, "2.5", 160},
        {"a stored text of another type counts as absent", "\"strong\"", 0.1f, 20, "0.1", 120},
        {"the sum is held at the int maximum", std::to_string(INT_MAX - 5), 1.0f, 20, "1", INT_MAX},
        {"a negative heal lowers it", "10", 3.0f, -30, "3", -20},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RecordingLogger logger;
        MemorySaveSystem saveSystem;
        // For the absent case the key must not be created at all, since an empty text would be a
        // different input.
        if (c.stored)
            saveSystem.values[SpawnableHero::HealthKey] = *c.stored;
        SpawnableHero hero(c.speed, logger, saveSystem);
        hero.Hit();
        hero.Heal(c.points);
        EXPECT_EQ(logger.lines, (std::vector<std::string>{"Hero hits", "Hero heals at speed: " + c.speedText,
                                                          "Hero Current health: " + std::to_string(c.health)}));
        // If the hero had stored nothing, the lookup would insert an empty text and the comparison
        // would fail without crashing.
        EXPECT_EQ(saveSystem.values[SpawnableHero::HealthKey], std::to_string(c.health));
        // Exactly one write for the hit and the heal together, so hitting saves nothing.
        EXPECT_EQ(saveSystem.modes, std::vector<SaveMode>{SaveMode::Normal});
    }
}

} // namespace
