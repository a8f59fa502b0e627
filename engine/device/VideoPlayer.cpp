/*
 * Advances a clock towards the clip's length in OnTick and raises EndReached on arrival.
 */
#include "engine/device/VideoPlayer.h"

#include "engine/core/Time.h"

namespace engine {

void VideoPlayer::Play()
{
    if (!clip)
        return;
    // Play during playback does not rewind.
    if (!playing)
        time = 0.0f;
    playing = true;
}

void VideoPlayer::Stop()
{
    playing = false;
    time = 0.0f;
}

void VideoPlayer::OnTick()
{
    VideoClip* playingClip = clip.Get();
    if (!playing || !playingClip)
        return;
    time += Time::UnscaledFrameSeconds();
    if (time < playingClip->length)
        return;
    // Looping keeps the overshoot: 2.1 s into a 2.0 s clip continues at 0.1.
    if (isLooping)
        time -= playingClip->length;
    else
    {
        playing = false;
        time = playingClip->length;
    }
    // Raised last, so a handler can call Play to start again.
    EndReached.Invoke(*this);
}

} // namespace engine
