#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/PersistentData.h"
#include "engine/store/SaveStore.h"
#include "engine/store/StoreDatabase.h"
#include "game/boot/BootTypes.h"
#include "game/boot/GameDataManager.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

class GameDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Ombrix::Lite::RegisterBootTypes(TypeRegistry::Global());
        PersistentData::SetFolder(saves.Path());
    }
    void TearDown() override { StoreDatabase::CloseCurrent(); }

    int LoadedLevel()
    {
        SceneObject& object = engine.CreateScene("Test").CreateObject("Level");
        return object.AttachComponent<GameDataManager>().GameData.currentVisualLevel;
    }

    testing_support::TempDir saves;
    Engine engine;
};

} // namespace

// The level record is read as strictly as every other record: a level that is not a whole
// number in the int range is unreadable, answered with level 1 and logged, and the row stays
// for the next save. Casting 1e30 to an int would be undefined; 2.7 used to pass for 2.
TEST_F(GameDataTest, AStoredLevelIsReadOnlyWhenItIsAWholeInt)
{
    struct Case
    {
        const char* row;
        std::optional<int> level;   // empty: unreadable
    };
    const Case cases[] = {
        {R"({"currentVisualLevel":7})", 7},
        {R"({"currentVisualLevel":-2})", -2},   // no lower bound
        {R"({"currentVisualLevel":12.0})", 12},
        {R"({"currentVisualLevel":1e30})", std::nullopt},
        {R"({"currentVisualLevel":-1e30})", std::nullopt},
        {R"({"currentVisualLevel":2.7})", std::nullopt},
        {R"({"currentVisualLevel":"3"})", std::nullopt},
        {R"({"level":3})", std::nullopt},
        {R"([3])", std::nullopt},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.row);
        ASSERT_TRUE(SaveStore::SaveText("GameData", c.row));
        LogCapture log;
        EXPECT_EQ(LoadedLevel(), c.level.value_or(1));
        const std::vector<std::string> errors = log.Texts(LogLevel::Error);
        if (c.level)
        {
            EXPECT_TRUE(errors.empty()) << errors.front();
        }
        else
        {
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors[0].rfind("Save store: record \"GameData\" cannot be read", 0), 0u) << errors[0];
            EXPECT_EQ(SaveStore::LoadText("GameData"), c.row);
        }
    }
}
