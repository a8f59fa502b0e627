// The self-hiding popup on the simulated clock: it bounces in over a dimmed background, closes
// by itself 2 s after each show, and tells the popup bus of every show and every hide.

#include <optional>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/museum/AutoHideUIPopup.h"
#include "tests/game/museum/SaleFixture.h"

using namespace museum_tests;

namespace {

class AutoHide : public SaleFixture
{
protected:
    void StartToast()
    {
        StartSale(Floor() + "," + CanvasWith(R"({"name": "Toast", "components": [{"type": "AutoHideUIPopup",
            "root": "@Canvas/Toast/Panel", "background": "@Canvas/Toast/Dim:engine.Image"}],
            "children": [{"name": "Dim", "components": [{"type": "engine.UiRect", "size": [1080, 1920]},
                                                        {"type": "engine.Image", "color": [0, 0, 0, 0]}]},
                         {"name": "Panel", "scale": [0, 0, 0]}]})"));
        bus.emplace(Bus());
        timing.push_back(Bus().ShowedPopup.Subscribe([this] { shownAt.push_back(Now()); }));
        timing.push_back(Bus().HidPopup.Subscribe([this] { hiddenAt.push_back(Now()); }));
    }

    AutoHideUIPopup& Toast() { return Get<AutoHideUIPopup>("Canvas/Toast"); }
    float Scale() { return Object("Canvas/Toast/Panel").GetTransform().LocalScale().x; }
    engine::Color Dim() { return Get<engine::Image>("Canvas/Toast/Dim").color; }

    std::optional<LockCounter> bus;
    std::vector<double> shownAt;
    std::vector<double> hiddenAt;
    std::vector<engine::Subscription> timing;
};

// The turning points of a list of samples: where it stops rising or stops falling.
struct Sample
{
    double at;
    float scale;
};
std::vector<Sample> TurningPoints(const std::vector<Sample>& samples)
{
    std::vector<Sample> turns;
    for (size_t i = 1; i + 1 < samples.size(); ++i)
    {
        const float before = samples[i].scale - samples[i - 1].scale;
        const float after = samples[i + 1].scale - samples[i].scale;
        if ((before > 0 && after < 0) || (before < 0 && after > 0))
            turns.push_back(samples[i]);
    }
    return turns;
}

TEST_F(AutoHide, ItBouncesInOverADimmedBackgroundAndShrinksAwayTwoSecondsLater)
{
    StartToast();
    const double shownAtTime = Now();
    Toast().ShowPopup();
    EXPECT_EQ(bus->shows, 1);

    std::vector<Sample> samples{{0.0, Scale()}};
    while (Now() - shownAtTime < 1.0)
    {
        Frame();
        samples.push_back({Now() - shownAtTime, Scale()});
    }
    // Up to 1.2 at 0.3 s, down to 0.85 at 0.45 s, up to 1.1 at 0.53 s, settling at 1 at 0.58 s.
    // Frames are 0.02 s apart, so a turn that falls between two frames is seen just before it.
    const std::vector<Sample> turns = TurningPoints(samples);
    const Sample expected[] = {{0.30, 1.2f}, {0.45, 0.85f}, {0.53, 1.1f}};
    ASSERT_EQ(turns.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_NEAR(turns[i].at, expected[i].at, 0.021);
        EXPECT_NEAR(turns[i].scale, expected[i].scale, 0.01f);
    }
    EXPECT_EQ(Scale(), 1.0f);
    EXPECT_EQ(Object("Canvas/Toast/Panel").GetTransform().LocalScale(), engine::Vector3(1, 1, 1));
    EXPECT_EQ(Dim(), engine::Color(0, 0, 0, 0.25f));
    EXPECT_EQ(bus->hides, 0);

    // It closes by itself 2 s after the show.
    ASSERT_TRUE(RunUntil([&] { return bus->hides > 0; }, 1.5));
    ASSERT_EQ(hiddenAt.size(), 1u);
    EXPECT_NEAR(hiddenAt[0] - shownAt[0], AutoHideUIPopup::ShownSeconds, 0.021);
    Seconds(0.25);
    EXPECT_GT(Scale(), 0.0f);
    EXPECT_LT(Scale(), 1.0f);
    Seconds(0.3);
    EXPECT_EQ(Scale(), 0.0f);
    EXPECT_EQ(Dim(), engine::Color::Clear());
    EXPECT_EQ(bus->locks, 0);
}

TEST_F(AutoHide, TwoShowsWithinTwoSecondsHideTwiceOnceTwoSecondsAfterEach)
{
    StartToast();
    Toast().ShowPopup();
    Seconds(1.2);
    Toast().ShowPopup();
    Seconds(1.2);   // past the first show's hide
    ASSERT_EQ(hiddenAt.size(), 1u);
    EXPECT_EQ(bus->locks, 1) << "the second show is still up";
    Seconds(1.2);

    ASSERT_EQ(shownAt.size(), 2u);
    ASSERT_EQ(hiddenAt.size(), 2u);
    for (size_t i = 0; i < 2; ++i)
        EXPECT_NEAR(hiddenAt[i] - shownAt[i], AutoHideUIPopup::ShownSeconds, 0.021);
    EXPECT_EQ(bus->locks, 0);
    Seconds(0.6);
    EXPECT_EQ(Scale(), 0.0f);
    EXPECT_EQ(Dim(), engine::Color::Clear());
}

} // namespace
