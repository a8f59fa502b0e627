/*
 * Tracks which sounds are playing and tells the output when each starts and ends. An AudioSource
 * asks the service to start a voice, whose end time is worked out at that moment; OnAfterUpdate
 * later retires it by comparing the unscaled clock with that time, without asking the output.
 * Stop, a restart through Play and disabling the source end voices early through StopVoices. Both
 * ways of ending a voice take it off the list before the output hears of it.
 */
#include "engine/audio/AudioService.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

// NullAudioOutput ------------------------------------------------------------------------------------

void NullAudioOutput::VoiceStarted(const AudioVoice& voice)
{
    // The path and clip name are copied as text, so the record stays readable after the source is
    // gone.
    PlayRecord record;
    if (const AudioSource* source = voice.source.Get())
    {
        record.source = source->GetObject().Path();
        record.sourceComponent = source;
    }
    record.clip = voice.clip;
    record.clipName = voice.clip ? voice.clip->Name() : std::string();
    record.pitch = voice.pitch;
    record.volume = voice.volume;
    record.oneShot = voice.oneShot;
    record.time = voice.startTime;
    // With 20000 records held, the next one first drops the oldest 10000 and leaves 10001.
    // Dropping them in bulk avoids shifting the whole list on every later sound.
    if (played.size() >= RecordLimit)
    {
        const size_t drop = RecordLimit / 2;
        played.erase(played.begin(), played.begin() + static_cast<std::ptrdiff_t>(drop));
        droppedCount += drop;
    }
    played.push_back(std::move(record));
}

void NullAudioOutput::VoiceEnded(const AudioVoice&, bool cut)
{
    ++(cut ? cutCount : finishedCount);
}

void NullAudioOutput::Clear()
{
    played.clear();
    droppedCount = 0;
    cutCount = 0;
    finishedCount = 0;
}

// AudioService ---------------------------------------------------------------------------------------

AudioService::AudioService() : output(std::make_unique<NullAudioOutput>()) {}

AudioService* AudioService::Find()
{
    Engine* engine = Engine::Current();
    return engine ? engine->GetService<AudioService>() : nullptr;
}

void AudioService::SetOutput(std::unique_ptr<AudioOutput> replacement)
{
    // The output is never null: passing null brings back the recorder, which is why callers use it
    // unchecked.
    output = replacement ? std::move(replacement) : std::make_unique<NullAudioOutput>();
}

void AudioService::Start(AudioSource& source, const AudioClip& clip, bool oneShot, float volumeScale)
{
    // Pitch and volume are taken from the source now, so changing its fields later does not alter
    // this voice or its end time.
    AudioVoice voice;
    voice.id = ++lastId;
    voice.source = &source;
    voice.clip = &clip;
    voice.pitch = source.pitch;
    voice.volume = Scalar::ClampUnit(source.volume * volumeScale);
    voice.oneShot = oneShot;
    voice.startTime = Time::UnscaledTimeExact();
    // A pitch of 0 would never end; treat it as very slow instead.
    float rate = std::max(std::fabs(source.pitch), 1e-3f);
    // A clip of 1 second ends after 0.5 seconds at pitch 2, after 1 second at pitch -1, and after
    // 1000 seconds at pitch 0.
    voice.endTime = voice.startTime + static_cast<double>(clip.Length()) / rate;
    voices.push_back(voice);
    output->VoiceStarted(voices.back());
}

void AudioService::StopVoices(const AudioSource& source, bool oneShotsToo)
{
    // Ended voices are handed to the output after they left the list, so an output that
    // starts another sound meanwhile cannot disturb the walk.
    std::vector<AudioVoice> ended = TakeEndedList();
    std::erase_if(voices, [&](const AudioVoice& voice) {
        bool mine = voice.source.Get() == &source && (oneShotsToo || !voice.oneShot);
        if (mine)
            ended.push_back(voice);
        return mine;
    });
    for (const AudioVoice& voice : ended)
        output->VoiceEnded(voice, true);
    GiveBackEndedList(std::move(ended));
}

