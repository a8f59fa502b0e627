#pragma once
// The player's digging trigger: breaks every diggable chunk it touches with one hit, and tells
// listeners when the player starts and stops digging.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/DesignerEvent.h"
#include "engine/scene/TypeRegistry.h"

namespace Qelvo {
class Timer;
}

namespace Velloran {

class AudioManager;
class DiggableChunk;

// Sits on the digging trigger (its object also carries a rigid body). The player counts as
// digging from the first hit until ExitDelay seconds of scaled time after the last one.
//
// Filled from a scene file:
//   "CanDig"                    : while false, contacts are ignored (true)
//   "collidedWithDiggableChunk" : designer event raised on every chunk hit
class Digger final : public engine::Component
{
public:
    static constexpr float ExitDelay = 0.5f;   // seconds without a hit before ExitedDigSite

    bool CanDig = true;
    engine::Event<> EnteredDigSite;            // on every chunk hit
    engine::Event<> ExitedDigSite;             // once no chunk was hit for ExitDelay seconds
    engine::Event<> DiggedChunk;               // raised by the chunk that broke
    engine::DesignerEvent collidedWithDiggableChunk;

    void OnCreate() override;
    void OnTriggerEntered(engine::Collider& other) override;

    // Handler of the exit timer's Finished.
    void OnFinishedDigSiteExitTimer();

    // The exit timer made at creation; null before that.
    Qelvo::Timer* ExitTimer() const { return digSiteExitTimer.Get(); }

    static void Describe(engine::TypeBuilder<Digger>& type);

private:
    void HitDiggableChunk(DiggableChunk& chunk);
    // Plays the dig sound; the repulsion itself is left to the character's body.
    void GetRepulsed(DiggableChunk& from);

    engine::Handle<Qelvo::Timer> digSiteExitTimer;   // on our own object, made at creation
    engine::Handle<AudioManager> _audioManager;      // injected
};

} // namespace Velloran
