// Synthesised clips, audio sources (restart, one-shot, stop) and the recording null output.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioService.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/DataPaths.h"
#include "engine/scene/TypeRegistry.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

TEST(AudioClip, SynthesisFollowsTheParameters)
{
    AudioClip clip;
    clip.waveform = Waveform::Square;
    clip.frequency = 1000;
    clip.duration = 0.5f;
    clip.attack = 0.0f;
    clip.release = 0.0f;
    clip.volume = 0.5f;
    clip.sampleRate = 8000;
    clip.Synthesise();
    // 0.5 s at 8000 samples a second gives 4000 samples.
    ASSERT_EQ(clip.Samples().size(), 4000u);
    EXPECT_FLOAT_EQ(clip.Length(), 0.5f);
    // A square wave of 1 kHz at 8 kHz: four samples up, four down.
    EXPECT_FLOAT_EQ(clip.Samples()[1], 0.5f);
    // One cycle is 8 samples, so index 1 lies inside the upper half and index 5 inside the lower,
    // both clear of the edges at 0 and 4.
    EXPECT_FLOAT_EQ(clip.Samples()[5], -0.5f);

    clip.waveform = Waveform::Sine;
    clip.attack = 0.1f;
    clip.release = 0.1f;
    clip.decay = 3.0f;
    // Changed parameters reach the samples only through another call to Synthesise, which replaces
    // the old ones.
    clip.Synthesise();
    EXPECT_FLOAT_EQ(clip.Samples().front(), 0.0f);   // fades in from silence
    EXPECT_NEAR(clip.Samples().back(), 0.0f, 1e-3f); // and out to it
    float peak = 0;
    for (float sample : clip.Samples())
        peak = std::max(peak, std::fabs(sample));
    EXPECT_LE(peak, 0.5f);
    // The upper bound is the volume; the lower one catches a clip that the fades and decay have
    // all but silenced.
    EXPECT_GT(peak, 0.2f);
}

TEST(AudioClip, LoadsFromItsAssetFileAndNoiseRepeats)
{
    testing_support::TempDir folder;
    // The data root and the asset database are global, so the root is remembered here and both are
    // reset at the end for other tests.
    std::filesystem::path previous = DataPaths::Root();
    DataPaths::SetRoot(folder.Path());
    AssetDatabase::Global().Clear();
    RegisterAudioTypes(TypeRegistry::Global());
    std::filesystem::create_directories(folder / "assets/Audio");
    testing_support::WriteFile(folder / "assets/Audio/Dig.json",
                               R"({"type": "engine.AudioClip", "waveform": "Noise", "duration": 0.1, "decay": 20})");
    AudioClip* clip = AssetDatabase::Global().Load<AudioClip>("Audio/Dig");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->waveform, Waveform::Noise);
    EXPECT_EQ(clip->Name(), "Dig");
    // The file names no sample rate, so this count also fixes the default: 2205 samples in 0.1 s
    // is 22050 a second.
    ASSERT_EQ(clip->Samples().size(), 2205u);
    // A copy is needed, since synthesising again rewrites the clip's own samples. The noise must
    // come out identical each time.
    std::vector<float> first = clip->Samples();
    clip->Synthesise();
    EXPECT_EQ(clip->Samples(), first);
    AssetDatabase::Global().Clear();
    DataPaths::SetRoot(previous);
}

class AudioSources : public ::testing::Test
{
protected:
    // The body runs after all members below are initialised, so the engine, the audio service and
    // both clips already exist when the source is made.
    AudioSources()
    {
        clip.duration = 0.5f;
        clip.Synthesise();
        other.duration = 0.2f;
        other.Synthesise();
        source = &engine.CreateObject("Speaker").AttachComponent<AudioSource>();
        source->clip = &clip;
    }
    // Valid only while the service plays through the recording null output, as the pointer is
    // dereferenced unchecked.
    NullAudioOutput& Recorder() { return *audio.Recorder(); }

    Engine engine;
    AudioService& audio = engine.AddService<AudioService>();
    AudioClip clip;
    AudioClip other;
    AudioSource* source = nullptr;
};

