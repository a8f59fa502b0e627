// Sliding views on the simulated clock: where a view stands and how opaque it is frame by
// frame, when it tells its listeners, and what the last of several Show and Hide calls leaves.

#include "tests/game/template/WidgetFixture.h"

#include <vector>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiGroup.h"
#include "game/template/UIView.h"

using namespace template_tests;

namespace {

// Must match the position given to the panel in PanelObject and in the scenes spelled out below,
// since every hidden view is expected back exactly here.
const engine::Vector3 RestPosition{540, -300, 0};

// The panel object carries both the UIView and the UiGroup whose alpha and interactable flag show
// its state. The accessors look it up on each use, because Start replaces the whole runtime and a
// reference kept from an earlier run would dangle.
class UIViewRun : public WidgetFixture
{
protected:
    // Starts the screen; the view's notifications are counted from before the first frame.
    void StartScreen(const std::string& view = "")
    {
        // The view text is spliced into the JSON right after the UIView type, so a non-empty value
        // has to begin with a comma.
        Start(ScreenObjects("", view));
        opened = 0;
        closed = 0;
        View().OnOpenView.Add([this] { ++opened; });
        View().OnCloseView.Add([this] { ++closed; });
        Frames(1);
    }
    UIView& View() { return Get<UIView>("Canvas/LockedPanel"); }
    engine::UiGroup& Group() { return Get<engine::UiGroup>("Canvas/LockedPanel"); }
    engine::Vector3 Position() { return Object("Canvas/LockedPanel").GetTransform().Position(); }

    // Shows the view to the end and forgets the notifications so far.
    void ShowFully()
    {
        View().Show();
        // 20 frames are 0.2 s, past the 0.15 s slide, so the open notification has already come
        // when the counters are cleared below.
        Frames(20);
        ASSERT_EQ(Position(), engine::Vector3());
        opened = 0;
        closed = 0;
    }

    void ExpectShown(const std::string& when)
    {
        // The end state is compared exactly, unlike the frames on the way, which get a tolerance:
        // a finished slide must land on its target.
        EXPECT_EQ(Position(), engine::Vector3()) << when;
        EXPECT_EQ(Group().Alpha(), 1.0f) << when;
        EXPECT_TRUE(Group().interactable) << when;
    }
    void ExpectHidden(const std::string& when)
    {
        EXPECT_EQ(Position(), RestPosition) << when;
        EXPECT_EQ(Group().Alpha(), 0.0f) << when;
        EXPECT_FALSE(Group().interactable) << when;
    }

    int opened = 0;
    int closed = 0;
};

TEST_F(UIViewRun, ShowFadesInAndSlidesToTheOriginOnTheClockThenTellsItsListeners)
{
    StartScreen();
    ASSERT_EQ(Position(), RestPosition);
    ASSERT_EQ(Group().Alpha(), 0.0f);

    View().Show();
    EXPECT_TRUE(Group().interactable);   // at once
    // Frames 1 to 14 cover 0.01 s to 0.14 s, all short of the end. At frame 5 the tween is given
    // 0.05 / 0.15, a third of its time, and the easing turns that into the share of the way
    // covered.
    for (int frame = 1; frame < 15; ++frame)
    {
        Frames(1);
        const float elapsed = static_cast<float>(frame) * FrameTime;
        EXPECT_NEAR(Position().x, Eased(540.0f, 0.0f, elapsed, 0.15f), 1e-3f) << frame;
        EXPECT_NEAR(Position().y, Eased(-300.0f, 0.0f, elapsed, 0.15f), 1e-3f) << frame;
        EXPECT_NEAR(Group().Alpha(), Eased(0.0f, 1.0f, elapsed, 0.15f), 1e-5f) << frame;
        EXPECT_EQ(opened, 0) << frame;
    }
    Frames(1);
    ExpectShown("after 0.15 s");
    EXPECT_EQ(opened, 1);
    // The extra frames show that the notification is not repeated once the view has arrived.
    Frames(20);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(closed, 0);
}

TEST_F(UIViewRun, HideGoesBackOnTheScaledClockAndTellsItsListenersAnAnimationTimeLaterInUnscaledTime)
{
    struct Case
    {
        bool instant;
        float timeScale;
    };
    // At scale 0.5 the slide needs 30 frames while the notification still comes at frame 15, when
    // the panel is only halfway through its time. At scale 0 a slide would never end, so that
    // scale is paired with the instant hide.
    for (const Case c : {Case{false, 1.0f}, Case{false, 0.5f}, Case{true, 1.0f}, Case{true, 0.0f}})
    {
        SCOPED_TRACE(testing::Message() << "instant " << c.instant << ", time scale " << c.timeScale);
        StartScreen();
        ShowFully();
        // Changed only after ShowFully, which counts on 20 frames at full speed to finish the
        // show.
        engine::Time::SetTimeScale(c.timeScale);

        View().Hide(c.instant);
        EXPECT_FALSE(Group().interactable);   // at once
        for (int frame = 1; frame < 15; ++frame)
        {
            Frames(1);
            // An instant hide is at its end from the first frame on. Passing the full 0.15 s gives
            // progress 1, so the same formula yields the end values.
            const float elapsed = c.instant ? 0.15f : static_cast<float>(frame) * FrameTime * c.timeScale;
            EXPECT_NEAR(Position().y, Eased(0.0f, -300.0f, elapsed, 0.15f), 1e-3f) << frame;
            EXPECT_NEAR(Group().Alpha(), Eased(1.0f, 0.0f, elapsed, 0.15f), 1e-5f) << frame;
            EXPECT_EQ(closed, 0) << frame;
        }
        Frames(1);
        EXPECT_EQ(closed, 1);   // 0.15 unscaled seconds, whatever the scaled slide does
        // 45 frames in all are 0.225 scaled seconds at scale 0.5, enough for the slowest slide to
        // finish.
        Frames(30);
        ExpectHidden("at the end");
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(opened, 0);
        engine::Time::SetTimeScale(1.0f);
    }
}

TEST_F(UIViewRun, HideAtStartHidesAtOnceBeforeTheFirstFrameAndTellsItsListenersLater)
{
    // Drawn where it rests and fully opaque until the first frame.
    Start(R"({"name": "Canvas", "components": [{"type": "engine.Canvas"}], "children": [
          {"name": "LockedPanel", "position": [540, -300, 0], "components": [
            {"type": "engine.UiRect"}, {"type": "engine.UiGroup"}, {"type": "UIView", "hideAtStart": true}]}]})");
    // StartScreen would run the first frame itself, so the listener is added by hand here, before
    // the hide takes place.
    View().OnCloseView.Add([this] { ++closed; });
    ASSERT_EQ(Group().Alpha(), 1.0f);

    Frames(1);
    ExpectHidden("after the first frame");
    // The hide happens within frame 1, so its 0.15 s end at frame 16: after 15 frames nothing has
    // been told yet.
    Frames(14);
    EXPECT_EQ(closed, 0);
    Frames(1);
    EXPECT_EQ(closed, 1);
}

