// The customer states and signals the game ships: each loads, and every state leads somewhere.

#include "tests/game/museum/MuseumFixture.h"

using namespace museum_tests;

namespace {

// Points the data root at the game's own data folder, loads the files in its states directory
// through the asset database and checks their links, then spot-checks a few destination and pause
// settings and the four signals by name.
class ShippedMuseumData : public MuseumFixture
{
};

TEST_F(ShippedMuseumData, EveryStateLoadsAndNamesNextStatesThatLoadToo)
{
    engine::DataPaths::SetRoot(SKARROW_DATA_DIR);
    int states = 0;
    for (const auto& file : std::filesystem::directory_iterator(std::filesystem::path(SKARROW_DATA_DIR) / "assets/Museum/States"))
    {
        // The stem drops the extension, so a file for Leaving is loaded as Museum/States/Leaving.
        const std::string path = "Museum/States/" + file.path().stem().string();
        CustomerState* state = engine::AssetDatabase::Global().Load<CustomerState>(path);
        ASSERT_NE(state, nullptr) << path;
        EXPECT_FALSE(state->NextPossibleStates.empty()) << path;
        for (CustomerState* next : state->NextPossibleStates)
            EXPECT_NE(next, nullptr) << path;
        ++states;
    }
    // Pins the number of files in the folder, so adding or removing a state means changing it
    // here.
    EXPECT_EQ(states, 9);
    EXPECT_EQ(Asset<CustomerState>("Museum/States/Leaving").DestinationType, DestinationType::Exit);
    EXPECT_FALSE(Asset<CustomerState>("Museum/States/Leaving").WillPauseAtEnd);
    EXPECT_TRUE(Asset<CustomerState>("Museum/States/Entering").WillPauseAtEnd);
    for (const char* name : {"CustomerEntered", "CustomerHeadingToStall", "CustomerAtStall", "CustomerLeft"})
        EXPECT_NE(engine::AssetDatabase::Global().Load<AiSignal>(std::string("Museum/Signals/") + name), nullptr) << name;
}

} // namespace
