// The primary pointer presses buttons: a press and a release over the same interactable button
// click it once, in the frame of the release, before the frame's per-frame hooks.

#include "tests/engine/ui/UiFixture.h"

#include <functional>
#include <map>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/PointerClicks.h"

using namespace engine;
using namespace ui_tests;

namespace {

// Notes, in each of its per-frame hooks, how many clicks had happened by then.
class TickProbe final : public Component
{
public:
    const int* clicks = nullptr;
    std::vector<int> seen;
    void OnTick() override { seen.push_back(*clicks); }
};

class PointerClicksTest : public UiFixture
{
protected:
    InputService& input = engine.AddService<InputService>();
    PointerClicks& clicks = engine.AddService<PointerClicks>(engine);

    SceneObject& canvas = MakeCanvas("Canvas");

    // A button with an image (what a press lands on) that counts its clicks in `counts[name]`.
    Button& MakeButton(const std::string& name, SceneObject& parent, Vector2 centre, Vector2 size = {100, 100})
    {
        Button& button = MakeImage(name, parent, centre, size).AttachComponent<Button>();
        button.Clicked.Add([this, name] { ++counts[name]; });
        return button;
    }
    int Count(const std::string& name) { return counts[name]; }

    // The finger goes down at `from`, moves to `to` in the next frame, and comes up there in the
    // frame after.
    void PressMoveRelease(Vector2 from, Vector2 to)
    {
        input.QueuePress(from);
        engine.Frame(0.1f);
        input.QueueMove(to);
        engine.Frame(0.1f);
        input.QueueRelease(to);
        engine.Frame(0.1f);
    }

