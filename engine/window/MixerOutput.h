#pragma once
// The sound device (SDL2_mixer) as the audio service's output: each voice plays the clip
// resampled for its pitch on a mixing channel of its own, so one-shots overlap; a voice that is
// cut (a restart, a stop) is silenced at once.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioService.h"

struct Mix_Chunk;

namespace engine {

class MixerOutput final : public AudioOutput
{
public:
    static constexpr int OutputRate = 44100;
    static constexpr int Channels = 2;        // stereo, the same sample on both sides
    static constexpr int MixingChannels = 32; // voices heard at once; the oldest gives way

    // Opens the default sound device. Null, with `error`, when there is none.
    static std::unique_ptr<MixerOutput> Open(std::string& error);
    ~MixerOutput() override;
    MixerOutput(const MixerOutput&) = delete;
    MixerOutput& operator=(const MixerOutput&) = delete;

    void VoiceStarted(const AudioVoice& voice) override;
    void VoiceEnded(const AudioVoice& voice, bool cut) override;

    // Voices the device is playing now.
    int PlayingCount() const;
    // Resampled clips kept for reuse.
    size_t CachedCount() const { return cache.size(); }

private:
    // A clip resampled for one pitch. The samples must outlive the chunk that points at them.
    struct Resampled
    {
        Handle<const AudioClip> clip;
        const AudioClip* key = nullptr;   // compared only
        float pitch = 1.0f;
        std::vector<int16_t> samples;
        Mix_Chunk* chunk = nullptr;
        uint64_t lastUse = 0;
    };

    MixerOutput() = default;
    Resampled* ChunkFor(const AudioClip& clip, float pitch);
    int FreeChannel();
    void DropUnused();

    std::vector<std::unique_ptr<Resampled>> cache;
    std::vector<uint64_t> channelVoice;   // voice id per mixing channel; 0 for none
    std::vector<uint64_t> channelStart;   // when each channel's voice began (a use count)
    uint64_t uses = 0;
};

} // namespace engine
