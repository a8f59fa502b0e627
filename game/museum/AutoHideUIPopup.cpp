/*
 * Plays a popup's opening and closing. A show announces itself, starts the scale and tint tweens
 * and schedules the hide, which announces itself in turn and starts the opposite tweens. Both
 * share two tween handles and halt whatever those hold before storing new tweens.
 */
#include "game/museum/AutoHideUIPopup.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/gameplay/UIPopupManager.h"

namespace {

constexpr const char* HideCallName = "HidePopup";

// The bounce: scale and seconds of each step, 0.58 s in all.
struct BounceStep
{
    float scale;
    float seconds;
};
// The last step has to end at 1.0, because nothing after the series corrects the panel's scale.
constexpr BounceStep Bounce[] = {{1.2f, 0.3f}, {0.85f, 0.15f}, {1.1f, 0.08f}, {1.0f, 0.05f}};

} // namespace

void AutoHideUIPopup::ShowPopup()
{
    if (Velloran::UIPopupManager* bus = _uiPopupManager.Get(); bus && bus->ShowedPopup.HasListeners())
        bus->ShowedPopup.Invoke();

    // Must come before the new tweens: the handles are overwritten below, and an earlier tween
    // could then no longer be halted through them.
    HaltTweens();
    // Without a driver nothing moves, but the hide below is still scheduled, so the bus still
    // hears a pair.
    if (engine::TweenDriver* tweens = engine::TweenDriver::Find())
    {
        if (engine::SceneObject* panel = root.Get())
        {
            engine::SeriesHandle bounce = tweens->Series(this);
            for (const BounceStep& step : Bounce)
                bounce.Next(tweens->Resize(panel->GetTransform(), step.scale, step.seconds));
            scaleTween = bounce;
        }
        if (engine::Image* dim = background.Get())
            dimTween = tweens->Tint(*dim, engine::Color(0.0f, 0.0f, 0.0f, ShownDim), FadeSeconds);
    }
    // One pending hide per show: an earlier show keeps its own.
    Invoke(HideCallName, [this] { HidePopup(); }, ShownSeconds, engine::TimeKind::Scaled);
}

void AutoHideUIPopup::HidePopup()
{
    if (Velloran::UIPopupManager* bus = _uiPopupManager.Get(); bus && bus->HidPopup.HasListeners())
        bus->HidPopup.Invoke();

    HaltTweens();
    engine::TweenDriver* tweens = engine::TweenDriver::Find();
    // The hide has already been announced by now; only the motion is skipped.
    if (!tweens)
        return;
    if (engine::SceneObject* panel = root.Get())
        scaleTween = tweens->Resize(panel->GetTransform(), 0.0f, FadeSeconds);
    if (engine::Image* dim = background.Get())
        dimTween = tweens->Tint(*dim, engine::Color::Clear(), FadeSeconds);
}

void AutoHideUIPopup::HaltTweens()
{
    scaleTween.Halt(engine::HaltMode::Here);
    dimTween.Halt(engine::HaltMode::Here);
}

void AutoHideUIPopup::Describe(engine::TypeBuilder<AutoHideUIPopup>& type)
{
    type.Field("root", &AutoHideUIPopup::root)
        .Field("background", &AutoHideUIPopup::background)
        .Inject("_uiPopupManager", &AutoHideUIPopup::_uiPopupManager)
        .Operation("ShowPopup", &AutoHideUIPopup::ShowPopup);
}
