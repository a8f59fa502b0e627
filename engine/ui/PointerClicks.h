#pragma once
// Presses interface buttons with the primary pointer.

#include "engine/core/Engine.h"
#include "engine/core/Handle.h"

namespace engine {

class Button;
class InputService;

// A button clicks when the pointer goes down over it and comes up over it again: both the
// press and the release go to the same button (the one EventSystem::ButtonAt finds under
// each), and it is interactable at both. A press on one button and a release off it, or on
// another one, clicks nothing. A tap that starts and ends inside one frame counts.
//
// The click runs in the frame of the release, as soon as the input service has taken that
// frame's events, so before every per-frame hook of the frame. Only the current event system
// is asked; with none, nothing clicks. The pointer's own state is left as it is: whatever
// reads the raw pointer (the joystick) sees the same press and release.
class PointerClicks final : public EngineService
{
public:
    // Precondition: `engine` already has its input service. Services run in the order they
    // were added, so this one then always sees the events of the frame it runs in.
    explicit PointerClicks(Engine& engine);

    void OnBeginFrame() override;

    // The button the pointer went down on and has not come up from yet; null when the press
    // missed every interactable button, or the pointer is up.
    Button* PressedButton() const { return pressed.Get(); }

private:
    void Press(Vector2 position);
    void Release(Vector2 position);

    InputService* input = nullptr;
    Handle<Button> pressed;   // the button under the last press; empty when it missed
};

} // namespace engine
