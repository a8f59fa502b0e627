// Rewarded-video offers through the simulated service and the scripted finger: the look follows
// the rewarded availability, a click asks for the video, a watched video grants once and moves
// the next interstitial 110 s away, a closed or failed one fails and never grants, one video
// pays only the button that asked for it, debug clicks answer once, and the cancel button
// shows on the unscaled clock.

#include "tests/game/ads/RvFixture.h"

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/ShineEffect.h"
#include "engine/ui/Sprite.h"
#include "game/ads/InterstitialLoader.h"
#include "game/ads/RvButton.h"
#include "game/ads/RvButtonVN.h"
#include "game/template/ButtonFeedback.h"

using namespace ads_tests;
using Kind = engine::AdServiceCall::Kind;
using Velloran::RvButton;
using Velloran::Monetization::InterstitialLoader;

namespace {

constexpr float FirstOfferY = 400;
constexpr float SecondOfferY = 800;

// What an offer's owners heard.
struct OfferEar
{
    explicit OfferEar(RvButton& button)
    {
        subs.push_back(button.onClickRv.Subscribe([this] { ++clicks; }));
        subs.push_back(button.onShowRv.Subscribe([this] { ++shows; }));
        subs.push_back(button.onRewardGranted.Subscribe([this] { ++granted; }));
        subs.push_back(button.onRewardFailed.Subscribe([this] { ++failed; }));
        subs.push_back(button.onCancelRv.Subscribe([this] { ++cancels; }));
    }
    int clicks = 0, shows = 0, granted = 0, failed = 0, cancels = 0;
    std::vector<engine::Subscription> subs;
};

class RvOffer : public RvFixture
{
protected:
    RvButton& Offer(const std::string& name = "Offer") { return Get<RvButton>("Canvas/" + name); }
    InterstitialLoader& Pacing() { return Get<InterstitialLoader>("Pacing"); }
    bool IsShown(const std::string& path) { return Object(path).IsSelfActive(); }
    void TapOffer(float y = FirstOfferY) { Tap(OfferX, y); }
    void TapCancel(float y = FirstOfferY) { Tap(OfferX, y - CancelDrop); }

    // The look of an offer: picture, clickable state, locked text and shine.
    void ExpectLook(const std::string& name, bool ready, const std::string& lockedText)
    {
        engine::SceneObject& offer = Object("Canvas/" + name);
        const char* sprite = ready ? "Ui/RvActive" : "Ui/RvInactive";
        EXPECT_EQ(offer.FindComponent<engine::Image>()->sprite, engine::AssetDatabase::Global().Load<engine::Sprite>(sprite));
        EXPECT_EQ(offer.FindComponent<ButtonFeedback>()->IsClickable(), ready);
        EXPECT_EQ(offer.FindComponent<ButtonFeedback>()->NonInteractableString(), lockedText);
        EXPECT_EQ(offer.FindComponent<engine::ShineEffect>()->IsEnabled(), ready);
        EXPECT_EQ(offer.FindComponent<RvButton>()->IsRvReady(), ready);
    }

