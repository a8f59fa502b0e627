/*
 * Decides at the press who owns the pointer until its release. The owner is kept in capture for
 * the panel and the ads and in gameDown for the game, and at most one of the two is set. Presses
 * are tried from the topmost layer down, while captured ads act on the release. BeforeFrame can
 * end the game's hold early, after which the rest of that finger's events are dropped.
 */
#include "engine/window/PointerRouter.h"

#include "engine/window/Overlays.h"

namespace engine {

void PointerRouter::Route(const PointerEvent& event, AdService* ads, int width, int height,
                          std::vector<PointerEvent>& toGame, std::vector<PointerEvent>& toPanel)
{
    if (capture == Capture::Panel && event.kind != PointerEvent::Kind::Press)
    {
        if (event.kind == PointerEvent::Kind::Release)
            capture = Capture::None;
        toPanel.push_back(event);
        return;
    }
    switch (event.kind)
    {
    case PointerEvent::Kind::Press:
        if (gameDown || capture != Capture::None)
            return;   // already down
        // Kept for the release, where a button counts only if both ends of the tap lie on it.
        pressedAt = event.position;
        // The panel is drawn over everything, ads included.
        if (panelArea && panelArea->Contains(event.position))
        {
            capture = Capture::Panel;
            toPanel.push_back(event);
            return;
        }
        if (ads && ads->Overlay())
        {
            capture = Capture::Overlay;
            return;
        }
        if (ads)
            for (const AdView& view : ads->Views())
                if (view.visible && view.loaded &&
                    AdViewArea(view.format, view.anchor, width, height).Contains(event.position))
                {
                    capture = Capture::View;
                    // The view is remembered by format and unit and looked up again on release,
                    // since it may be hidden, unloaded or gone by then.
                    viewFormat = view.format;
                    viewUnit = view.adUnitId;
                    return;
                }
        break;
    case PointerEvent::Kind::Move:
        if (!gameDown)
            return;
        break;
    case PointerEvent::Kind::Release:
        if (capture == Capture::Overlay)
        {
            // Cleared before the checks, so the next press works even if the overlay closed in the
            // meantime.
            capture = Capture::None;
            if (!ads || !ads->Overlay())
                return;
            OverlayLayout layout = OverlayLayout::For(width, height);
            if (layout.closeButton.Contains(pressedAt) && layout.closeButton.Contains(event.position))
                ads->CloseOverlay();
            else if (layout.panel.Contains(pressedAt) && layout.panel.Contains(event.position))
                ads->TapOverlay();
            return;
        }
        if (capture == Capture::View)
        {
            capture = Capture::None;
            if (ads)
                if (const AdView* view = ads->FindView(viewFormat, viewUnit);
                    view && view->visible && view->loaded &&
                    AdViewArea(view->format, view->anchor, width, height).Contains(event.position))
                    ads->TapView(viewFormat, viewUnit);
            return;
        }
        if (!gameDown)
            return;
        break;
    }
    // Only the game's own events get this far: a press or move leaves it holding the pointer, a
    // release ends that.
    gameDown = event.kind != PointerEvent::Kind::Release;
    gameLast = event.position;
    toGame.push_back(event);
}

void PointerRouter::BeforeFrame(AdService* ads, std::vector<PointerEvent>& toGame)
{
    if (gameDown && ads && ads->Overlay())
    {
        gameDown = false;
        // Released where the game last saw the finger, so it sees no jump.
        toGame.push_back({PointerEvent::Kind::Release, gameLast});
    }
}

} // namespace engine
