// The floating joystick on a scripted press, drag and release.

#include "tests/game/gameplay/GameplayFixture.h"

#include <vector>

#include "game/gameplay/Joystick.h"

using engine::Vector2;
using engine::Vector3;
using namespace gameplay_tests;

namespace {

class JoystickTest : public GameplayFixture
{
protected:
    void SetUp() override
    {
        GameplayFixture::SetUp();
        // 1920 pixels high: R = 0.04 x 1920 = 76.8; the base follows beyond sq > 7680. The ring
        // follows the base as a child; the knob is kept apart so its placement reads directly.
        LoadScene(R"([{"name": "Stick", "components": [{"type": "Joystick",
                         "_innerCircle": "@Knob", "_outerCircle": "@Stick/Ring"}],
                       "children": [{"name": "Ring", "active": false}]},
                      {"name": "Knob", "active": false}])");
        stick = &Get<Joystick>("Stick");
        stick->Touched.Add([this] { ++touched; });
        stick->Dragged.Add([this](Vector2 direction) { dragged.push_back(direction); });
        stick->Released.Add([this] { ++released; });
    }

    Vector3 Base() { return Find("Stick").GetTransform().Position(); }
    Vector3 Knob() { return Find("Knob").GetTransform().Position(); }
    bool Shown() { return Find("Knob").IsSelfActive() && Find("Stick/Ring").IsSelfActive(); }

    // Queues one pointer event and runs one frame.
    void Press(Vector2 at) { input->QueuePress(at), Frames(1); }
    void Move(Vector2 at) { input->QueueMove(at), Frames(1); }
    void Lift(Vector2 at) { input->QueueRelease(at), Frames(1); }

    Joystick* stick = nullptr;
    int touched = 0;
    int released = 0;
    std::vector<Vector2> dragged;
};

void ExpectNear(Vector3 actual, Vector3 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

TEST_F(JoystickTest, ThePressShowsTheStickWithoutADrag)
{
    Press({500, 600});
    EXPECT_EQ(touched, 1);
    EXPECT_TRUE(dragged.empty());
    EXPECT_TRUE(Shown());
    ExpectNear(Base(), {500, 600, 0});
    ExpectNear(Knob(), {500, 600, 0});
}

TEST_F(JoystickTest, TheKnobTracksOnlyWithinTheRootOfTheRadius)
{
    Press({500, 600});
    Move({505, 600});   // sq 25 < 76.8: the knob sits on the finger
    ExpectNear(Knob(), {505, 600, 0});
    Move({507.2f, 605.4f});   // sq 81 >= 76.8: R pixels out on the line to the finger
    ExpectNear(Knob(), {500 + 0.8f * 76.8f, 600 + 0.6f * 76.8f, 0});
    ExpectNear(Base(), {500, 600, 0});   // sq 81 is far below the follow limit
    ASSERT_EQ(dragged.size(), 2u);
    EXPECT_NEAR(dragged[1].x, 0.8f, 1e-5f);
    EXPECT_NEAR(dragged[1].y, 0.6f, 1e-5f);
}

TEST_F(JoystickTest, AFarFingerHeldStillPullsTheBaseToTheFollowLimit)
{
    Press({500, 600});
    Move({700, 600});
    // The base moved 3 % (0.02 s x 1.5) of the way; the knob was placed from the old base.
    ExpectNear(Base(), {506, 600, 0});
    ExpectNear(Knob(), {576.8f, 600, 0});
    Frames(200);
    float gap = 700 - Base().x;
    EXPECT_LE(gap * gap, 7680.0f + 1.0f);   // settled at the limit, about 87.6 pixels away
    EXPECT_GT(gap * gap, 7680.0f * 0.9f);
    EXPECT_EQ(dragged.size(), 201u);        // every held frame, the same direction
    for (Vector2 direction : dragged)
        ASSERT_EQ(direction, Vector2(1, 0));
}

TEST_F(JoystickTest, ReleaseMovesTheBaseToTheFingerAndHides)
{
    Press({500, 600});
    Move({540, 600});
    Lift({560, 610});
    EXPECT_EQ(released, 1);
    EXPECT_FALSE(Find("Knob").IsSelfActive());
    EXPECT_FALSE(Find("Stick/Ring").IsSelfActive());
    ExpectNear(Base(), {560, 610, 0});
    size_t drags = dragged.size();
    Frames(3);
    EXPECT_EQ(dragged.size(), drags);
}

TEST_F(JoystickTest, WhileNotInteractableThePointerIsIgnoredButReleaseStillWorks)
{
    stick->IsInteractable = false;
    Press({300, 300});
    Move({400, 300});
    Lift({400, 300});
    EXPECT_EQ(touched, 0);
    EXPECT_TRUE(dragged.empty());
    EXPECT_EQ(released, 0);
    EXPECT_FALSE(Shown());

    // The player controller locks the stick with Release even when no finger is down.
    stick->Release();
    EXPECT_EQ(released, 1);
    EXPECT_FALSE(Shown());
    ExpectNear(Base(), {400, 300, 0});
}

TEST_F(JoystickTest, AFingerStillDownWhenUnlockedDragsFromTheBaseTheLockLeft)
{
    Press({300, 300});
    Move({320, 300});
    stick->IsInteractable = false;
    stick->Release();   // the lock: base at the finger, stick hidden
    Move({325, 300});
    EXPECT_FALSE(Shown());
    size_t drags = dragged.size();

    stick->IsInteractable = true;
    Move({330, 300});   // not a press frame: the held finger shows the stick again
    EXPECT_TRUE(Shown());
    EXPECT_EQ(touched, 1);
    ExpectNear(Base(), {320, 300, 0});           // where the lock's Release left it
    ExpectNear(Knob(), {320 + 76.8f, 300, 0});   // 10 px out: sq 100 >= R
    ASSERT_EQ(dragged.size(), drags + 1);
    EXPECT_EQ(dragged.back(), Vector2(1, 0));
}

} // namespace
