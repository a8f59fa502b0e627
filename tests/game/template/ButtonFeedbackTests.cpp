// Press feedback through the real runtime: the scripted finger taps the button, the pointer
// click dispatch presses it, and the feedback squashes it, plays its sounds, raises its locked
// text or slides in its locked panel, on the simulated clock.

#include "tests/game/template/WidgetFixture.h"

#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiGroup.h"
#include "game/template/ButtonFeedback.h"
#include "game/template/UIView.h"

using namespace template_tests;

namespace {

// Locks a feedback from its own OnEnabled, as an owner on a parent object may do before the
// feedback below it is created.
class LockOnEnable final : public engine::Component
{
public:
    // Filled from scene data, so the lock can point at a feedback further down the tree.
    engine::Handle<ButtonFeedback> feedback;
    void OnEnabled() override
    {
        // A handle that resolves to nothing is skipped, so the component can also stand in a scene
        // without a feedback.
        if (ButtonFeedback* target = feedback.Get())
            target->SetClickable(false);
    }
    static void Describe(engine::TypeBuilder<LockOnEnable>& type)
    {
        type.Field("feedback", &LockOnEnable::feedback);
    }
};

// Tests build a screen, tap it and then step frames. A tap takes effect in the next frame, so the
// first frame after a tap is time zero of its feedback and each later one adds 0.01 s.
class ButtonFeedbackRun : public WidgetFixture
{
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        // Scene data names this type as a string, so it has to be registered before a test starts
        // a scene that uses it.
        engine::TypeRegistry::Global().Component<LockOnEnable>("Test.LockOnEnable");
    }

    // Starts the screen and runs its first frame.
    void StartScreen(const std::string& feedback = "")
    {
        // The argument is JSON placed inside the feedback's component entry. That is why the
        // callers' strings begin with a comma, and an empty string leaves all its fields to the
        // screen's own data.
        Start(ScreenObjects(feedback));
        Frames(1);
        // Sounds are forgotten after the first frame, so the counts in a test start at zero even
        // when it starts the screen several times.
        ClearSounds();
    }

    ButtonFeedback& Feedback() { return Get<ButtonFeedback>("Canvas/Play"); }
    engine::Vector3 ButtonScale() { return Object("Canvas/Play").GetTransform().LocalScale(); }
    int Presses() { return Get<CallCounter>("Counter").count; }
    // The rising texts under the button, oldest first.
    std::vector<engine::SceneObject*> LockedTexts()
    {
        // Every child of the button is taken for a locked text. This holds as long as the button
        // in the screen data has no children of its own.
        std::vector<engine::SceneObject*> texts;
        for (engine::Transform* child : Object("Canvas/Play").GetTransform().Children())
            texts.push_back(&child->GetObject());
        return texts;
    }

    // The squash of one press at `elapsed` seconds: in to 0.85 over `half`, then out the same
    // way back, so the second half mirrors the first.
    static float SquashAt(float elapsed, float half)
    {
        // With half = 0.1, an elapsed time of 0.15 gives 0.2 - 0.15 = 0.05, the same point of the
        // curve as 0.05 on the way in.
        const float into = elapsed <= half ? elapsed : 2.0f * half - elapsed;
        // At the very end the subtraction can come out slightly below zero in floating point, so
        // it is clamped before easing.
        return Eased(1.0f, 0.85f, std::max(0.0f, into), half);
    }
    void ExpectScale(float expected, const std::string& when)
    {
        // The squash is uniform, so all three axes are checked. The small tolerance absorbs the
        // rounding of frame times added up by the clock against the multiplied ones used here.
        const engine::Vector3 scale = ButtonScale();
        EXPECT_NEAR(scale.x, expected, 1e-5f) << when;
        EXPECT_NEAR(scale.y, expected, 1e-5f) << when;
        EXPECT_NEAR(scale.z, expected, 1e-5f) << when;
    }
};

