#pragma once
// The engine service of a windowed run: it hands the window's pointer to the input service (or
// to the ads or the debug panel over the game), keeps the screen size the game reads equal to the
// window's, and draws every frame last, after everything has moved. The debug panel (the
// engine's DebugPanel, drawn by DebugOverlay) opens and closes with DebugOverlay::ToggleKey.
//
//   auto window = Window::Open(540, 960, "Skarrow", error);
//   auto renderer = Renderer::Create(TextRaster::Open(error), error);
//   auto& shown = engine.AddService<WindowService>(engine, std::move(window), std::move(renderer));
//   while (...) { shown.GetWindow().PumpEvents(events); shown.TakeEvents(events); engine.Frame(dt); shown.GetWindow().Present(); }

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/PointerInput.h"
#include "engine/window/DebugOverlay.h"
#include "engine/window/DrawCollector.h"
#include "engine/window/FrameDraw.h"
#include "engine/window/PointerRouter.h"
#include "engine/window/Renderer.h"
#include "engine/window/Window.h"

namespace engine {

class AdService;

class WindowService final : public EngineService, public PointerSource
{
public:
    // Preconditions: `engine` has its input service; the window's context is current and the
    // renderer was made in it. Becomes the input service's pointer source. The window closes
    // with the service, after the renderer let go of its resources.
    WindowService(Engine& engine, std::unique_ptr<Window> window, std::unique_ptr<Renderer> renderer);
    ~WindowService() override;
    WindowService(const WindowService&) = delete;
    WindowService& operator=(const WindowService&) = delete;

    // The window's events since the last frame, taken before the frame runs: the panel's key
    // acted on, the pointer routed, the size taken over, and a button clicked in the panel last
    // frame pressed (here, with the input, rather than in the middle of drawing). Focus and
    // minimising are the caller's to pass on (they are the application's state).
    void TakeEvents(const WindowEvents& events);

    Window& GetWindow() { return *window; }
    DrawCollector& Collector() { return collector; }
    const FrameDraw& LastFrame() const { return frame; }
    const Renderer& GetRenderer() const { return *renderer; }
    // The frame drawn last, read back before it is shown.
    PixelImage Capture() const;

    // Frame --------------------------------------------------------------------------------------
    void OnDraw() override;
    void OnShutdown() override;

    // Pointer source -----------------------------------------------------------------------------
    void Poll(double unscaledTime, std::vector<PointerEvent>& out) override;

private:
    void PressClicked();

    Engine& engine;
    // Destroyed in reverse order: the renderer and the overlay need the window's context to free theirs.
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<DebugOverlay> overlay;   // null when ImGui's drawing could not start (logged)
    InputService* input = nullptr;
    AdService* ads = nullptr;
    DrawCollector collector;
    FrameDraw frame;
    PointerRouter router;
    std::vector<PointerEvent> forGame;   // routed to the game, not handed out yet
    std::vector<PointerEvent> forPanel;  // scratch
    const DebugEntry* clicked = nullptr; // in the panel's last draw; pressed with the next input
    uint64_t clickedGeneration = 0;      // the options `clicked` belongs to
};

} // namespace engine
