#include "engine/window/WindowService.h"

#include "engine/ads/AdService.h"
#include "engine/core/Assert.h"
#include "engine/core/Time.h"

namespace engine {

WindowService::WindowService(Engine& engine, std::unique_ptr<Window> window, std::unique_ptr<Renderer> renderer)
    : engine(engine), window(std::move(window)), renderer(std::move(renderer)), input(engine.GetService<InputService>()),
      ads(engine.GetService<AdService>())
{
    CORE_ASSERT(input, "add the input service before the window service");
    collector.SetPictureLookup(this->renderer.get());
    if (input)
    {
        input->SetSource(this);
        input->SetScreenSize(this->window->Width(), this->window->Height());
    }
}

WindowService::~WindowService()
{
    OnShutdown();
}

void WindowService::TakeEvents(const WindowEvents& events)
{
    for (const PointerEvent& event : events.pointer)
        router.Route(event, ads, window->Width(), window->Height(), forGame);
    router.BeforeFrame(ads, forGame);
    if (input)
        input->SetScreenSize(window->Width(), window->Height());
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
}

PixelImage WindowService::Capture() const
{
    int drawableWidth = 0, drawableHeight = 0;
    window->DrawableSize(drawableWidth, drawableHeight);
    return renderer->ReadPixels(drawableWidth, drawableHeight);
}

void WindowService::OnShutdown()
{
    if (input)
    {
        input->SetSource(nullptr);
        input = nullptr;
    }
}

} // namespace engine
