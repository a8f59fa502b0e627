// Every kind of tween ends exactly where setting its end value directly would have put it.

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiGroup.h"
#include "tests/engine/tween/TweenFixture.h"

using namespace engine;
using namespace tween_tests;

namespace {

// An object with every tweenable thing, under a turned and scaled parent so world values go
// through the parent.
struct Subject
{
    // These point at parts of a scene object that the subject does not own, so they are usable
    // only while that object exists.
    Transform* transform = nullptr;
    Image* image = nullptr;
    TextLabel* label = nullptr;
    UiGroup* group = nullptr;
    // Owned here, which makes a subject move-only. The material sits on the heap, so its address
    // stays the same when the subject is returned or moved.
    std::unique_ptr<Material> material = std::make_unique<Material>();

    // Everything a tween could change, as plain numbers.
    std::vector<float> State() const
    {
        // Local values are enough to check world tweens too: both subjects have equal parents, so
        // equal local values mean equal world values.
        Vector3 p = transform->LocalPosition();
        Quaternion q = transform->LocalRotation();
        Vector3 s = transform->LocalScale();
        std::vector<float> state{p.x, p.y, p.z, q.x, q.y, q.z, q.w, s.x, s.y, s.z};
        // Whole colours are recorded, so a fade that disturbed red, green or blue would show as a
        // difference.
        for (Color c : {image->color, label->color, material->color})
            state.insert(state.end(), {c.r, c.g, c.b, c.a});
        state.push_back(group->Alpha());
        return state;
    }
};

struct LandingCase
{
    const char* name;
    // Starts the tween under test on the given subject and returns its handle, so the same checks
    // can run for each kind.
    std::function<TweenHandle(TweenDriver&, Subject&)> start;
    std::function<void(Subject&)> setEnd;   // the end value, set directly
};

// At 60 frames a second this is 42 frames, with an exact halfway point after 21.
constexpr float Seconds = 0.7f;
// Components such as 0.3 and -1.7 have no exact float form, so computing start + (end - start)
// could miss them by a last bit. The exact comparisons below would notice that.
const Vector3 Far{0.3f, -1.7f, 2.9f};
const Color Tone{0.1f, 0.7f, 0.3f, 0.9f};

std::vector<LandingCase> LandingCases()
{
    // The last point is Far, so the path's end can be set directly as that position. The lambda
    // captures the vector by value because this local is gone when the cases run.
    std::vector<Vector3> path{{1, 0, 0}, {1, 0.1f, 2}, Far};
    // Each entry pairs a tween with the plain setter that should give the same result. The
    // relative move has no fixed end, so its setter adds the offset to the subject's own position,
    // which works because both subjects start alike.
    return {
        {"world move", [](TweenDriver& d, Subject& s) { return d.Slide(*s.transform, Far, Seconds); },
         [](Subject& s) { s.transform->SetPosition(Far); }},
        {"local move", [](TweenDriver& d, Subject& s) { return d.SlideLocal(*s.transform, Far, Seconds); },
         [](Subject& s) { s.transform->SetLocalPosition(Far); }},
        {"relative move",
         [](TweenDriver& d, Subject& s) { return d.SlideBy(*s.transform, {0.1f, 0.7f, -0.3f}, Seconds); },
         [](Subject& s) { s.transform->SetPosition(s.transform->Position() + Vector3(0.1f, 0.7f, -0.3f)); }},
        {"jump", [](TweenDriver& d, Subject& s) { return d.Hop(*s.transform, Far, 1.5f, 2, Seconds); },
         [](Subject& s) { s.transform->SetPosition(Far); }},
        {"local jump", [](TweenDriver& d, Subject& s) { return d.HopLocal(*s.transform, Far, 0.5f, 1, Seconds); },
         [](Subject& s) { s.transform->SetLocalPosition(Far); }},
        {"scale", [](TweenDriver& d, Subject& s) { return d.Resize(*s.transform, {0.3f, 1.7f, 0.9f}, Seconds); },
         [](Subject& s) { s.transform->SetLocalScale({0.3f, 1.7f, 0.9f}); }},
        {"uniform scale", [](TweenDriver& d, Subject& s) { return d.Resize(*s.transform, 0.85f, Seconds); },
         [](Subject& s) { s.transform->SetLocalScale({0.85f, 0.85f, 0.85f}); }},
        {"world rotation",
         [](TweenDriver& d, Subject& s) { return d.Turn(*s.transform, Quaternion::Euler(10, 20, 30), Seconds); },
         [](Subject& s) { s.transform->SetRotation(Quaternion::Euler(10, 20, 30)); }},
        {"local rotation",
         [](TweenDriver& d, Subject& s) { return d.TurnLocal(*s.transform, Quaternion::Identity(), Seconds); },
         [](Subject& s) { s.transform->SetLocalRotation(Quaternion::Identity()); }},
        {"world angles", [](TweenDriver& d, Subject& s) { return d.TurnToAngles(*s.transform, {0, 200, 0}, Seconds); },
         [](Subject& s) { s.transform->SetAngles({0, 200, 0}); }},
        {"local angles",
         [](TweenDriver& d, Subject& s) { return d.TurnLocalToAngles(*s.transform, {80, 0, -45}, Seconds); },
         [](Subject& s) { s.transform->SetLocalAngles({80, 0, -45}); }},
        {"image colour", [](TweenDriver& d, Subject& s) { return d.Tint(*s.image, Tone, Seconds); },
         [](Subject& s) { s.image->color = Tone; }},
        {"label colour", [](TweenDriver& d, Subject& s) { return d.Tint(*s.label, Tone, Seconds); },
         [](Subject& s) { s.label->color = Tone; }},
        {"material colour", [](TweenDriver& d, Subject& s) { return d.Tint(*s.material, Tone, Seconds); },
         [](Subject& s) { s.material->color = Tone; }},
        {"image fade", [](TweenDriver& d, Subject& s) { return d.Fade(*s.image, 0.3f, Seconds); },
         [](Subject& s) { s.image->color.a = 0.3f; }},
        {"label fade", [](TweenDriver& d, Subject& s) { return d.Fade(*s.label, 0.0f, Seconds); },
         [](Subject& s) { s.label->color.a = 0.0f; }},
        {"material fade", [](TweenDriver& d, Subject& s) { return d.Fade(*s.material, 0.3f, Seconds); },
         [](Subject& s) { s.material->color.a = 0.3f; }},
        {"group fade", [](TweenDriver& d, Subject& s) { return d.Fade(*s.group, 0.3f, Seconds); },
         [](Subject& s) { s.group->SetAlpha(0.3f); }},
        {"path", [path](TweenDriver& d, Subject& s) { return d.SlideThrough(*s.transform, path, Seconds); },
         [](Subject& s) { s.transform->SetPosition(Far); }},
    };
}

// Builds subjects that are identical apart from their names, so that one can be tweened and the
// other set directly.
class LandingTest : public TweenFixture
{
protected:
    Subject MakeSubject(const char* name)
    {
        SceneObject& parent = Make(std::string(name) + "Parent");
        parent.GetTransform().SetLocalPosition({1, 2, 3});
        parent.GetTransform().SetLocalAngles({0, 30, 10});
        // With an uneven scale on top of a turn and an offset, world and local values differ
        // clearly, so a tween that mixed up the two spaces could not land correctly by chance.
        parent.GetTransform().SetLocalScale({2, 2, 0.5f});
        SceneObject& object = Make(name, &parent);
        Subject subject;
        subject.transform = &object.GetTransform();
        subject.transform->SetLocalPosition({0.1f, 0.2f, 0.3f});
        subject.transform->SetLocalAngles({5, 6, 7});
        subject.transform->SetLocalScale({1.1f, 0.9f, 1.3f});
        subject.image = &object.AttachComponent<Image>();
        subject.label = &object.AttachComponent<TextLabel>();
        subject.group = &object.AttachComponent<UiGroup>();
        // The start values differ from the end values in the cases, so each tween has a real
        // distance to cover and the halfway checks mean something.
        subject.image->color = subject.label->color = subject.material->color = {0.9f, 0.8f, 0.7f, 0.6f};
        subject.group->SetAlpha(0.95f);
        return subject;
    }
};

} // namespace

