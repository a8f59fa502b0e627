#pragma once
// Video playback stand-in: a clip is designer data with a length (and, for a window, a picture
// shown while it plays); reaching its end raises the end-of-clip event.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/scene/Asset.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

class VideoClip final : public Asset
{
public:
    float length = 1.0f;    // seconds
    std::string picture;    // image shown while it plays in a window (path under data/media); may be empty

    static void Describe(TypeBuilder<VideoClip>& type)
    {
        type.Field("length", &VideoClip::length).Field("picture", &VideoClip::picture);
    }
};

// Plays in unscaled time, as video does on the platform: pausing the game does not stop it.
class VideoPlayer final : public Component
{
public:
    Handle<VideoClip> clip;
    bool isLooping = false;

    void Play();
    void Stop();
    bool IsPlaying() const { return playing; }
    float PlaybackTime() const { return time; }

    // Raised when the clip reaches its end (each loop, when looping).
    Event<VideoPlayer&> EndReached;

    void OnTick() override;
    void OnDisabled() override { playing = false; }

    static void Describe(TypeBuilder<VideoPlayer>& type)
    {
        type.Field("clip", &VideoPlayer::clip)
            .Field("isLooping", &VideoPlayer::isLooping)
            .Operation("Play", &VideoPlayer::Play)
            .Operation("Stop", &VideoPlayer::Stop);
    }

private:
    bool playing = false;
    float time = 0.0f;
};

} // namespace engine