bool AudioService::IsPlayingMain(const AudioSource& source) const
{
    // A voice past its end stays in the list until the next OnAfterUpdate, so being listed is not
    // enough and the time is compared too.
    double now = Time::UnscaledTimeExact();
    return std::any_of(voices.begin(), voices.end(), [&](const AudioVoice& voice) {
        return !voice.oneShot && voice.source.Get() == &source && now < voice.endTime;
    });
}

void AudioService::OnAfterUpdate()
{
    if (voices.empty())
        return;
    double now = Time::UnscaledTimeExact();
    std::vector<AudioVoice> ended = TakeEndedList();
    std::erase_if(voices, [&](const AudioVoice& voice) {
        // The source may be destroyed while its sound plays; its voice is then retired here even
        // if time remains.
        bool gone = voice.source.IsEmpty();
        bool done = now >= voice.endTime;
        if (gone || done)
            ended.push_back(voice);
        return gone || done;
    });
    // Comparing the time again separates the two reasons: a voice that reached its end is reported
    // as finished, one that lost its source earlier as cut.
    for (const AudioVoice& voice : ended)
        output->VoiceEnded(voice, now < voice.endTime);
    GiveBackEndedList(std::move(ended));
}

// A sound retriggered on every dig ends its voice each time; the list of ended voices keeps its
// memory between calls. An output that stops voices from inside VoiceEnded finds no spare list
// and uses a new one.
std::vector<AudioVoice> AudioService::TakeEndedList()
{
    std::vector<AudioVoice> list = std::move(spareEnded);
    list.clear();
    return list;
}

// When calls were nested, the outer one returns its list last and that list becomes the spare.
void AudioService::GiveBackEndedList(std::vector<AudioVoice> list)
{
    list.clear();
    spareEnded = std::move(list);
}

// AudioSource ----------------------------------------------------------------------------------------

bool AudioSource::CanPlay(const char* what) const
{
    if (!IsEnabledInTree())
    {
        Log::Warning(std::string("AudioSource on '") + GetObject().Path() + "': " + what +
                     " on a source that is switched off plays nothing");
        return false;
    }
    return true;
}

void AudioSource::Play()
{
    if (!CanPlay("Play"))
        return;
    AudioService* audio = GetEngine().GetService<AudioService>();
    if (!audio)
        return;
    // The old voice is stopped before the clip is looked at, so Play on a source without a clip
    // still silences what Play started earlier.
    audio->StopVoices(*this, false);
    if (clip)
        audio->Start(*this, *clip, false, 1.0f);
}

void AudioSource::PlayOneOff(AudioClip* oneShot, float volumeScale)
{
    if (!oneShot)
    {
        Log::Warning("AudioSource on '" + GetObject().Path() + "': PlayOneOff needs a clip");
        return;
    }
    if (!CanPlay("PlayOneOff"))
        return;
    if (AudioService* audio = GetEngine().GetService<AudioService>())
        audio->Start(*this, *oneShot, true, volumeScale);
}

// Unlike the play calls this does not ask CanPlay, so it also works on a source that is switched
// off, and OnDisabled can rely on it.
void AudioSource::Stop()
{
    if (AudioService* audio = GetEngine().GetService<AudioService>())
        audio->StopVoices(*this, true);
}

bool AudioSource::IsPlaying() const
{
    const AudioService* audio = GetEngine().GetService<AudioService>();
    return audio && audio->IsPlayingMain(*this);
}

void AudioSource::OnDisabled()
{
    Stop();
}

void AudioSource::Describe(TypeBuilder<AudioSource>& type)
{
    type.Field("clip", &AudioSource::clip)
        .Field("pitch", &AudioSource::pitch)
        .Field("volume", &AudioSource::volume)
        .Operation("Play", &AudioSource::Play)
        .Operation("Stop", &AudioSource::Stop);
}

} // namespace engine
