// Interface raycasts over canvases of growing size: the walk runs over every object each time.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/TextLabel.h"

namespace {

using namespace engine;

// Rows of panels across a 1080 x 1920 screen, each panel with an icon and a label.
void BuildScreen(Scene& scene, int panels)
{
    SceneObject& canvas = scene.CreateObject("Canvas");
    canvas.AttachComponent<Canvas>();
    for (int i = 0; i < panels; ++i)
    {
        SceneObject& panel = scene.CreateObject("Panel", &canvas.GetTransform());
        // Five columns at x = 100, 300, 500, 700 and 900. Panels are 180 wide, so neighbours in a
        // row stay 20 apart.
        float x = static_cast<float>(100 + (i % 5) * 200);
        // Rows are 20 apart but panels 120 high, so successive rows overlap and a point can hit
        // several. Panel 7 is in row 1 at y = 120; row 90 wraps, since 90 * 20 % 1800 = 0, and
        // lands on row 0.
        float y = static_cast<float>(100 + (i / 5) * 20 % 1800);
        panel.GetTransform().SetPosition({x, y, 0});
        panel.AttachComponent<UiRect>().size = {180, 120};
        panel.AttachComponent<Image>();
        SceneObject& icon = scene.CreateObject("Icon", &panel.GetTransform());
        icon.GetTransform().SetLocalPosition({-50, 0, 0});
        icon.AttachComponent<UiRect>().size = {60, 60};
        icon.AttachComponent<Image>();
        SceneObject& label = scene.CreateObject("Label", &panel.GetTransform());
        label.GetTransform().SetLocalPosition({30, 0, 0});
        label.AttachComponent<UiRect>().size = {100, 40};
        label.AttachComponent<TextLabel>().text = "1.2K";
    }
}

void BM_Raycast(benchmark::State& state)
{
    Engine engine;
    Scene& scene = engine.CreateScene("Ui");
    EventSystem& events = scene.CreateObject("EventSystem").AttachComponent<EventSystem>();
    BuildScreen(scene, static_cast<int>(state.range(0)));
    PointerQuery pointer(&events);
    // x is the second column at 300 plus the label's offset of 30. y matches row 20, which exists
    // only with 500 panels; with 20 panels the rows stop at y = 160, far from the pointer.
    pointer.position = {330, 500};
    // Kept outside the loop so that its storage can be reused between raycasts.
    std::vector<UiHit> hits;
    for (auto _ : state)
    {
        events.Raycast(pointer, hits);
        benchmark::DoNotOptimize(hits.data());
    }
    // BuildScreen makes three objects per panel besides the canvas, and there is the event system:
    // 62 for 20 panels.
    state.counters["objects"] = static_cast<double>(scene.ObjectCount());
    state.counters["hits"] = static_cast<double>(hits.size());
}
BENCHMARK(BM_Raycast)->Arg(20)->Arg(100)->Arg(500);

} // namespace

BENCHMARK_MAIN();
