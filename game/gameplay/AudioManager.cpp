/*
 * Turns an effect kind into the audio source at the same index of the list, sets its pitch and
 * plays it. Both play methods go through PrepareSource, which alone checks the index and draws the
 * pitch, and differ only in the call that starts the sound.
 */
#include "game/gameplay/AudioManager.h"

#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"

const char* SfxTypeName(SfxType type)
{
    switch (type)
    {
    case SfxType::Cash:
        return "Cash";
    case SfxType::Dig:
        return "Dig";
    case SfxType::BoneOut:
        return "BoneOut";
    case SfxType::UiButton:
        return "UiButton";
    case SfxType::Unlock:
        return "Unlock";
    case SfxType::BonePut:
        return "BonePut";
    }
    // Reached by a value cast from outside the named kinds, so that the warning in PrepareSource
    // still has text to print.
    return "SfxType";
}

namespace Velloran {

engine::AudioSource* AudioManager::PrepareSource(SfxType sfxType, float pitchRandom)
{
    int index = static_cast<int>(sfxType);
    engine::AudioSource* source = nullptr;
    // With 4 entries, index 3 is looked up while index 4 leaves the source null and ends in the
    // warning below.
    if (index >= 0 && static_cast<size_t>(index) < sfxIdWise.size())
        source = sfxIdWise[static_cast<size_t>(index)].Get();
    if (!source)
    {
        // A list shorter than the enumeration (or an empty entry) plays nothing.
        engine::Log::Warning("AudioManager on '" + GetObject().Path() + "' has no audio source for " +
                             SfxTypeName(sfxType) + " (entry " + std::to_string(index) + ")");
        return nullptr;
    }
    // A spread of 0.1 draws from 0.9 to 1.1. The default 0 gives 1, which also replaces a pitch
    // left on the source by an earlier call.
    source->pitch = engine::Random::Range(1.0f - pitchRandom, 1.0f + pitchRandom);
    return source;
}

void AudioManager::PlaySfxOneShot(SfxType sfxType, float pitchRandom)
{
    if (engine::AudioSource* source = PrepareSource(sfxType, pitchRandom))
        source->PlayOneOff(source->clip);
}

void AudioManager::PlaySfx(SfxType sfxType, float pitchRandom)
{
    if (engine::AudioSource* source = PrepareSource(sfxType, pitchRandom))
        source->Play();
}

void AudioManager::Describe(engine::TypeBuilder<AudioManager>& type)
{
    // Designer events pass one argument: the kind, with the spread left at 0.
    using Call = std::function<void(AudioManager&, const SfxType&)>;
    // A pointer to a member function doesn't carry its default arguments, so these lambdas are
    // what supplies the spread of 0.
    type.Field("sfxIdWise", &AudioManager::sfxIdWise)
        .Operation("PlaySfxOneShot", Call([](AudioManager& self, const SfxType& kind) { self.PlaySfxOneShot(kind); }))
        .Operation("PlaySfx", Call([](AudioManager& self, const SfxType& kind) { self.PlaySfx(kind); }));
}

} // namespace Velloran
