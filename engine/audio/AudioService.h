#pragma once
// The audio service: the sounds playing now (voices) and the output that renders them.
// Headless runs and tests use the null output, which only records what played.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

namespace engine {

struct AudioVoice
{
    uint64_t id = 0;
    Handle<AudioSource> source;
    const AudioClip* clip = nullptr;
    float pitch = 1.0f;
    float volume = 1.0f;
    bool oneShot = false;
    double startTime = 0.0;   // unscaled seconds
    double endTime = 0.0;     // unscaled seconds; the clip's length over the pitch later
};

// Where voices are heard. The window backend mixes them; the null output records them.
class AudioOutput
{
public:
    virtual ~AudioOutput() = default;
    virtual void VoiceStarted(const AudioVoice& voice) = 0;
    // `cut`: stopped before its end (Stop, a restart, the source switched off).
    virtual void VoiceEnded(const AudioVoice& voice, bool cut) = 0;
};

struct PlayRecord
{
    std::string source;       // path of the source's object
    const AudioSource* sourceComponent = nullptr;   // for comparison only; may be gone
    const AudioClip* clip = nullptr;
    std::string clipName;
    float pitch = 1.0f;
    float volume = 1.0f;
    bool oneShot = false;     // false: a restart through Play
    double time = 0.0;        // unscaled seconds
};

class NullAudioOutput final : public AudioOutput
{
public:
    // Headless runs may last for days: past this many records the oldest half is dropped.
    static constexpr size_t RecordLimit = 20000;

    std::vector<PlayRecord> played;   // oldest first
    size_t droppedCount = 0;          // records dropped to keep the limit
    int cutCount = 0;         // voices stopped before their end
    int finishedCount = 0;    // voices that played to their end

    void VoiceStarted(const AudioVoice& voice) override;
    void VoiceEnded(const AudioVoice& voice, bool cut) override;
    void Clear();
};

class AudioService final : public EngineService
{
public:
    AudioService();

    // The audio service of the current engine, or null.
    static AudioService* Find();

    void SetOutput(std::unique_ptr<AudioOutput> output);
    AudioOutput& Output() { return *output; }
    // The null output when it is the one in use, else null.
    NullAudioOutput* Recorder() { return dynamic_cast<NullAudioOutput*>(output.get()); }

    // Voices (AudioSource calls these) --------------------------------------------------------
    void Start(AudioSource& source, const AudioClip& clip, bool oneShot, float volumeScale);
    // Ends the source's own voice (oneShotsToo: every voice of the source).
    void StopVoices(const AudioSource& source, bool oneShotsToo);
    bool IsPlayingMain(const AudioSource& source) const;
    const std::vector<AudioVoice>& Voices() const { return voices; }

    // Retires the voices that reached their end.
    void OnAfterUpdate() override;

private:
    std::vector<AudioVoice> TakeEndedList();
    void GiveBackEndedList(std::vector<AudioVoice> list);

    std::unique_ptr<AudioOutput> output;
    std::vector<AudioVoice> voices;
    std::vector<AudioVoice> spareEnded;   // emptied, kept for its memory
    uint64_t lastId = 0;
};

} // namespace engine
