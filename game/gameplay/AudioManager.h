#pragma once
// The game's one sound-effect player: one audio source per kind of effect, played with a
// small random pitch spread.

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/scene/TypeRegistry.h"
#include "game/gameplay/SfxType.h"

namespace Velloran {

class AudioManager final : public engine::Component
{
public:
    // Entry k plays kind k (the order of SfxType), with the clip assigned to that source.
    std::vector<engine::Handle<engine::AudioSource>> sfxIdWise;

    // Pitch uniform in [1 - pitchRandom, 1 + pitchRandom], then the source's own clip as an
    // overlapping one-shot: sounds already playing on that source go on.
    void PlaySfxOneShot(SfxType sfxType, float pitchRandom = 0.0f);
    // The same pitch, then the source itself restarts its clip (cutting the one still playing).
    void PlaySfx(SfxType sfxType, float pitchRandom = 0.0f);

    static void Describe(engine::TypeBuilder<AudioManager>& type);

private:
    // The source for the kind with its pitch drawn and set; null (with a warning) when the
    // list has no live source for it.
    engine::AudioSource* PrepareSource(SfxType sfxType, float pitchRandom);
};

} // namespace Velloran