    std::map<std::string, int> counts;
};

TEST_F(PointerClicksTest, APressAndAReleaseOnAButtonClickItOnceInTheReleaseFrameBeforeThePerFrameHooks)
{
    Button& buy = MakeButton("Buy", canvas, {200, 200});
    int clicked = 0;
    int64_t clickFrame = -1;
    buy.Clicked.Add([&] {
        ++clicked;
        clickFrame = engine.GetClock().frameCount;
    });
    TickProbe& probe = scene.CreateObject("Probe").AttachComponent<TickProbe>();
    probe.clicks = &clicked;

    // Frames end at 0.1, 0.2, ...: the press is seen in frame 2, the release in frame 4.
    input.Script().PressAt(0.15, {210, 190});
    input.Script().MoveAt(0.25, {220, 180});
    input.Script().ReleaseAt(0.35, {220, 180});
    std::vector<bool> pressedSeen;
    std::vector<bool> releasedSeen;
    for (int i = 0; i < 6; ++i)
    {
        engine.Frame(0.1f);
        pressedSeen.push_back(Input::PointerPressedThisFrame());
        releasedSeen.push_back(Input::PointerReleasedThisFrame());
    }
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(clickFrame, 4);
    // The hooks of the release frame already saw the click; those before it did not.
    EXPECT_EQ(probe.seen, (std::vector<int>{0, 0, 0, 1, 1, 1}));
    // The raw pointer is untouched: whatever reads it sees the same press and release.
    EXPECT_EQ(pressedSeen, (std::vector<bool>{false, true, false, false, false, false}));
    EXPECT_EQ(releasedSeen, (std::vector<bool>{false, false, false, true, false, false}));
}

// Where the finger goes down and where it comes up decide; the interactable flags of the
// button and of its groups are read at both.
TEST_F(PointerClicksTest, OnlyAPressAndAReleaseOnTheSameInteractableButtonClick)
{
    struct Case
    {
        const char* name;
        Vector2 from;
        Vector2 to;
        std::function<void(Button& a, SceneObject& panel)> setUp;
        int aClicks;
        int bClicks;
    };
    const Vector2 onA{0, 0};
    const Vector2 edgeOfA{-49, 49};   // inside A's rectangle, near its upper-left corner
    const Vector2 onB{300, 0};
    const Vector2 off{600, 600};
    const auto nothing = [](Button&, SceneObject&) {};
    const Case cases[] = {
        {"on and off again", onA, edgeOfA, nothing, 1, 0},
        {"dragged off", onA, off, nothing, 0, 0},
        {"dragged onto another button", onA, onB, nothing, 0, 0},
        {"dragged onto it from elsewhere", off, onA, nothing, 0, 0},
        {"from one button to another", onB, onA, nothing, 0, 0},
        {"not interactable", onA, onA, [](Button& a, SceneObject&) { a.interactable = false; }, 0, 0},
        {"disabled", onA, onA, [](Button& a, SceneObject&) { a.SetEnabled(false); }, 0, 0},
        {"in a group that forbids interaction", onA, onA,
         [](Button&, SceneObject& panel) { panel.AttachComponent<UiGroup>().interactable = false; }, 0, 0},
        {"in a disabled group that would forbid it", onA, onA,
         [](Button&, SceneObject& panel) {
             UiGroup& group = panel.AttachComponent<UiGroup>();
             group.interactable = false;
             group.SetEnabled(false);
         },
         1, 0},
        {"in a group that lets presses through", onA, onA,
         [](Button&, SceneObject& panel) { panel.AttachComponent<UiGroup>().hittable = false; }, 0, 0},
        {"faded out but still hittable", onA, onA,
         [](Button&, SceneObject& panel) { panel.AttachComponent<UiGroup>().SetAlpha(0.0f); }, 1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        counts.clear();
        SceneObject& panel = MakeRect("Panel", canvas, {0, 0}, {2000, 2000});
        Button& a = MakeButton("A", panel, {0, 0});
        MakeButton("B", panel, {300, 0});
        c.setUp(a, panel);
        PressMoveRelease(c.from, c.to);
        EXPECT_EQ(Count("A"), c.aClicks);
        EXPECT_EQ(Count("B"), c.bClicks);
        engine.DestroyImmediate(panel);
    }
}

TEST_F(PointerClicksTest, ATapWithinOneFrameClicksAndAButtonLockedBeforeTheReleaseDoesNot)
{
    Button& a = MakeButton("A", canvas, {0, 0});
    input.QueuePress({0, 0});
    input.QueueRelease({10, 10});
    engine.Frame(0.1f);
    EXPECT_EQ(Count("A"), 1);

    // Locked while the finger is down, unlocked again after it came up: no click at all.
    input.QueuePress({0, 0});
    engine.Frame(0.1f);
    a.interactable = false;
    input.QueueRelease({0, 0});
    engine.Frame(0.1f);
    a.interactable = true;
    engine.Frame(0.1f);
    EXPECT_EQ(Count("A"), 1);

    // A second press while already down does not move where the press started.
    input.QueuePress({0, 0});
    engine.Frame(0.1f);
    input.QueuePress({600, 600});
    input.QueueRelease({0, 0});
    engine.Frame(0.1f);
    EXPECT_EQ(Count("A"), 2);
}

// The front-most hit decides: a button drawn over another takes the press, a caption on a
// button passes it to its button, a plain panel on top takes it from everything below, and a
// graphic that lets touches through hands it to what lies below.
TEST_F(PointerClicksTest, TheFrontMostHitWins)
{
    SceneObject& back = MakeCanvas("Back", 0);
    SceneObject& front = MakeCanvas("Front", 1);
    MakeButton("Lower", back, {0, 0}, {400, 400});
    SceneObject& upper = MakeImage("Upper", front, {0, 0});
    upper.AttachComponent<Button>().Clicked.Add([this] { ++counts["Upper"]; });
    TextLabel& caption = MakeRect("Caption", upper, {0, 0}).AttachComponent<TextLabel>();
    caption.text = "Buy";

    PressMoveRelease({0, 0}, {5, 5});
    EXPECT_EQ(Count("Upper"), 1);
    EXPECT_EQ(Count("Lower"), 0);

    PressMoveRelease({150, 150}, {150, 150});   // beside the upper button: the lower one
    EXPECT_EQ(Count("Upper"), 1);
    EXPECT_EQ(Count("Lower"), 1);

    SceneObject& cover = MakeImage("Cover", front, {0, 0}, {1000, 1000});
    PressMoveRelease({0, 0}, {0, 0});
    PressMoveRelease({150, 150}, {150, 150});
    EXPECT_EQ(Count("Upper"), 1);
    EXPECT_EQ(Count("Lower"), 1);

    cover.FindComponent<Image>()->hittable = false;
    upper.FindComponent<Image>()->hittable = false;
    caption.hittable = false;
    PressMoveRelease({0, 0}, {0, 0});
    EXPECT_EQ(Count("Upper"), 1);
    EXPECT_EQ(Count("Lower"), 2);
}

TEST_F(PointerClicksTest, AFailingClickIsLoggedWithItsButtonAndTheFrameGoesOn)
{
    Button& a = MakeButton("A", canvas, {0, 0});
    a.Clicked.Add([] { throw std::runtime_error("no cost curve"); });
    TickProbe& probe = scene.CreateObject("Probe").AttachComponent<TickProbe>();
    int none = 0;
    probe.clicks = &none;
    LogCapture log;
    input.QueuePress({0, 0});
    input.QueueRelease({0, 0});
    engine.Frame(0.1f);
    EXPECT_EQ(Count("A"), 1);
    std::vector<std::string> errors = log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no cost curve"), std::string::npos) << errors[0];
    EXPECT_EQ(probe.seen.size(), 1u);
}

TEST_F(PointerClicksTest, WithoutAnEventSystemNothingClicks)
{
    MakeButton("A", canvas, {0, 0});
    events.SetEnabled(false);
    PressMoveRelease({0, 0}, {0, 0});
    EXPECT_EQ(Count("A"), 0);
    events.SetEnabled(true);
    PressMoveRelease({0, 0}, {0, 0});
    EXPECT_EQ(Count("A"), 1);
}

} // namespace