TEST_F(ButtonFeedbackRun, AClickableTapSquashesTheButtonOnTheClockBackToFullSizeAndPlaysTheClickOnce)
{
    // The first pass leaves animationDuration at its default of 0.1 and the second sets 0.05 in
    // data. The value is the length of one half, so a whole squash takes twice as long.
    for (float half : {0.1f, 0.05f})
    {
        SCOPED_TRACE(half);
        StartScreen(half == 0.1f ? "" : R"(, "animationDuration": 0.05)");
        int codeListener = 0;
        // A listener added in code runs beside the designer event that drives the counter. Both
        // must hear the same single press.
        Get<engine::Button>("Canvas/Play").Clicked.Add([&] { ++codeListener; });

        // The tap is seen at the start of the next frame; the squash begins there.
        TapButton();
        Frames(1);
        EXPECT_EQ(Presses(), 1);
        EXPECT_EQ(codeListener, 1);
        EXPECT_EQ(Played("Click"), 1);
        EXPECT_EQ(Played("Locked"), 0);
        // In the frame of the press the squash has started but no time has passed for it, so the
        // scale is still full.
        ExpectScale(1.0f, "at the press");

        // 0.2 s makes 20 frames and 0.1 s makes 10. The quotient is rounded because a float result
        // just under a whole number would lose a frame if truncated.
        const int frames = static_cast<int>(std::lround(2.0f * half / FrameTime));
        for (int frame = 1; frame <= frames; ++frame)
        {
            Frames(1);
            ExpectScale(SquashAt(static_cast<float>(frame) * FrameTime, half), "frame " + std::to_string(frame));
        }
        // Exactly back, and nothing moves it afterwards.
        EXPECT_EQ(ButtonScale(), engine::Vector3::One());
        Frames(10);
        // Ten more frames would reveal a squash that repeats or keeps writing the scale after its
        // end.
        EXPECT_EQ(ButtonScale(), engine::Vector3::One());
        EXPECT_EQ(Played("Click"), 1);
        // A clickable press must not touch the locked branch: no text appears and the panel stays
        // at its hidden place.
        EXPECT_TRUE(LockedTexts().empty());
        EXPECT_EQ(Object("Canvas/LockedPanel").GetTransform().Position(), engine::Vector3(540, -300, 0));
    }
}

TEST_F(ButtonFeedbackRun, APressDuringTheSquashStartsItAgainFromFullSize)
{
    StartScreen();
    TapButton();
    // One frame to see the tap plus five of 0.01 s puts the squash at 0.05 s, halfway through its
    // first half.
    Frames(6);
    ExpectScale(SquashAt(0.05f, 0.1f), "halfway in");

    TapButton();
    Frames(1);
    // The second squash starts from 1.0, not from the partly squashed scale it interrupts.
    // Starting from the current scale would make repeated taps shrink the button for good.
    ExpectScale(1.0f, "at the second press");
    // The whole curve is followed again. If the first squash were still running, both would write
    // the scale and some frame would leave the curve.
    for (int frame = 1; frame <= 20; ++frame)
    {
        Frames(1);
        ExpectScale(SquashAt(static_cast<float>(frame) * FrameTime, 0.1f), "frame " + std::to_string(frame));
    }
    EXPECT_EQ(ButtonScale(), engine::Vector3::One());
    Frames(10);
    EXPECT_EQ(ButtonScale(), engine::Vector3::One());
    EXPECT_EQ(Played("Click"), 2);
    EXPECT_EQ(Presses(), 2);
}

TEST_F(ButtonFeedbackRun, AFeedbackListensToItsButtonOnlyWhileEnabledAndOnceAfterReenabling)
{
    StartScreen();
    // Only the feedback is disabled. The button keeps working, so its designer event still counts
    // the press while sound and squash stay away.
    Feedback().SetEnabled(false);
    TapButton();
    Frames(5);
    EXPECT_EQ(Presses(), 1);
    EXPECT_EQ(Played("Click"), 0);
    EXPECT_EQ(ButtonScale(), engine::Vector3::One());

    Feedback().SetEnabled(true);
    TapButton();
    Frames(1);
    EXPECT_EQ(Presses(), 2);
    // One click sound for one tap shows that enabling again did not leave two subscriptions on the
    // button.
    EXPECT_EQ(Played("Click"), 1);
}

