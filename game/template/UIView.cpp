/*
 * Moves a panel between its resting place and the world origin while fading it, and raises an
 * event for each direction. Show and Hide both take the parts if that hasn't happened yet, halt
 * the motion in flight, then start new tweens and keep their handles. The open notice hangs on the
 * end of the slide, the close notice on a separate delayed call that a later Show cancels.
 */
#include "game/template/UIView.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

void UIView::OnCreate()
{
    TakeParts();
}

void UIView::TakeParts()
{
    if (partsTaken)
        return;
    partsTaken = true;
    _rect = GetObject().FindComponent<engine::UiRect>();
    _canvasGroup = GetObject().FindComponent<engine::UiGroup>();
    // This has to be read before the first slide, or Hide would later return the panel to a place
    // it was only passing through.
    _startPos = GetTransform().Position();
    if (_canvasGroup.IsEmpty())
        engine::Log::Warning("UIView on '" + GetObject().Path() +
                             "' has no engine.UiGroup on its object; it will slide without fading");
}

void UIView::OnStart()
{
    // This hide also schedules a close notice, so listeners hear OnCloseView once after the start.
    if (hideAtStart)
        Hide(true);
}

void UIView::Show()
{
    TakeParts();
    HaltMotion();
    for (engine::TweenHandle& call : closeCalls)
        call.Halt();
    closeCalls.clear();

    engine::TweenDriver& tweens = engine::TweenDriver::Current();
    if (engine::UiGroup* group = _canvasGroup.Get())
    {
        fadeTween = tweens.Fade(*group, 1.0f, animationTime);
        group->interactable = true;
    }
    // The move's callback may outlive this component (the tween belongs to the transform).
    engine::Handle<UIView> self(this);
    slideTween = tweens.Slide(GetTransform(), engine::Vector3(), animationTime).WhenFinished([self] {
        UIView* view = self.Get();
        if (view && view->OnOpenView.HasListeners())
            view->OnOpenView.Invoke();
    });
}

void UIView::Hide(bool instant)
{
    TakeParts();
    HaltMotion();
    const float seconds = instant ? 0.0f : animationTime;

    engine::TweenDriver& tweens = engine::TweenDriver::Current();
    if (engine::UiGroup* group = _canvasGroup.Get())
    {
        fadeTween = tweens.Fade(*group, 0.0f, seconds);
        group->interactable = false;
    }
    slideTween = tweens.Slide(GetTransform(), _startPos, seconds);

    // Drop the notices already raised before adding this one, so the list stays short.
    std::erase_if(closeCalls, [](const engine::TweenHandle& call) { return call.IsEmpty(); });
    engine::Handle<UIView> self(this);
    engine::TweenHandle call = tweens.AfterDelay(
        animationTime,
        [self] {
            UIView* view = self.Get();
            if (view && view->OnCloseView.HasListeners())
                view->OnCloseView.Invoke();
        },
        this);
    call.WithTime(engine::TimeKind::Unscaled);
    closeCalls.push_back(call);
}

// The pending close notices are left alone here, so two calls of Hide in a row raise OnCloseView
// twice; only Show clears them.
void UIView::HaltMotion()
{
    fadeTween.Halt();
    slideTween.Halt();
}

void UIView::Describe(engine::TypeBuilder<UIView>& type)
{
    type.Field("animationTime", &UIView::animationTime)
        .Field("hideAtStart", &UIView::hideAtStart)
        .Operation("Show", &UIView::Show)
        .Operation("Hide", &UIView::Hide);
}