TEST_F(LandingTest, EveryKindLandsExactlyOnItsEndValueAndStaysThere)
{
    for (const LandingCase& c : LandingCases())
    {
        SCOPED_TRACE(c.name);
        Subject moved = MakeSubject("Moved");
        Subject expected = MakeSubject("Expected");
        // Taken before the tween starts, so the halfway check can tell that something has moved.
        std::vector<float> start = moved.State();
        c.setEnd(expected);
        int finished = 0;
        TweenHandle handle = c.start(tweens, moved);
        // The counter is captured by reference and has to outlive the tween, which ends within
        // this pass of the loop.
        handle.WhenFinished([&] { ++finished; });

        Frames(21, 1.0f / 60.0f);   // half of the 42 frames
        // Halfway, the state must match neither end. This rules out a tween that does nothing
        // until its last frame and one that jumps to the end at once.
        EXPECT_NE(moved.State(), start);
        EXPECT_NE(moved.State(), expected.State());
        EXPECT_FALSE(handle.IsEmpty());

        Frames(21, 1.0f / 60.0f);
        // The float vectors are compared exactly, without tolerance: landing means the same bits
        // of work as the setter, not merely a close value.
        EXPECT_EQ(moved.State(), expected.State());
        EXPECT_TRUE(handle.IsEmpty());
        EXPECT_EQ(finished, 1);

        // The extra frames would expose a tween that keeps writing after its end or calls its
        // finish callback twice.
        Frames(5, 1.0f / 60.0f);
        EXPECT_EQ(moved.State(), expected.State());
        EXPECT_EQ(finished, 1);
    }
}