TEST_F(ButtonFeedbackRun, ALockedTapPlaysTheLockedSoundAndRaisesATextPerPressThatGoesAwayAfterHalfASecond)
{
    StartScreen(R"(, "isClickable": false)");
    int codeListener = 0;
    Get<engine::Button>("Canvas/Play").Clicked.Add([&] { ++codeListener; });

    TapButton();
    Frames(1);
    // The button's own listeners still run; only the feedback differs.
    EXPECT_EQ(Presses(), 1);
    EXPECT_EQ(codeListener, 1);
    EXPECT_EQ(Played("Locked"), 1);
    EXPECT_EQ(Played("Click"), 0);
    ASSERT_EQ(LockedTexts().size(), 1u);
    // This pointer is used only while the first text is alive, up to 0.5 s after its press. Once
    // the text is gone, the remaining one is compared with the second pointer instead.
    engine::SceneObject* first = LockedTexts()[0];
    EXPECT_EQ(first->FindComponent<engine::TextLabel>()->text, "Locked");
    // The text starts at the button's own position and has not risen yet in the frame of the
    // press.
    EXPECT_EQ(first->GetTransform().Position(), engine::Vector3(540, 400, 0));

    // It rises half a unit over half a second; a second press gets a text of its own.
    Frames(25);
    // After 25 frames the first text is 0.25 s old, half of its 0.5 s rise from 400 to 400.5. Only
    // its height changes.
    EXPECT_NEAR(first->GetTransform().Position().y, Eased(400.0f, 400.5f, 0.25f, 0.5f), 1e-4f);
    EXPECT_FLOAT_EQ(first->GetTransform().Position().x, 540.0f);
    TapButton();
    Frames(1);
    // The frame that sees the second tap brings the first text to 0.26 s. It is still there, so
    // the new press adds a text rather than reusing or replacing the old one.
    ASSERT_EQ(LockedTexts().size(), 2u);
    engine::SceneObject* second = LockedTexts()[1];
    EXPECT_EQ(second->GetTransform().Position(), engine::Vector3(540, 400, 0));
    EXPECT_EQ(Played("Locked"), 2);
    EXPECT_EQ(Presses(), 2);

    // The first lands and goes at 0.5 s, the second a quarter second later.
    Frames(24);
    // 0.26 s plus 24 frames is 0.50 s, so the first text is gone in exactly this frame, while the
    // second has reached 0.24 s.
    ASSERT_EQ(LockedTexts().size(), 1u);
    EXPECT_EQ(LockedTexts()[0], second);
    EXPECT_NEAR(second->GetTransform().Position().y, Eased(400.0f, 400.5f, 0.24f, 0.5f), 1e-4f);
    // These 26 frames bring the second text from 0.24 s to its own end at 0.50 s.
    Frames(26);
    EXPECT_TRUE(LockedTexts().empty());

    // No squash and no panel for a locked press.
    EXPECT_EQ(ButtonScale(), engine::Vector3::One());
    EXPECT_EQ(Object("Canvas/LockedPanel").GetTransform().Position(), engine::Vector3(540, -300, 0));
}

TEST_F(ButtonFeedbackRun, TheLockedTextIsTheOneSetInDataOrByCode)
{
    StartScreen(R"(, "isClickable": false, "nonInteractableString": "Soon")");
    TapButton();
    Frames(1);
    ASSERT_EQ(LockedTexts().size(), 1u);
    EXPECT_EQ(LockedTexts()[0]->FindComponent<engine::TextLabel>()->text, "Soon");

    // Changing the string affects the presses that follow. The text already on screen is only a
    // frame old, so the new one is found at index 1.
    Feedback().SetNonInteractableString("Try Later");
    EXPECT_EQ(Feedback().NonInteractableString(), "Try Later");
    TapButton();
    Frames(1);
    ASSERT_EQ(LockedTexts().size(), 2u);
    EXPECT_EQ(LockedTexts()[1]->FindComponent<engine::TextLabel>()->text, "Try Later");
}