TEST_F(UIViewRun, ShowLeavesAnInactiveViewInactive)
{
    StartScreen();
    Object("Canvas/LockedPanel").SetSelfActive(false);
    View().Show();
    Frames(20);
    EXPECT_FALSE(Object("Canvas/LockedPanel").IsActiveInTree());
}

TEST_F(UIViewRun, AViewHiddenBeforeItsObjectWasEverActiveRestsWhereItWas)
{
    // The panel starts inactive, so its creation waits until something activates it.
    Start(R"({"name": "Canvas", "components": [{"type": "engine.Canvas"}], "children": [
          {"name": "LockedPanel", "active": false, "position": [540, -300, 0], "components": [
            {"type": "engine.UiRect"}, {"type": "engine.UiGroup"}, {"type": "UIView"}]}]})");
    Frames(1);
    // Hides a view whose creation has not run. The resting place must survive this, or the later
    // hide would send the panel somewhere else.
    View().Hide(true);
    Frames(20);
    EXPECT_EQ(Position(), RestPosition);
    EXPECT_EQ(Group().Alpha(), 0.0f);

    Object("Canvas/LockedPanel").SetSelfActive(true);
    View().Show();
    Frames(20);
    ExpectShown("shown");
    View().Hide(false);
    Frames(20);
    ExpectHidden("hidden again");
}

// A script of calls, one per listed frame, starting from a hidden or a shown view; after it the
// view is left to settle, and where it ends and what it told are compared.
enum class Call { Show, Hide, HideAtOnce };

// Frames count from the first call, not from the step before, so the steps of a script have to be
// in ascending order.
struct Step
{
    int frame;   // frames after the first call
    Call call;
};

// For a view that starts shown, opens and closes leave out the notification of that first show,
// because ShowFully clears the counters.
struct Interruption
{
    const char* name;
    bool startShown;
    std::vector<Step> steps;
    bool endsShown;
    int opens;
    int closes;
};

TEST_F(UIViewRun, TheLastOfSeveralShowAndHideCallsDecidesWhereTheViewEnds)
{
    // A call in the other direction cancels a notification still pending, so a show during a hide
    // ends with 0 closes. A second hide does not cancel the first one's, hence 2 closes, whereas a
    // repeated show tells its listeners just once.
    const Interruption cases[] = {
        {"an instant hide during a show", false, {{0, Call::Show}, {5, Call::HideAtOnce}}, false, 0, 1},
        {"a hide during a show", false, {{0, Call::Show}, {5, Call::Hide}}, false, 0, 1},
        {"a show during a hide", true, {{0, Call::Hide}, {5, Call::Show}}, true, 1, 0},
        {"a show right after an instant hide", true, {{0, Call::HideAtOnce}, {1, Call::Show}}, true, 1, 0},
        {"show, hide, show", false, {{0, Call::Show}, {5, Call::Hide}, {10, Call::Show}}, true, 1, 0},
        {"hide, show, instant hide", true, {{0, Call::Hide}, {5, Call::Show}, {8, Call::HideAtOnce}}, false, 0, 1},
        {"an instant hide during a hide", true, {{0, Call::Hide}, {5, Call::HideAtOnce}}, false, 0, 2},
        {"a show during a show", false, {{0, Call::Show}, {5, Call::Show}}, true, 1, 0},
    };
    for (const Interruption& c : cases)
    {
        SCOPED_TRACE(c.name);
        StartScreen();
        if (c.startShown)
            ShowFully();
        int frame = 0;
        for (const Step& step : c.steps)
        {
            // Runs only the gap since the last step: frames 0, 5 and 10 become 0, 5 and 5 frames.
            // A step at frame 0 is called with no frame in between.
            Frames(step.frame - frame);
            frame = step.frame;
            if (step.call == Call::Show)
                View().Show();
            else
                View().Hide(step.call == Call::HideAtOnce);
        }
        Frames(40);
        if (c.endsShown)
            ExpectShown("at the end");
        else
            ExpectHidden("at the end");
        EXPECT_EQ(opened, c.opens);
        EXPECT_EQ(closed, c.closes);
    }
}

} // namespace
