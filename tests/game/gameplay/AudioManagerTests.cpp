// Sound effects by kind: one-shots overlap, restarts cut, the pitch spread, short lists.

#include "tests/game/gameplay/GameplayFixture.h"
#include "tests/support/GameSceneJson.h"

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "game/gameplay/AudioManager.h"
#include "game/gameplay/AudioManagerInstaller.h"

using namespace gameplay_tests;

namespace {

// Runs the manager on a scene holding nothing but the audio object, with six small clip files
// written to the temporary folder in place of the shipped ones.
class Sfx : public GameplayFixture
{
protected:
    void SetUp() override
    {
        GameplayFixture::SetUp();
        // The clip files must exist before LoadScene, because the sources in the scene refer to
        // them.
        std::filesystem::create_directories(folder / "assets/Audio");
        for (const char* name : {"Cash", "Dig", "BoneOut", "UiButton", "Unlock", "BonePut"})
            testing_support::WriteFile(folder / ("assets/Audio/" + std::string(name) + ".json"),
                                       R"({"type": "engine.AudioClip", "duration": 0.3})");
        LoadScene("[" + testing_support::AudioManagerObject() + "]");
        manager = &Get<Velloran::AudioManager>("Audio");
    }
    engine::NullAudioOutput& Played() { return *audio->Recorder(); }
    // Counts the voices sounding now, by the path of the object that owns their source. Voices
    // without a source are skipped.
    size_t VoicesOf(const std::string& path)
    {
        size_t count = 0;
        for (const engine::AudioVoice& voice : audio->Voices())
            count += voice.source && voice.source->GetObject().Path() == path ? 1 : 0;
        return count;
    }

    Velloran::AudioManager* manager = nullptr;
};

TEST_F(Sfx, CashOneShotsOverlapWhileDigRestarts)
{
    // The clip lasts 0.3 s and a single frame passes between the calls, so the first voice is
    // still sounding when the second starts.
    manager->PlaySfxOneShot(SfxType::Cash, 0.2f);
    Frames(1);
    manager->PlaySfxOneShot(SfxType::Cash, 0.2f);
    EXPECT_EQ(VoicesOf("Audio/Cash"), 2u);

    manager->PlaySfx(SfxType::Dig, 0.3f);
    Frames(1);
    manager->PlaySfx(SfxType::Dig, 0.3f);
    EXPECT_EQ(VoicesOf("Audio/Dig"), 1u);
    // The second Dig call stopped the first voice and reused its source: one voice left, one cut
    // counted. The Cash calls add no cut.
    EXPECT_EQ(Played().cutCount, 1);

    // A cut play stays in the list, so entries 0 and 1 are Cash and 2 and 3 are Dig. The assertion
    // is fatal because the lines below index into it.
    ASSERT_EQ(Played().played.size(), 4u);
    EXPECT_TRUE(Played().played[0].oneShot);
    EXPECT_EQ(Played().played[0].clipName, "Cash");
    EXPECT_FALSE(Played().played[2].oneShot);
    EXPECT_EQ(Played().played[2].source, "Audio/Dig");
}

TEST_F(Sfx, PitchIsExactlyOneWithoutSpreadAndStaysWithinTheSpread)
{
    // Leaving the spread out must equal passing 0.0f. Both give exactly 1, hence the comparison
    // without tolerance.
    manager->PlaySfxOneShot(SfxType::UiButton);
    manager->PlaySfxOneShot(SfxType::Unlock, 0.0f);
    EXPECT_EQ(Played().played[0].pitch, 1.0f);
    EXPECT_EQ(Played().played[1].pitch, 1.0f);

    // Both start outside the possible range of 0.7 to 1.3, so the first draw replaces them.
    float low = 2;
    float high = 0;
    // The range is 0.6 wide, so with even draws about one in six falls below 0.8 and one in six
    // above 1.2. Over 200 draws, missing either end is practically impossible.
    for (int i = 0; i < 200; ++i)
    {
        manager->PlaySfx(SfxType::Dig, 0.3f);
        float pitch = Played().played.back().pitch;
        low = std::min(low, pitch);
        high = std::max(high, pitch);
    }
    EXPECT_GE(low, 0.7f);
    EXPECT_LE(high, 1.3f);
    EXPECT_LT(low, 0.8f);    // the draws spread over the range
    EXPECT_GT(high, 1.2f);
    // The pitch stays on the source until the next call for that kind.
    EXPECT_EQ(Get<engine::AudioSource>("Audio/Dig").pitch, Played().played.back().pitch);
}

TEST_F(Sfx, AListShorterThanTheKindsPlaysNothingAndWarns)
{
    // Sources are found by the number of the kind. Two entries leave Cash (0) and Dig (1), while
    // Unlock (4) and BonePut (5) point past the end.
    manager->sfxIdWise.resize(2);
    engine::LogCapture log;
    manager->PlaySfxOneShot(SfxType::Unlock);
    manager->PlaySfx(SfxType::BonePut, 0.2f);
    EXPECT_TRUE(Played().played.empty());
    EXPECT_TRUE(log.Contains("AudioManager on 'Audio' has no audio source for Unlock (entry 4)"));
    EXPECT_TRUE(log.Contains("AudioManager on 'Audio' has no audio source for BonePut (entry 5)"));

    manager->sfxIdWise[1].Reset();   // an empty entry
    manager->PlaySfx(SfxType::Dig);
    EXPECT_TRUE(Played().played.empty());
    // Entry 0 is untouched and still plays: a missing source silences its own kind and no other.
    manager->PlaySfxOneShot(SfxType::Cash);
    EXPECT_EQ(Played().played.size(), 1u);
}

TEST_F(Sfx, DesignerEventsCallTheKindWithNoSpread)
{
    // Takes the path of a designer event by hand: find the type, find its operation, bind the JSON
    // argument, then run the resulting call.
    const engine::TypeEntry* entry = engine::TypeRegistry::Global().Find("Velloran.AudioManager");
    ASSERT_NE(entry, nullptr);
    const engine::OperationDesc* operation = entry->FindOperation("PlaySfxOneShot");
    ASSERT_NE(operation, nullptr);
    engine::LoadReport report;
    engine::ReadContext context(report, engine::TypeRegistry::Global(), "test");
    std::function<void()> call;
    engine::Json argument = "Unlock";
    // bind reads the text "Unlock" as a kind and stores the finished action in call.
    ASSERT_TRUE(operation->bind(*manager, &argument, context, call));
    call();
    ASSERT_EQ(Played().played.size(), 1u);
    EXPECT_EQ(Played().played[0].source, "Audio/Unlock");
    // The event carries one argument, the kind, so the spread keeps its default of none.
    EXPECT_EQ(Played().played[0].pitch, 1.0f);
}

} // namespace