TEST_F(ButtonFeedbackRun, ALockedTapOfTheViewKindSlidesTheLockedPanelIn)
{
    StartScreen(R"(, "isClickable": false, "nonInteractableType": "ShowView")");
    TapButton();
    Frames(1);
    EXPECT_EQ(Presses(), 1);
    EXPECT_EQ(Played("Locked"), 1);
    EXPECT_EQ(Played("Click"), 0);
    EXPECT_TRUE(LockedTexts().empty());
    // The panel accepts input from the frame of the press, before it has finished sliding in.
    EXPECT_TRUE(Get<engine::UiGroup>("Canvas/LockedPanel").interactable);

    // Fifteen frames are the 0.15 s of the slide. The panel must then stand exactly at the origin
    // with full alpha, so the comparisons use no tolerance.
    Frames(15);
    EXPECT_EQ(Object("Canvas/LockedPanel").GetTransform().Position(), engine::Vector3());
    EXPECT_EQ(Get<engine::UiGroup>("Canvas/LockedPanel").Alpha(), 1.0f);
    EXPECT_EQ(ButtonScale(), engine::Vector3::One());
}

// The lock always changes sound and reaction, but the picture only changes when there is a locked
// sprite to show. Without one, the feedback must leave the image alone in both directions.
TEST_F(ButtonFeedbackRun, SetClickableSwitchesThePressFeedbackAndThePictureOnlyWhenALockedSpriteIsSet)
{
    struct Case
    {
        const char* name;
        const char* feedback;
        bool switchesPicture;
    };
    const Case cases[] = {
        {"with a locked sprite", R"(, "nonInteractableSprite": "asset:Ui/Lock")", true},
        {"without one", "", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        StartScreen(c.feedback);
        engine::Image& image = Get<engine::Image>("Canvas/Play");
        engine::Sprite* play = &SpriteAsset("Ui/Play");
        engine::Sprite* lock = &SpriteAsset("Ui/Lock");
        ASSERT_EQ(image.sprite, play);

        Feedback().SetClickable(false);
        EXPECT_FALSE(Feedback().IsClickable());
        // The picture changes inside the call itself, with no frame in between.
        EXPECT_EQ(image.sprite, c.switchesPicture ? lock : play);
        TapButton();
        Frames(1);
        EXPECT_EQ(Played("Locked"), 1);
        EXPECT_EQ(Played("Click"), 0);

        // Back to clickable: the picture the image had at creation, even if something else
        // showed another one meanwhile.
        if (!c.switchesPicture)
            image.sprite = lock;
        Feedback().SetClickable(true);
        EXPECT_TRUE(Feedback().IsClickable());
        // With a locked sprite the original picture returns. Without one, the sprite the test put
        // there by hand stays, which shows that unlocking does not write the image either.
        EXPECT_EQ(image.sprite, c.switchesPicture ? play : lock);
        TapButton();
        Frames(1);
        EXPECT_EQ(Played("Click"), 1);
        EXPECT_EQ(Played("Locked"), 1);
        // Both taps reach the button's own event, since the lock belongs to the feedback and does
        // not disable the button.
        EXPECT_EQ(Presses(), 2);
    }
}

TEST_F(ButtonFeedbackRun, ALockFromAParentsHooksBeforeTheFeedbackIsCreatedShowsTheLockedPicture)
{
    // The canvas is enabled before its children, so its lock reaches the feedback before the
    // feedback has taken its image.
    Start(R"({"name": "EventSystem", "components": [{"type": "engine.EventSystem"}]},
        {"name": "Counter", "components": [{"type": "Test.CallCounter"}]},
        {"name": "Canvas", "components": [{"type": "engine.Canvas"},
            {"type": "Test.LockOnEnable", "feedback": "@Canvas/Play"}], "children": [)" +
          ButtonObject(R"(, "nonInteractableSprite": "asset:Ui/Lock")") + "," + PanelObject() + "]}");
    Frames(1);
    engine::Image& image = Get<engine::Image>("Canvas/Play");
    EXPECT_FALSE(Feedback().IsClickable());
    // The early lock must not be lost: once the feedback has its image, it has to show the state
    // it was already put into.
    EXPECT_EQ(image.sprite, &SpriteAsset("Ui/Lock"));

    Feedback().SetClickable(true);
    // The picture to return to must be the one from the scene data. Remembering the image after
    // the locked sprite was applied would bring back the lock here.
    EXPECT_EQ(image.sprite, &SpriteAsset("Ui/Play"));
}

TEST_F(ButtonFeedbackRun, DesignerEventsLockTheFeedbackAndShowAndHideAView)
{
    // A second button whose designer event locks the first; the panel is shown and hidden by
    // the designer events of two more.
    Start(ScreenObjects() + R"(,
        {"name": "Admin", "components": [{"type": "engine.Canvas"}], "children": [
          {"name": "Lock", "position": [100, 100, 0], "components": [{"type": "engine.UiRect"}, {"type": "engine.Image"},
            {"type": "engine.Button", "onClick": [{"target": "@Canvas/Play:ButtonFeedback", "call": "SetClickable", "arg": false}]}]},
          {"name": "Open", "position": [300, 100, 0], "components": [{"type": "engine.UiRect"}, {"type": "engine.Image"},
            {"type": "engine.Button", "onClick": [{"target": "@Canvas/LockedPanel:UIView", "call": "Show"}]}]},
          {"name": "Close", "position": [500, 100, 0], "components": [{"type": "engine.UiRect"}, {"type": "engine.Image"},
            {"type": "engine.Button", "onClick": [{"target": "@Canvas/LockedPanel:UIView", "call": "Hide", "arg": true}]}]}]})");
    Frames(1);
    // Each tap is followed by the one frame in which the button sees it, so the effects of a
    // designer event can be checked as soon as this returns.
    auto tap = [&](engine::Vector2 at) {
        Tap(at);
        Frames(1);
    };

    tap({100, 100});
    EXPECT_FALSE(Feedback().IsClickable());
    tap({300, 100});
    // Twenty frames are more than the 0.15 s slide needs, so the panel is at rest before it is
    // hidden.
    Frames(20);
    EXPECT_EQ(Object("Canvas/LockedPanel").GetTransform().Position(), engine::Vector3());
    tap({500, 100});
    // Hide is called with true and no further frames are run: the panel must be back at its hidden
    // place, with alpha 0, in the frame of the tap itself.
    EXPECT_EQ(Object("Canvas/LockedPanel").GetTransform().Position(), engine::Vector3(540, -300, 0));
    EXPECT_EQ(Get<engine::UiGroup>("Canvas/LockedPanel").Alpha(), 0.0f);
}

TEST_F(ButtonFeedbackRun, FieldsReadFromDataByNameAndKeepTheirDefaultsOtherwise)
{
    // A second clip is needed so that the click and locked sounds can be told apart; swapped
    // fields would go unnoticed with a single one.
    Write("assets/Audio/Other.json", R"({"type": "engine.AudioClip"})");
    engine::LogCapture log;   // the views here have no group to fade, and say so
    Start(R"({"name": "Canvas", "components": [{"type": "engine.Canvas"}], "children": [
          {"name": "Bare", "components": [{"type": "engine.Button"}, {"type": "ButtonFeedback"}, {"type": "UIView"}]},
          {"name": "Other", "components": [{"type": "engine.Button"}, {"type": "engine.AudioSource"}]},
          {"name": "Full", "components": [{"type": "engine.Button"}, {"type": "UIView", "animationTime": 0.4, "hideAtStart": true},
            {"type": "ButtonFeedback", "audioSource": "@Canvas/Other", "clickSfx": "asset:Audio/Click",
             "button": "@Canvas/Other", "isClickable": false, "nonInteractableSfx": "asset:Audio/Other",
             "animationDuration": 0.3, "nonInteractableType": "ShowView", "nonInteractableTextTemplate": "template:LockedText",
             "nonInteractableView": "@Canvas/Full", "nonInteractableString": "Later", "nonInteractableSprite": "asset:Ui/Lock"}]}]})");

    // The bare feedback sets nothing in data, so these values are the defaults that scenes rely on
    // when they omit a field.
    const ButtonFeedback& bare = Get<ButtonFeedback>("Canvas/Bare");
    EXPECT_TRUE(bare.audioSource.IsEmpty());
    EXPECT_EQ(bare.clickSfx, nullptr);
    EXPECT_EQ(bare.button.Get(), &Get<engine::Button>("Canvas/Bare"));   // the one beside it
    EXPECT_TRUE(bare.isClickable);
    EXPECT_EQ(bare.nonInteractableSfx, nullptr);
    EXPECT_FLOAT_EQ(bare.animationDuration, 0.1f);
    EXPECT_EQ(bare.nonInteractableType, NonInteractableType::TextPopup);
    EXPECT_TRUE(bare.nonInteractableTextTemplate.IsEmpty());
    EXPECT_TRUE(bare.nonInteractableView.IsEmpty());
    EXPECT_EQ(bare.nonInteractableString, "Locked");
    EXPECT_EQ(bare.nonInteractableSprite, nullptr);
    EXPECT_FLOAT_EQ(Get<UIView>("Canvas/Bare").animationTime, 0.15f);
    EXPECT_FALSE(Get<UIView>("Canvas/Bare").hideAtStart);

    const ButtonFeedback& full = Get<ButtonFeedback>("Canvas/Full");
    // The same reference, "@Canvas/Other", fills two handles of different types. Each one picks
    // the component of its own type on that object.
    EXPECT_EQ(full.audioSource.Get(), &Get<engine::AudioSource>("Canvas/Other"));
    EXPECT_EQ(full.clickSfx->Name(), "Click");
    // This object has a button of its own as well, so the check shows that a button named in data
    // wins over the one beside the feedback.
    EXPECT_EQ(full.button.Get(), &Get<engine::Button>("Canvas/Other"));
    EXPECT_FALSE(full.isClickable);
    EXPECT_EQ(full.nonInteractableSfx->Name(), "Other");
    EXPECT_FLOAT_EQ(full.animationDuration, 0.3f);
    EXPECT_EQ(full.nonInteractableType, NonInteractableType::ShowView);
    EXPECT_EQ(full.nonInteractableTextTemplate.path, "LockedText");
    EXPECT_EQ(full.nonInteractableView.Get(), &Get<UIView>("Canvas/Full"));
    EXPECT_EQ(full.nonInteractableString, "Later");
    EXPECT_EQ(full.nonInteractableSprite, &SpriteAsset("Ui/Lock"));
    EXPECT_FLOAT_EQ(Get<UIView>("Canvas/Full").animationTime, 0.4f);
    EXPECT_TRUE(Get<UIView>("Canvas/Full").hideAtStart);
}

