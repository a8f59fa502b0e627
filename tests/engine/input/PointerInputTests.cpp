// The primary pointer's per-frame state, from the scripted timeline and from queued events.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/PointerInput.h"

using namespace engine;

namespace {

struct FrameState
{
    bool pressed;
    bool held;
    bool released;
    Vector2 position;
    friend bool operator==(const FrameState&, const FrameState&) = default;
};

std::ostream& operator<<(std::ostream& out, const FrameState& s)
{
    return out << "{" << s.pressed << s.held << s.released << " @" << s.position.x << "," << s.position.y << "}";
}

class PointerInput : public ::testing::Test
{
protected:
    Engine engine;
    InputService& input = engine.AddService<InputService>();

    // Runs frames of 0.1 s and reads the state through the static access game code uses.
    std::vector<FrameState> Run(int frames)
    {
        std::vector<FrameState> states;
        for (int i = 0; i < frames; ++i)
        {
            engine.Frame(0.1f);
            states.push_back({Input::PointerPressedThisFrame(), Input::PointerHeld(), Input::PointerReleasedThisFrame(),
                              Input::PointerPosition()});
        }
        return states;
    }
};

TEST_F(PointerInput, AScriptedDragReadsFrameByFrame)
{
    // Frames end at 0.1, 0.2, ... of unscaled time; an event is seen in the first frame that reaches it.
    input.Script().PressAt(0.15, {100, 200});
    input.Script().DragAt(0.2, {100, 200}, {300, 200}, 0.2, 2);   // moves at 0.3 and 0.4
    input.Script().ReleaseAt(0.45, {300, 200});
    std::vector<FrameState> states = Run(6);
    std::vector<FrameState> expected{
        {false, false, false, {0, 0}},      // 0.1
        {true, true, false, {100, 200}},    // 0.2: the press (held on its own frame too)
        {false, true, false, {200, 200}},   // 0.3
        {false, true, false, {300, 200}},   // 0.4
        {false, false, true, {300, 200}},   // 0.5: the release
        {false, false, false, {300, 200}},  // 0.6: the position stays
    };
    EXPECT_EQ(states, expected);
    EXPECT_TRUE(input.Script().IsFinished());
}

TEST_F(PointerInput, ATapWithinOneFrameIsPressedHeldAndReleasedInThatFrame)
{
    input.QueuePress({10, 10});
    input.QueueRelease({12, 10});
    std::vector<FrameState> states = Run(2);
    EXPECT_EQ(states[0], (FrameState{true, true, true, {12, 10}}));
    EXPECT_EQ(states[1], (FrameState{false, false, false, {12, 10}}));
}

TEST_F(PointerInput, RepeatedPressesAndReleasesCountOnce)
{
    input.QueuePress({1, 1});
    Run(1);
    input.QueuePress({2, 2});   // already down: no second press
    std::vector<FrameState> states = Run(1);
    EXPECT_EQ(states[0], (FrameState{false, true, false, {2, 2}}));
    input.QueueRelease({3, 3});
    input.QueueRelease({4, 4});
    states = Run(2);
    EXPECT_EQ(states[0], (FrameState{false, false, true, {4, 4}}));
    EXPECT_EQ(states[1], (FrameState{false, false, false, {4, 4}}));
}

// The timeline hands events out by time whatever order they were added in; equal times keep
// the order they were added in, and an event added for a time already passed comes next.
TEST(ScriptedPointerTimeline, EventsComeOutByTimeAndTiesInTheOrderAdded)
{
    ScriptedPointer script;
    script.DragAt(0.0, {0, 0}, {4, 0}, 1.0, 4);   // x 1..4 at 0.25, 0.5, 0.75, 1
    script.DragAt(0.1, {0, 10}, {2, 10}, 1.0, 2);   // x 1, 2 at 0.6, 1.1
    script.PressAt(0.5, {9, 9});                    // after the move at 0.5
    script.ReleaseAt(0.0, {8, 8});
    std::vector<PointerEvent> out;
    script.Poll(0.3, out);
    script.MoveAt(0.2, {7, 7});   // already due: handed out at the next poll, before later ones
    script.Poll(10.0, out);
    std::vector<Vector2> positions;
    for (const PointerEvent& event : out)
        positions.push_back(event.position);
    EXPECT_EQ(positions, (std::vector<Vector2>{{8, 8}, {1, 0}, {7, 7}, {2, 0}, {9, 9}, {1, 10}, {3, 0}, {4, 0}, {2, 10}}));
    EXPECT_EQ(out[4].kind, PointerEvent::Kind::Press);
    EXPECT_TRUE(script.IsFinished());

    // Two long drags over the same second, interleaved step by step.
    script.Clear();
    script.DragAt(0.0, {0, 0}, {1, 0}, 1.0, 300000);
    script.DragAt(0.0, {0, 5}, {1, 5}, 1.0, 300000);
    EXPECT_FALSE(script.IsFinished());
    out.clear();
    script.Poll(1.0, out);
    ASSERT_EQ(out.size(), 600000u);
    for (size_t i = 0; i < out.size(); i += 2)
    {
        ASSERT_EQ(out[i].position.y, 0.0f) << i;   // same time: the first drag's step first
        ASSERT_EQ(out[i + 1].position.y, 5.0f) << i;
        ASSERT_EQ(out[i].position.x, out[i + 1].position.x) << i;
    }
    EXPECT_TRUE(script.IsFinished());
}

TEST_F(PointerInput, ScreenSizeHasPhoneDefaultsAndCanBeSet)
{
    EXPECT_EQ(Screen::Width(), 1080);
    EXPECT_EQ(Screen::Height(), 1920);
    input.SetScreenSize(720, 1280);
    EXPECT_EQ(Screen::Width(), 720);
    EXPECT_EQ(Screen::Height(), 1280);
}

TEST(PointerInputWithoutService, NothingIsPressed)
{
    Engine engine;
    engine.Frame(0.1f);
    EXPECT_FALSE(Input::PointerHeld());
    EXPECT_EQ(Screen::Height(), InputService::DefaultScreenHeight);
}

} // namespace
