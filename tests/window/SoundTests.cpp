// Sound through SDL2_mixer on SDL's file-writing device: what is heard is checked in the file.
// A pitch plays the clip faster and higher, one-shots overlap, a restart cuts the voice before.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/window/MixerOutput.h"
#include "tests/support/TempDir.h"

namespace {

class MixerSound : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", (folder / "heard.raw").c_str(), 1);
        clip.waveform = engine::Waveform::Sine;
        clip.frequency = 441.0f;
        clip.duration = 0.5f;
        clip.attack = 0.0f;
        clip.release = 0.0f;
        clip.volume = 0.8f;
        clip.Synthesise();
    }

    std::unique_ptr<engine::MixerOutput> Open()
    {
        std::string error;
        std::unique_ptr<engine::MixerOutput> output = engine::MixerOutput::Open(error);
        EXPECT_TRUE(output) << error;
        return output;
    }

    // The left channel of what the device wrote: 16-bit stereo at the mixer's rate.
    std::vector<int16_t> Heard(bool& channelsAgree)
    {
        std::string bytes = testing_support::ReadFile(folder / "heard.raw");
        std::vector<int16_t> left;
        channelsAgree = true;
        for (size_t i = 0; i + 3 < bytes.size(); i += 4)
        {
            int16_t l = 0, r = 0;
            std::memcpy(&l, &bytes[i], 2);
            std::memcpy(&r, &bytes[i + 2], 2);
            channelsAgree = channelsAgree && l == r;
            left.push_back(l);
        }
        return left;
    }

    testing_support::TempDir folder;
    engine::AudioClip clip;
};

TEST_F(MixerSound, APitchOfTwoPlaysTheClipAnOctaveHigherForHalfItsLength)
{
    {
        std::unique_ptr<engine::MixerOutput> output = Open();
        ASSERT_TRUE(output);
        engine::AudioVoice voice;
        voice.id = 1;
        voice.clip = &clip;
        voice.pitch = 2.0f;
        output->VoiceStarted(voice);
        EXPECT_EQ(output->PlayingCount(), 1);
        // The device plays in real time; a busy machine may be late, so it is given time.
        auto start = std::chrono::steady_clock::now();
        while (output->PlayingCount() > 0 && std::chrono::steady_clock::now() - start < std::chrono::seconds(10))
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_EQ(output->PlayingCount(), 0);
    }
    bool agree = false;
    std::vector<int16_t> heard = Heard(agree);
    EXPECT_TRUE(agree);
    size_t first = 0;
    while (first < heard.size() && heard[first] == 0)
        ++first;
    size_t last = heard.size();
    while (last > first && heard[last - 1] == 0)
        --last;
    ASSERT_LT(first, last) << "nothing was heard";
    const double rate = engine::MixerOutput::OutputRate;
    EXPECT_NEAR((last - first) / rate, 0.25, 0.01);
    int crossings = 0, peak = 0;
    for (size_t i = first + 1; i < last; ++i)
    {
        crossings += (heard[i - 1] < 0) != (heard[i] < 0);
        peak = std::max(peak, std::abs(static_cast<int>(heard[i])));
    }
    double hertz = crossings / 2.0 / ((last - first) / rate);
    EXPECT_NEAR(hertz, 882.0, 882.0 * 0.02);
    EXPECT_NEAR(peak / 32767.0, 0.8, 0.03);
}

TEST_F(MixerSound, OneShotsOverlapAndARestartCutsTheSourcesVoice)
{
    engine::Engine engine;
    auto& audio = engine.AddService<engine::AudioService>();
    std::unique_ptr<engine::MixerOutput> opened = Open();
    ASSERT_TRUE(opened);
    engine::MixerOutput* output = opened.get();
    audio.SetOutput(std::move(opened));
    auto& source = engine.CreateObject("Speaker").AttachComponent<engine::AudioSource>();
    source.clip = &clip;

    source.Play();
    source.PlayOneOff(&clip);
    source.PlayOneOff(&clip);
    EXPECT_EQ(output->PlayingCount(), 3);
    source.Play();   // the first Play's voice is cut, the one-shots go on
    EXPECT_EQ(output->PlayingCount(), 3);
    EXPECT_EQ(audio.Voices().size(), 3u);
    source.Stop();
    EXPECT_EQ(output->PlayingCount(), 0);
    // One clip at one pitch is resampled once, whatever the number of voices.
    EXPECT_EQ(output->CachedCount(), 1u);
    source.pitch = 1.5f;
    source.PlayOneOff(&clip);
    EXPECT_EQ(output->CachedCount(), 2u);
}

} // namespace
