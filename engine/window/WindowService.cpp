/*
 * Links the window to the engine's frame: pointer events are sorted between game, ads and debug
 * panel, then the scene is drawn with the panel on top. TakeEvents fills forGame before the frame,
 * and Poll empties it when the input service asks. A panel click found while drawing waits for the
 * next TakeEvents.
 */
#include "engine/window/WindowService.h"

#include "engine/ads/AdService.h"
#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/device/DebugPanel.h"

namespace engine {

WindowService::WindowService(Engine& engine, std::unique_ptr<Window> window, std::unique_ptr<Renderer> renderer)
    : engine(engine), window(std::move(window)), renderer(std::move(renderer)), input(engine.GetService<InputService>()),
      ads(engine.GetService<AdService>())
{
    CORE_ASSERT(input, "add the input service before the window service");
    collector.SetPictureLookup(this->renderer.get());
    std::string error;
    overlay = DebugOverlay::Create(this->window->Width(), error);
    if (!overlay)
        Log::Warning("skarrow: " + error + "; the debug panel is not shown");
    if (input)
    {
        input->SetSource(this);
        input->SetScreenSize(this->window->Width(), this->window->Height());
    }
}

// After an earlier shutdown `input` is already null, so the source is not detached twice.
WindowService::~WindowService()
{
    OnShutdown();
}

void WindowService::TakeEvents(const WindowEvents& events)
{
    PressClicked();
    if (overlay)
        for (const std::string& key : events.keys)
            if (key == DebugOverlay::ToggleKey)
                overlay->Toggle();
    router.SetPanelArea(overlay ? overlay->Area() : std::nullopt);
    for (const PointerEvent& event : events.pointer)
    {
        // Emptied for each event, or earlier ones would be fed to the panel again; forGame instead
        // gathers until Poll.
        forPanel.clear();
        router.Route(event, ads, window->Width(), window->Height(), forGame, forPanel);
        for (const PointerEvent& panelEvent : forPanel)
            if (overlay)
                overlay->Feed(panelEvent);
    }
    router.BeforeFrame(ads, forGame);
    if (input)
        input->SetScreenSize(window->Width(), window->Height());
}

void WindowService::PressClicked()
{
    const DebugEntry* entry = clicked;
    // Cleared before pressing, so one click acts at most once.
    clicked = nullptr;
    DebugPanel* panel = engine.GetService<DebugPanel>();
    // Options replaced since the click took their entries with them.
    if (entry && panel && panel->Generation() == clickedGeneration)
        panel->Press(*entry);
}

void WindowService::Poll(double, std::vector<PointerEvent>& out)
{
    out.insert(out.end(), forGame.begin(), forGame.end());
    forGame.clear();
}

void WindowService::OnDraw()
{
    collector.Collect(engine, window->Width(), window->Height(), engine.GetClock().frameSeconds, frame);
    int drawableWidth = 0, drawableHeight = 0;
    window->DrawableSize(drawableWidth, drawableHeight);
    renderer->Draw(frame, drawableWidth, drawableHeight);
    // Last, over everything.
    if (overlay)
    {
        DebugPanel* panel = engine.GetService<DebugPanel>();
        // The panel gets unscaled time, unlike the scene above, so the game's time scale does not
        // affect it.
        clicked = overlay->Draw(panel, window->Width(), window->Height(), drawableWidth, drawableHeight,
                                engine.GetClock().unscaledFrameSeconds);
        clickedGeneration = panel ? panel->Generation() : 0;
    }
}

PixelImage WindowService::Capture() const
{
    int drawableWidth = 0, drawableHeight = 0;
    window->DrawableSize(drawableWidth, drawableHeight);
    return renderer->ReadPixels(drawableWidth, drawableHeight);
}

void WindowService::OnShutdown()
{
    clicked = nullptr;
    if (input)
    {
        input->SetSource(nullptr);
        input = nullptr;
    }
}

} // namespace engine
