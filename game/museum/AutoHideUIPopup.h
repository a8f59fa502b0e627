#pragma once
// A small popup that bounces in over a dimmed background when the scene asks for it and closes
// by itself two seconds later.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/TweenDriver.h"

namespace engine {
class Image;
class SceneObject;
}

namespace Velloran {
class UIPopupManager;
}

// Every show is announced on the popup bus and answered by its own hide 2 s (scaled) later,
// so two shows within 2 s hide twice, once 2 s after each, and the bus hears them in pairs.
//
// Filled from a scene file:
//   "root"       : "@Path" of the panel that is scaled (none: nothing bounces)
//   "background" : "@Path:engine.Image" of the picture that is dimmed (none: nothing dims)
// Injected: "_uiPopupManager".
// Designer events may call "ShowPopup".
//
// The panel starts from the scale and the background from the colour the scene gives them;
// after a hide they are at scale 0 and clear black.
class AutoHideUIPopup final : public engine::Component
{
public:
    static constexpr float ShownSeconds = 2.0f;   // from a show to its hide
    static constexpr float FadeSeconds = 0.5f;
    static constexpr float ShownDim = 0.25f;      // background alpha while shown

    engine::Handle<engine::SceneObject> root;    // may be empty
    engine::Handle<engine::Image> background;    // may be empty

    // Announces the show, bounces the panel to 1.2, 0.85, 1.1 and 1.0 in 0.58 s, dims the
    // background to black at 0.25 alpha in 0.5 s and hides 2 s later. Stops the tweens of an
    // earlier show or hide still under way, so the latest call decides where the panel ends.
    void ShowPopup();

    static void Describe(engine::TypeBuilder<AutoHideUIPopup>& type);

private:
    // Announces the hide, shrinks the panel to 0 and clears the background in 0.5 s.
    void HidePopup();
    void HaltTweens();

    engine::Handle<Velloran::UIPopupManager> _uiPopupManager;   // injected
    engine::TweenHandle scaleTween;   // the bounce series or the shrink; empty once it ended
    engine::TweenHandle dimTween;     // the background's tint; empty once it ended
};
