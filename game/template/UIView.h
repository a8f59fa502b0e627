#pragma once
// A panel that fades and slides in to the world origin and back out to where it started.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/TweenDriver.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiRect.h"

// The object also carries a UiRect and a UiGroup; the group's alpha is what fades. The canvas
// is set up so that the world origin is the panel's place on screen.
//
// Filled from a scene file:
//   "animationTime" : seconds of the fade and the slide (0.15)
//   "hideAtStart"   : hide at once before the first frame (false)
//
// Designer events may call "Show" and "Hide" (with true for an instant hide).
class UIView final : public engine::Component
{
public:
    // Designer fields ---------------------------------------------------------------------------
    float animationTime = 0.15f;
    bool hideAtStart = false;

    // Notifications -----------------------------------------------------------------------------
    engine::Event<> OnOpenView;    // a show has finished moving
    engine::Event<> OnCloseView;   // `animationTime` unscaled seconds after a hide began

    // Showing and hiding ------------------------------------------------------------------------
    // Fades the group in and slides the object to the world origin over `animationTime`; the
    // group takes input at once. Stops a hide still in flight, its pending OnCloseView
    // included. Does not activate the object: an inactive view stays invisible.
    void Show();
    // Fades the group out and slides the object back to where it was created, over 0 s when
    // `instant`, else over `animationTime`; the group stops taking input at once. Stops a show
    // still in flight. OnCloseView follows `animationTime` unscaled seconds later either way.
    void Hide(bool instant);

    // Lifecycle -----------------------------------------------------------------------------------
    void OnCreate() override;
    void OnStart() override;

    static void Describe(engine::TypeBuilder<UIView>& type);

private:
    // Halts the fade and the slide in flight, wherever they are; their callbacks don't run.
    void HaltMotion();
    // Takes the group, the rectangle and the resting place once: at creation, or at an earlier
    // Show or Hide (code may hide a view whose object was never active yet).
    void TakeParts();

    engine::Vector3 _startPos;                     // world position when the parts were taken: where a hidden view rests
    engine::Handle<engine::UiGroup> _canvasGroup;  // the group on this object; empty when it has none
    engine::Handle<engine::UiRect> _rect;          // the rectangle on this object; empty when it has none
    bool partsTaken = false;

    // Design note: the tween facility lets two absolute moves on one transform run side by side,
    // each writing the whole position, so a show begun during a hide (or the reverse) could be
    // overtaken by the older tween and leave the view where the earlier call sent it. I keep
    // the handles of the motion in flight and halt it at every new call, so the last call
    // always decides where the view ends. I rejected halting every tween of the object: other
    // code may tween the view's object for its own reasons.
    engine::TweenHandle fadeTween;
    engine::TweenHandle slideTween;
    std::vector<engine::TweenHandle> closeCalls;   // pending OnCloseView raises, one per Hide
};