namespace {

// The six clips the game ships are synthesised from their asset files in data/.
TEST(SfxClips, EveryKindHasAShortClipInTheDataFolder)
{
    skarrow::RegisterAllTypes();
    // Root and database are global to the test program, so the former root is kept and put back at
    // the end.
    std::filesystem::path previous = engine::DataPaths::Root();
    engine::DataPaths::SetRoot(SKARROW_DATA_DIR);
    // The Sfx tests use the same asset names for their own files; clearing makes sure these clips
    // are read from the data folder.
    engine::AssetDatabase::Global().Clear();
    for (const char* name : {"Cash", "Dig", "BoneOut", "UiButton", "Unlock", "BonePut"})
    {
        engine::LogCapture log;
        auto* clip = engine::AssetDatabase::Global().Load<engine::AudioClip>(std::string("Audio/") + name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_TRUE(log.Lines().empty()) << name;
        EXPECT_GT(clip->Length(), 0.02f) << name;
        EXPECT_LT(clip->Length(), 0.5f) << name;
        float peak = 0;
        // The peak is the largest absolute sample: above 0.1 the clip is not near silence, and up
        // to 1 it stays within full scale.
        for (float sample : clip->Samples())
            peak = std::max(peak, std::fabs(sample));
        EXPECT_GT(peak, 0.1f) << name;
        EXPECT_LE(peak, 1.0f) << name;
    }
    engine::AssetDatabase::Global().Clear();
    engine::DataPaths::SetRoot(previous);
}

// Made from the editor's asset menu like the other feature installers.
TEST(AudioManagerInstaller, CarriesItsAssetMenuEntry)
{
    EXPECT_STREQ(AudioManagerInstaller::AssetMenu, "Installers/AudioManagerInstaller");
    EXPECT_STREQ(AudioManagerInstaller::DefaultFileName, "AudioManagerInstaller");
}

} // namespace
