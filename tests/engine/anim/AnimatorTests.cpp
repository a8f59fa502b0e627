/*
 * Exercises Animator as a set of layers, each with a current state and a progress through it, plus
 * a table of float parameters. States and parameters are addressed by the hash of their name. The
 * fixture attaches one Animator to an object in a live scene; tests declare states, switch them
 * with Play, and step time with engine.Frame, which moves the progress on.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

using namespace engine;

TEST(Animator, StateHashIsFnv1a)
{
    // Published FNV-1a 32-bit test vectors, read as signed ints.
    EXPECT_EQ(Animator::StateHash(""), static_cast<int>(0x811c9dc5u));
    // This hash has its top bit set, so as an int it is negative. A negative id is therefore an
    // ordinary id and cannot serve as a mark for no state.
    EXPECT_EQ(Animator::StateHash("a"), static_cast<int>(0xe40c292cu));
    EXPECT_EQ(Animator::StateHash("foobar"), static_cast<int>(0xbf9cf968u));
    EXPECT_NE(Animator::StateHash("Museum"), Animator::StateHash("DigSite"));
}

class AnimatorTest : public ::testing::Test
{
protected:
    // Members are initialised in the order declared, and each line below uses the one before it,
    // so they cannot be reordered.
    Engine engine;
    Scene& scene = engine.CreateScene("Test");
    SceneObject& object = scene.CreateObject("Rig");
    Animator& animator = object.AttachComponent<Animator>();
};

TEST_F(AnimatorTest, PlaysStatesByIdOnTheLayerThatHasThem)
{
    animator.AddState("Museum");
    animator.AddState("DigSite", 0, 2.0f);
    animator.AddState("Wave", 1, 0.5f);
    EXPECT_EQ(animator.LayerCount(), 2);
    // The first state of each layer is where it starts.
    EXPECT_EQ(animator.CurrentStateHash(0), Animator::StateHash("Museum"));
    EXPECT_EQ(animator.CurrentStateHash(1), Animator::StateHash("Wave"));

    animator.Play(Animator::StateHash("DigSite"));
    EXPECT_EQ(animator.CurrentStateHash(0), Animator::StateHash("DigSite"));
    EXPECT_EQ(animator.StateProgress(0), 0.0f);

    // Layer -1 means the state is looked up across the layers. Wave is already current on layer 1,
    // so the 0.25 shows that playing a state again still moves its progress; layer 0 is not
    // disturbed.
    animator.Play(Animator::StateHash("Wave"), -1, 0.25f);
    EXPECT_EQ(animator.CurrentStateHash(1), Animator::StateHash("Wave"));
    EXPECT_EQ(animator.StateProgress(1), 0.25f);
    EXPECT_EQ(animator.CurrentStateHash(0), Animator::StateHash("DigSite"));
}

TEST_F(AnimatorTest, NormalisedTimeAdvancesByScaledTimeOverTheStateLength)
{
    animator.AddState("Dig", 0, 2.0f);
    engine.Frame(0.25f);
    engine.Frame(0.25f);
    EXPECT_FLOAT_EQ(animator.StateProgress(0), 0.25f);
    Time::SetTimeScale(0.5f);
    // The step counts as 0.25 * 0.5 = 0.125 s, which over a length of 2 s adds 0.0625 to the 0.25
    // reached before.
    engine.Frame(0.25f);
    EXPECT_FLOAT_EQ(animator.StateProgress(0), 0.3125f);
    // The scale is set through a static call and not on this engine, so it is put back for
    // whatever runs next.
    Time::SetTimeScale(1.0f);
}

TEST_F(AnimatorTest, AnUnknownStateIsLoggedAndChangesNothing)
{
    animator.AddState("Museum");
    animator.AddState("Peek", 0);
    animator.Play(Animator::StateHash("Peek"), 0, 0.5f);
    // Capturing starts after the valid Play, so the two warnings belong to the unknown state and
    // to the known state asked for on a layer that does not have it.
    LogCapture log;
    animator.Play(Animator::StateHash("Missing"));
    animator.Play(Animator::StateHash("Peek"), 3);
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 2u);
    EXPECT_EQ(animator.CurrentStateHash(0), Animator::StateHash("Peek"));
    EXPECT_EQ(animator.StateProgress(0), 0.5f);
}

TEST_F(AnimatorTest, FloatParametersByNameAndIdAreTheSame)
{
    // A parameter that was never set reads as zero.
    EXPECT_EQ(animator.GetFloat("StandRunBlend"), 0.0f);
    animator.SetFloat("StandRunBlend", 0.75f);
    EXPECT_EQ(animator.GetFloat(Animator::StateHash("StandRunBlend")), 0.75f);
    animator.SetFloat(Animator::StateHash("StandRunBlend"), 0.25f);
    animator.SetFloat("RunAnimType", 1.0f);
    EXPECT_EQ(animator.GetFloat("StandRunBlend"), 0.25f);
    EXPECT_EQ(animator.GetFloat("RunAnimType"), 1.0f);
}
