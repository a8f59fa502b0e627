/*
 * Turns voice events into SDL_mixer channel plays. A starting voice gets a resampled chunk from
 * the cache, then a channel, and its id is noted there so that the ending event can find it. One
 * rising counter stamps both cache use and channel starts, which lets the oldest of either be
 * picked. Chunks only point at samples owned by their cache entry, so an entry must outlive any
 * playing of it.
 */
#include "engine/window/MixerOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/window/Resample.h"

namespace engine {

namespace {

constexpr size_t CacheLimit = 64;   // resampled clips kept; each game sound at a few pitches

} // namespace

std::unique_ptr<MixerOutput> MixerOutput::Open(std::string& error)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        error = std::string("no sound device: ") + SDL_GetError();
        return nullptr;
    }
    // No changes allowed: SDL converts for the device, and our chunks stay in this format.
    if (Mix_OpenAudioDevice(OutputRate, AUDIO_S16SYS, Channels, 1024, nullptr, 0) != 0)
    {
        error = std::string("no sound device: ") + Mix_GetError();
        // Undoes the subsystem start above, since no object exists yet whose destructor would.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerOutput> output(new MixerOutput());
    // The tables take the number of channels the mixer reports, so their indices match its channel
    // numbers.
    int channels = Mix_AllocateChannels(MixingChannels);
    output->channelVoice.assign(static_cast<size_t>(channels), 0);
    output->channelStart.assign(static_cast<size_t>(channels), 0);
    return output;
}

MixerOutput::~MixerOutput()
{
    // Channels stop before their chunks are freed; the sample vectors go last, with the members.
    Mix_HaltChannel(-1);
    for (const auto& entry : cache)
        Mix_FreeChunk(entry->chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerOutput::VoiceStarted(const AudioVoice& voice)
{
    if (!voice.clip || voice.clip->Samples().empty())
        return;
    // Comes before a channel is chosen, so a clip that yields no samples doesn't cost a playing
    // voice its channel.
    Resampled* resampled = ChunkFor(*voice.clip, voice.pitch);
    if (!resampled)
        return;
    int channel = FreeChannel();
    if (channel < 0)
        return;
    // A channel keeps its volume from the voice before, so it is set anew each time, ahead of the
    // first sample. Volume 0.5 becomes 64 of 128.
    Mix_Volume(channel, static_cast<int>(std::lround(Scalar::ClampUnit(voice.volume) * MIX_MAX_VOLUME)));
    if (Mix_PlayChannel(channel, resampled->chunk, 0) < 0)
        return;
    channelVoice[static_cast<size_t>(channel)] = voice.id;
    channelStart[static_cast<size_t>(channel)] = ++uses;
}

void MixerOutput::VoiceEnded(const AudioVoice& voice, bool cut)
{
    // A voice that reached its end is left to ring out its last samples.
    for (size_t channel = 0; channel < channelVoice.size(); ++channel)
        if (channelVoice[channel] == voice.id)
        {
            if (cut)
                Mix_HaltChannel(static_cast<int>(channel));
            // The channel may still be sounding here. FreeChannel and DropUnused ask the mixer
            // rather than this table, so neither takes it for idle.
            channelVoice[channel] = 0;
        }
}

int MixerOutput::PlayingCount() const
{
    return Mix_Playing(-1);
}

int MixerOutput::FreeChannel()
{
    int oldest = -1;
    for (size_t channel = 0; channel < channelVoice.size(); ++channel)
    {
        if (!Mix_Playing(static_cast<int>(channel)))
            return static_cast<int>(channel);
        // With every channel busy the smallest start stamp loses: of 12, 7 and 9, the second
        // channel is halted and reused.
        if (oldest < 0 || channelStart[channel] < channelStart[static_cast<size_t>(oldest)])
            oldest = static_cast<int>(channel);
    }
    if (oldest >= 0)
        Mix_HaltChannel(oldest);
    return oldest;
}

MixerOutput::Resampled* MixerOutput::ChunkFor(const AudioClip& clip, float pitch)
{
    for (const auto& entry : cache)
        if (entry->key == &clip && !entry->clip.IsEmpty() && entry->pitch == pitch)
        {
            entry->lastUse = ++uses;
            return entry.get();
        }
    // Makes room before the new entry is added: a full cache of 64 falls to 63 first.
    DropUnused();
    auto made = std::make_unique<Resampled>();
    made->clip = &clip;
    made->key = &clip;
    made->pitch = pitch;
    // The volume is the channel's, so one resampled clip serves every volume.
    made->samples = ResampleVoice(clip.Samples(), clip.SampleRate(), pitch, 1.0f, OutputRate, Channels);
    if (made->samples.empty())
        return nullptr;
    // The mixer doesn't copy these samples, so the vector must not change from here on. The length
    // is in bytes, two per sample.
    made->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(made->samples.data()),
                                    static_cast<Uint32>(made->samples.size() * sizeof(int16_t)));
    if (!made->chunk)
        return nullptr;
    made->lastUse = ++uses;
    cache.push_back(std::move(made));
    return cache.back().get();
}

void MixerOutput::DropUnused()
{
    // Gone clips first, then the least recently used, never one that a channel still plays.
    auto playing = [&](const Resampled& entry) {
        for (size_t channel = 0; channel < channelVoice.size(); ++channel)
            if (Mix_Playing(static_cast<int>(channel)) && Mix_GetChunk(static_cast<int>(channel)) == entry.chunk)
                return true;
        return false;
    };
    auto drop = [&](size_t index) {
        Mix_FreeChunk(cache[index]->chunk);
        cache.erase(cache.begin() + static_cast<std::ptrdiff_t>(index));
    };
    // Runs backward so that erasing an entry doesn't shift those still to be visited.
    for (size_t i = cache.size(); i-- > 0;)
        if (cache[i]->clip.IsEmpty() && !playing(*cache[i]))
            drop(i);
    while (cache.size() >= CacheLimit)
    {
        // The size stands for none found. If every entry is playing, the cache is left over its
        // limit until a later call.
        size_t oldest = cache.size();
        for (size_t i = 0; i < cache.size(); ++i)
            if (!playing(*cache[i]) && (oldest == cache.size() || cache[i]->lastUse < cache[oldest]->lastUse))
                oldest = i;
        if (oldest == cache.size())
            return;
        drop(oldest);
    }
}

} // namespace engine