TEST_F(ButtonFeedbackRun, MissingPiecesAreReportedWithTheObjectAndThePressGoesOn)
{
    // The capture is made before Start because the feedback without a button is reported while the
    // scene starts, not at a press.
    engine::LogCapture log;
    Start(R"({"name": "EventSystem", "components": [{"type": "engine.EventSystem"}]},
        {"name": "Counter", "components": [{"type": "Test.CallCounter"}]},
        {"name": "Canvas", "components": [{"type": "engine.Canvas"}], "children": [
          {"name": "Play", "position": [540, 400, 0], "components": [
            {"type": "engine.UiRect", "size": [200, 100]}, {"type": "engine.Image"},
            {"type": "engine.Button", "onClick": [{"target": "@Counter:Test.CallCounter", "call": "Count"}]},
            {"type": "ButtonFeedback", "isClickable": false, "nonInteractableSfx": "asset:Audio/Locked"}]},
          {"name": "Loose", "components": [{"type": "ButtonFeedback"}]}]})");
    EXPECT_TRUE(log.Contains(
        "ButtonFeedback on 'Canvas/Loose' has no button: set \"button\" or put an engine.Button on its object"));
    Frames(1);

    TapButton();
    Frames(1);
    // The press is counted although both the sound and the text lack what they need. Each gap is
    // reported separately, so the first does not hide the second.
    EXPECT_EQ(Presses(), 1);
    EXPECT_TRUE(log.Contains("ButtonFeedback on 'Canvas/Play' has a sound but no audioSource"));
    EXPECT_TRUE(log.Contains(
        "ButtonFeedback on 'Canvas/Play' shows a text when locked, but has no nonInteractableTextTemplate"));

    // The kind is read at each press, so changing it on the running component is enough for the
    // next tap to take the view branch.
    Feedback().nonInteractableType = NonInteractableType::ShowView;
    TapButton();
    Frames(1);
    EXPECT_EQ(Presses(), 2);
    EXPECT_TRUE(
        log.Contains("ButtonFeedback on 'Canvas/Play' shows a view when locked, but has no nonInteractableView"));
}

} // namespace
