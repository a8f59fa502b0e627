// Sounds restarted and ending, as the dig sound is on every hit, must not allocate once the
// lists have their sizes. Counts every allocation of this program.

#include <gtest/gtest.h>

#include "engine/audio/AudioService.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "tests/support/AllocationCount.h"

using namespace engine;

namespace {

TEST(AudioAllocations, RestartedAndEndingSoundsAllocateOnlyTheFirstTime)
{
    Engine engine;
    AudioService& audio = engine.AddService<AudioService>();
    AudioClip clip;
    clip.duration = 0.5f;
    clip.Synthesise();
    AudioClip blip;
    blip.duration = 0.05f;
    blip.Synthesise();
    AudioSource& source = engine.CreateObject("Speaker").AttachComponent<AudioSource>();
    source.clip = &clip;

    // Every frame the sound starts again (cutting the last one) with a short one-shot on top,
    // which has ended by the next frame.
    auto round = [&] {
        audio.Recorder()->Clear();
        for (int frame = 0; frame < 30; ++frame)
        {
            source.Play();
            source.PlayOneOff(&blip);
            engine.Frame(0.1f);
        }
    };
    round();
    const long before = testing_support::AllocationCount();
    round();
    EXPECT_EQ(testing_support::AllocationCount() - before, 0);
    EXPECT_EQ(audio.Recorder()->cutCount, 30);
    EXPECT_EQ(audio.Recorder()->finishedCount, 30);
}

} // namespace