    // Records that an interstitial was requested, so the pacing counts its target interval.
    void RequestAnInterstitial()
    {
        Pacing().ShowInterstitialAd();
        ASSERT_EQ(Pacing().NextInterstitialTargetTimer(), 60);
    }
};

TEST_F(RvOffer, TheLookFollowsTheRewardedAvailabilityAndALockedClickAsksForNothing)
{
    StartCanvas(OfferObjects("Offer", FirstOfferY, R"(, "hideAfterGrant": false)"));
    OfferEar ear(Offer());

    // Nothing loaded yet: locked, and a tap only gets the locked feedback.
    ExpectLook("Offer", false, "Try Later");
    TapOffer();
    EXPECT_EQ(ear.clicks + ear.shows, 0);
    EXPECT_EQ(CountOf(Kind::Present, RewardedUnit), 0u);

    struct Moment
    {
        const char* what;
        double at;   // seconds on the clock
        bool ready;
    };
    // The ad loads at about 0.75 s; tapped at 1.0 s it shows until about 5 s, and the next one
    // has loaded half a second later. The locked text stays once set.
    const Moment moments[] = {
        {"loaded", 0.9, true},
        {"the video on screen", 2.0, false},
        {"the video still on screen", 4.5, false},
        {"the next one loaded", 6.0, true},
    };
    for (const Moment& moment : moments)
    {
        SCOPED_TRACE(moment.what);
        RunUntil(moment.at);
        ExpectLook("Offer", moment.ready, "Try Later");
        if (moment.at == 0.9)
            TapOffer();
    }
    EXPECT_EQ(ear.clicks, 1);
    EXPECT_EQ(CountOf(Kind::Present, RewardedUnit), 1u);
}

TEST_F(RvOffer, AWatchedVideoGrantsOnceAndMovesTheNextInterstitial110SecondsAway)
{
    StartCanvas(OfferObjects("Offer", FirstOfferY));
    OfferEar ear(Offer());
    RequestAnInterstitial();
    RunUntil(1.0);

    TapOffer();
    EXPECT_EQ(ear.clicks, 1);
    EXPECT_EQ(ear.shows, 1);
    // The video is asked for with the empty placement, and the offer's placement is active.
    std::vector<engine::AdServiceCall> shows = CallsOf(Kind::Present, RewardedUnit);
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(shows[0].placement, std::optional<std::string>(""));
    EXPECT_EQ(Manager().activePlacementName, std::optional<std::string>("Sale"));
    EXPECT_EQ(Manager().activePlacementId, std::optional<std::string>(""));
    // No scene turned debug on: nothing is granted before the video has been watched.
    EXPECT_EQ(ear.granted, 0);
    RunFor(3.5);
    EXPECT_EQ(ear.granted, 0);

    double grantedAt = -1.0;
    engine::Subscription grant = Offer().onRewardGranted.Subscribe([&] { grantedAt = Now(); });
    RunFor(1.0);   // the video ends: watched
    EXPECT_EQ(ear.granted, 1);
    EXPECT_EQ(ear.failed, 0);
    EXPECT_EQ(Manager().activePlacementId, std::optional<std::string>(""));
    EXPECT_EQ(Manager().activePlacementName, std::optional<std::string>(""));
    EXPECT_EQ(Pacing().NextInterstitialTargetTimer(), 110);
    // Counted from the grant (the pacing counts the frame it is in).
    EXPECT_NEAR(Pacing().InterstitialTimer(), Now() - grantedAt, frameTime + 1e-3);
    // Both buttons hidden.
    EXPECT_FALSE(IsShown("Canvas/Offer"));
    EXPECT_FALSE(IsShown("Canvas/OfferCancel"));

    RunFor(10.0);
    EXPECT_EQ(ear.granted, 1);
}

TEST_F(RvOffer, AVideoClosedEarlyOrFailingToShowFailsTheOfferAndNeverGrants)
{
    struct Case
    {
        const char* name;
        const char* simulation;
        const char* logged;
    };
    const Case cases[] = {
        {"closed halfway", R"("startSeconds": 0.2, "loadSeconds": 0.5, "displaySeconds": 4, "watchesRewardedToEnd": false)",
         "Rewarded ad dismissed. Ad ID: RewardedAdUnitId"},
        {"display failure", R"("startSeconds": 0.2, "loadSeconds": 0.5, "displaySeconds": 4, "displayFailureChance": 1)",
         "Rewarded ad failed to display with error code: PlaybackFailed"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Simulate(c.simulation);
        StartCanvas(OfferObjects("Offer", FirstOfferY));
        OfferEar ear(Offer());
        RequestAnInterstitial();
        RunUntil(1.0);
        engine::LogCapture log;
        TapOffer();
        ASSERT_EQ(ear.shows, 1);
        RunFor(6.0);
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_EQ(ear.failed, 1);
        EXPECT_EQ(ear.granted, 0);
        // A failure leaves the offer up, resets the placement and keeps the pacing as it was.
        EXPECT_TRUE(IsShown("Canvas/Offer"));
        EXPECT_EQ(Manager().activePlacementId, std::optional<std::string>(""));
        EXPECT_EQ(Pacing().NextInterstitialTargetTimer(), 60);
        runtime.reset();
        engine::AssetDatabase::Global().Clear();
    }
}

TEST_F(RvOffer, OneVideoGrantsOnlyTheButtonThatAskedForItWhateverTheirPlacementIds)
{
    // Both offers keep the default empty placement id.
    StartCanvas(OfferObjects("Offer", FirstOfferY) + "," + OfferObjects("Second", SecondOfferY));
    OfferEar first(Offer("Offer"));
    OfferEar second(Offer("Second"));
    RunUntil(1.0);

    TapOffer(FirstOfferY);
    RunFor(5.0);
    EXPECT_EQ(first.granted, 1);
    EXPECT_EQ(second.granted, 0);
    EXPECT_TRUE(IsShown("Canvas/Second"));

    RunFor(1.0);   // the next video has loaded
    TapOffer(SecondOfferY);
    RunFor(5.0);
    EXPECT_EQ(first.granted, 1);
    EXPECT_EQ(second.granted, 1);
    EXPECT_EQ(first.failed + second.failed, 0);
}

TEST_F(RvOffer, ASecondButtonTappedBeforeTheVideoIsOnScreenIsNotPaidByIt)
{
    StartCanvas(OfferObjects("Offer", FirstOfferY) + "," + OfferObjects("Second", SecondOfferY));
    OfferEar first(Offer("Offer"));
    OfferEar second(Offer("Second"));
    RunUntil(1.0);

    // Taps in two frames in a row: the second comes before the display is reported, while both
    // offers still look ready, and finds the ad already taken.
    engine::LogCapture log;
    engine::ScriptedPointer& finger = runtime->GetService<engine::InputService>()->Script();
    finger.PressAt(Now() + 0.001, {OfferX, FirstOfferY});
    finger.ReleaseAt(Now() + 0.002, {OfferX, FirstOfferY});
    finger.PressAt(Now() + frameTime + 0.001, {OfferX, SecondOfferY});
    finger.ReleaseAt(Now() + frameTime + 0.002, {OfferX, SecondOfferY});
    RunFor(2 * frameTime);
    ASSERT_EQ(first.clicks, 1);
    ASSERT_EQ(second.clicks, 1);
    EXPECT_EQ(log.Count("Rewarded Ad not ready"), 1);

    RunFor(5.0);
    EXPECT_EQ(first.granted, 1);
    EXPECT_EQ(second.granted, 0);
}

TEST_F(RvOffer, ADebugClickAnswersAtOnceAndTheVideoItAlsoAsksForAddsNothing)
{
    struct Case
    {
        const char* name;
        bool grantReward;
    };
    for (const Case& c : {Case{"debug grant", true}, Case{"debug failure", false}})
    {
        SCOPED_TRACE(c.name);
        StartCanvas(OfferObjects("Offer", FirstOfferY, std::string(R"(, "isDebug": true, "grantReward": )") +
                                                           (c.grantReward ? "true" : "false")));
        OfferEar ear(Offer());
        RunUntil(1.0);
        TapOffer();
        EXPECT_EQ(ear.granted, c.grantReward ? 1 : 0);
        EXPECT_EQ(ear.failed, c.grantReward ? 0 : 1);
        EXPECT_EQ(CountOf(Kind::Present, RewardedUnit), 1u);   // asked to show all the same
        RunFor(6.0);                                            // the video is watched to the end
        EXPECT_EQ(ear.granted, c.grantReward ? 1 : 0);
        EXPECT_EQ(ear.failed, c.grantReward ? 0 : 1);
        runtime.reset();
        engine::AssetDatabase::Global().Clear();
    }
}

TEST_F(RvOffer, TheCancelButtonShowsTwoUnscaledSecondsAfterTheLastShowButtonUnlessAGrantCameFirst)
{
    StartCanvas(OfferObjects("Offer", FirstOfferY, R"(, "hideAfterGrant": false)"));
    OfferEar ear(Offer());
    engine::Time::SetTimeScale(0.0f);

    Offer().ShowButton();
    EXPECT_FALSE(IsShown("Canvas/OfferCancel"));
    RunFor(1.0);
    Offer().ShowButton();   // starts the two seconds again
    RunFor(1.5);
    EXPECT_FALSE(IsShown("Canvas/OfferCancel"));
    RunFor(0.6);
    EXPECT_TRUE(IsShown("Canvas/OfferCancel"));

    TapCancel();
    EXPECT_EQ(ear.cancels, 1);
    EXPECT_EQ(ear.granted + ear.failed + ear.clicks, 0);
    EXPECT_TRUE(IsShown("Canvas/OfferCancel"));   // what a cancel closes is the owner's business

    // A grant before the delay runs out keeps the cancel button hidden.
    Offer().ShowButton();
    RunFor(0.5);
    Offer().GrantSuccessRv();
    RunFor(3.0);
    EXPECT_FALSE(IsShown("Canvas/OfferCancel"));
    engine::Time::SetTimeScale(1.0f);
}

} // namespace