TEST_F(AudioSources, PlayRestartsAndOneShotsOverlap)
{
    source->pitch = 1.25f;
    source->Play();
    source->PlayOneOff(&other);
    source->PlayOneOff(&other);
    EXPECT_EQ(audio.Voices().size(), 3u);
    // Short enough that all three sounds are still running: even the 0.2 s one-shots last 0.16 s
    // at a pitch of 1.25.
    engine.Frame(0.1f);
    source->Play();   // cuts the first restartable sound only
    EXPECT_EQ(audio.Voices().size(), 3u);
    EXPECT_EQ(Recorder().cutCount, 1);

    ASSERT_EQ(Recorder().played.size(), 4u);
    const PlayRecord& first = Recorder().played[0];
    EXPECT_EQ(first.source, "Speaker");
    EXPECT_EQ(first.clip, &clip);
    EXPECT_FALSE(first.oneShot);
    EXPECT_FLOAT_EQ(first.pitch, 1.25f);
    EXPECT_TRUE(Recorder().played[1].oneShot);
    EXPECT_EQ(Recorder().played[1].clip, &other);
    // No frame has run since the second Play, so the clock still shows the time at which it was
    // recorded.
    EXPECT_DOUBLE_EQ(Recorder().played[3].time, engine.GetClock().unscaledTime);
}

// A headless run of days keeps the newest records, not every sound since the start.
TEST_F(AudioSources, TheRecordKeepsTheNewestSoundsWithinItsLimit)
{
    const size_t plays = NullAudioOutput::RecordLimit + 10;
    for (size_t i = 0; i + 1 < plays; ++i)
        source->PlayOneOff(&other);
    // A different clip marks the last play, so the check on the final record proves that the
    // newest one survives.
    source->PlayOneOff(&clip);

    // Records are dropped half a limit at a time and not one by one. With a limit of 100, 110
    // plays would drop 50 and keep 60.
    EXPECT_EQ(Recorder().droppedCount, NullAudioOutput::RecordLimit / 2);
    EXPECT_EQ(Recorder().played.size(), plays - Recorder().droppedCount);
    EXPECT_LE(Recorder().played.size(), NullAudioOutput::RecordLimit);
    EXPECT_EQ(Recorder().played.back().clip, &clip);
    Recorder().Clear();
    EXPECT_EQ(Recorder().droppedCount, 0u);
}

TEST_F(AudioSources, SoundsEndAfterTheirLengthOverThePitch)
{
    source->pitch = 2.0f;
    source->Play();   // 0.5 s at double speed
    EXPECT_TRUE(source->IsPlaying());
    // The sound lasts 0.5 / 2 = 0.25 s, so it is still playing at 0.2 s and has ended by 0.3 s.
    engine.Frame(0.2f);
    EXPECT_TRUE(source->IsPlaying());
    engine.Frame(0.1f);
    EXPECT_FALSE(source->IsPlaying());
    // A sound that runs out counts as finished, while one that is stopped or restarted counts as
    // cut.
    EXPECT_EQ(Recorder().finishedCount, 1);
    EXPECT_TRUE(audio.Voices().empty());
}

TEST_F(AudioSources, IsPlayingIgnoresOneShotsAndStopEndsEverything)
{
    source->PlayOneOff(&other);
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(audio.Voices().empty());
    // Stop cuts the one-shot as well as the restartable sound, hence two.
    EXPECT_EQ(Recorder().cutCount, 2);
}

TEST_F(AudioSources, ASwitchedOffSourceIsSilent)
{
    source->Play();
    source->GetObject().SetSelfActive(false);
    EXPECT_TRUE(audio.Voices().empty());   // switching off stops it
    LogCapture log;
    source->Play();
    source->PlayOneOff(&other);
    source->PlayOneOff(nullptr);
    EXPECT_TRUE(audio.Voices().empty());
    // One warning for each call on the inactive source, the null clip included.
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 3u);
    // Switched on again, so that the missing clip is the only reason left for silence.
    source->GetObject().SetSelfActive(true);
    source->clip = nullptr;
    source->Play();   // no clip: nothing, quietly
    EXPECT_TRUE(audio.Voices().empty());
}

TEST_F(AudioSources, ADestroyedSourceLeavesNoVoice)
{
    source->PlayOneOff(&other);
    engine.Destroy(source->GetObject());
    // Far shorter than the 0.2 s clip, so the voice is gone because its source was destroyed and
    // not because it ran out.
    engine.Frame(0.01f);
    EXPECT_TRUE(audio.Voices().empty());
}

} // namespace