TEST_F(LandingTest, EveryEasingLandsExactlyAndTheDefaultIsQuadraticOut)
{
    for (int e = 0; e < EasingCount; ++e)
    {
        SCOPED_TRACE(e);
        Transform& moved = MakeTransform("Moved");
        moved.SetLocalPosition({0.1f, 0.2f, 0.3f});
        tweens.SlideLocal(moved, Far, Seconds).WithEasing(static_cast<Easing>(e));
        // 42 steps of a rounded 1/60 need not add up to exactly 0.7, yet the tween has to count as
        // done at this frame. Back and Elastic also have to settle from their overshoot.
        Frames(42, 1.0f / 60.0f);
        EXPECT_EQ(moved.LocalPosition(), Far);
    }

    Transform& plain = MakeTransform("Plain");
    tweens.SlideLocal(plain, {1, 0, 0}, 1.0f);
    Frames(10);   // half the time
    // Quadratic-out at half the time is 1 - 0.5 * 0.5 = 0.75; a linear default would give 0.5.
    EXPECT_NEAR(plain.LocalPosition().x, 0.75f, 1e-5f);
}

TEST_F(LandingTest, AZeroSecondTweenLandsAtItsFirstFrame)
{
    Transform& moved = MakeTransform("Moved");
    TweenHandle handle = tweens.SlideLocal(moved, Far, 0.0f);
    // A negative length is treated like zero and lands at the first frame as well.
    TweenHandle negative = tweens.Resize(moved, 2.0f, -1.0f);
    // Starting alone does not finish the tween, even with no time to run; that takes a frame, so
    // there is still time to attach callbacks or change the easing.
    EXPECT_FALSE(handle.IsEmpty());
    Frames(1);
    EXPECT_EQ(moved.LocalPosition(), Far);
    EXPECT_EQ(moved.LocalScale(), Vector3(2, 2, 2));
    EXPECT_TRUE(handle.IsEmpty());
    EXPECT_TRUE(negative.IsEmpty());
}
