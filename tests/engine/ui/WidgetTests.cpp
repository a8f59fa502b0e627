/*
 * Exercises buttons, images, groups and particle systems that are built in code, without scene
 * data. The button tests share a rig whose callbacks append their names to one list: the order of
 * names is the order of calls, and an empty list means the press did nothing. The remaining tests
 * each create an engine of their own and check how values are clamped, combined or counted.
 */
#include "tests/engine/ui/UiFixture.h"

#include <cmath>
#include <limits>

#include "engine/ui/ParticleSystem.h"

using namespace engine;
using namespace ui_tests;

namespace {

// The pointers are borrowed from the scene and dangle once the object is destroyed; the list
// belongs to the fixture and outlives the button.
struct ButtonRig
{
    SceneObject* object = nullptr;
    Button* button = nullptr;
    std::vector<std::string> calls;
};

} // namespace

class ButtonTest : public UiFixture
{
protected:
    void SetUp() override
    {
        // The canvas becomes the button's parent, which the group and destruction tests reach
        // through Parent().
        rig.object = &MakeImage("Buy", MakeCanvas("Shop"), {0, 0});
        rig.button = &rig.object->AttachComponent<Button>();
        rig.button->onClick.AddCall([this] { rig.calls.push_back("designer"); });
        rig.button->Clicked.Add([this] { rig.calls.push_back("code 1"); });
        rig.button->Clicked.Add([this] { rig.calls.push_back("code 2"); });
    }
    ButtonRig rig;
};

// Listeners stay registered after a press, so two presses of three calls give six entries.
TEST_F(ButtonTest, APressRunsTheDesignerCallsThenTheCodeListeners)
{
    rig.button->Click();
    EXPECT_EQ(rig.calls, (Names{"designer", "code 1", "code 2"}));
    rig.button->Click();
    EXPECT_EQ(rig.calls.size(), 6u);
}

// Every way of locking a button makes a press do nothing at all.
TEST_F(ButtonTest, ALockedOrHiddenButtonIgnoresPresses)
{
    // All cases use the same rig, so each unlock has to undo its lock completely.
    struct Case
    {
        const char* what;
        std::function<void(ButtonRig&)> lock;
        std::function<void(ButtonRig&)> unlock;
        bool reportsInteractable;   // what IsInteractable says while locked
    };
    // The last two cases report true while locked: IsInteractable looks at the flags of the button
    // and its groups, whereas Click also refuses when the object is inactive or the button
    // disabled. The group case unlocks by disabling the group, whose flag stays false but no
    // longer counts.
    const Case cases[] = {
        {"not interactable", [](ButtonRig& r) { r.button->interactable = false; },
         [](ButtonRig& r) { r.button->interactable = true; }, false},
        {"group not interactable",
         [](ButtonRig& r) { r.object->Parent()->AttachComponent<UiGroup>().interactable = false; },
         [](ButtonRig& r) { r.object->Parent()->FindComponent<UiGroup>()->SetEnabled(false); }, false},
        {"object inactive", [](ButtonRig& r) { r.object->SetSelfActive(false); },
         [](ButtonRig& r) { r.object->SetSelfActive(true); }, true},
        {"button disabled", [](ButtonRig& r) { r.button->SetEnabled(false); },
         [](ButtonRig& r) { r.button->SetEnabled(true); }, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The press after the previous unlock left three entries, which would spoil the check for
        // an empty list.
        rig.calls.clear();
        c.lock(rig);
        EXPECT_EQ(rig.button->IsInteractable(), c.reportsInteractable);
        rig.button->Click();
        EXPECT_TRUE(rig.calls.empty());
        c.unlock(rig);
        EXPECT_TRUE(rig.button->IsInteractable());
        rig.button->Click();
        EXPECT_EQ(rig.calls.size(), 3u);
    }
}

// One locked group anywhere above is enough; the inner true does not override it.
TEST_F(ButtonTest, ANestedGroupCannotUnlockWhatAGroupAboveLocks)
{
    rig.object->Parent()->AttachComponent<UiGroup>().interactable = false;
    rig.object->AttachComponent<UiGroup>().interactable = true;
    EXPECT_FALSE(rig.button->IsInteractable());
    rig.button->Click();
    EXPECT_TRUE(rig.calls.empty());
}

// A listener that unloads the button's scene (a designer call loading the next level) must not
// leave the press running on a freed button.
TEST_F(ButtonTest, APressMayTakeItsOwnButtonAway)
{
    Engine& owner = engine;
    SceneObject* object = rig.object;
    // The parent is the canvas, so destroying it frees the button in the middle of its own press.
    rig.button->onClick.AddCall([&owner, object] { owner.DestroyImmediate(*object->Parent()); });
    rig.button->onClick.AddCall([this] { rig.calls.push_back("designer after"); });
    // Taken before the press, because afterwards the raw pointer in the rig may not be
    // dereferenced; the handle reports that the button is gone.
    Handle<Button> button(rig.button);
    rig.button->Click();
    EXPECT_TRUE(button.IsEmpty());
    // The designer's wiring runs to its end, as made when the press began; code listeners of
    // the freed button do not.
    EXPECT_EQ(rig.calls, (Names{"designer", "designer after"}));
}

TEST(ImageTest, FillStaysWithinZeroAndOne)
{
    Engine engine;
    Image& image = engine.CreateScene("Ui").CreateObject("Bar").AttachComponent<Image>();
    EXPECT_FLOAT_EQ(image.Fill(), 1.0f);
    // Pairs of the value set and the value read back. NaN fails every comparison and would slip
    // through a plain clamp, so it has its own result, 0.
    const std::pair<float, float> cases[] = {{0.25f, 0.25f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {-0.5f, 0.0f},
                                             {1.7f, 1.0f},   {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                                             {std::numeric_limits<float>::infinity(), 1.0f}};
    for (auto [set, expected] : cases)
    {
        image.SetFill(set);
        EXPECT_FLOAT_EQ(image.Fill(), expected) << set;
    }
}

TEST(UiGroupTest, AlphaClampsAndMultipliesDownTheTree)
{
    Engine engine;
    Scene& scene = engine.CreateScene("Ui");
    SceneObject& outer = scene.CreateObject("Outer");
    SceneObject& inner = scene.CreateObject("Inner", &outer.GetTransform());
    SceneObject& leaf = scene.CreateObject("Leaf", &inner.GetTransform());
    UiGroup& outerGroup = outer.AttachComponent<UiGroup>();
    UiGroup& innerGroup = inner.AttachComponent<UiGroup>();

    outerGroup.SetAlpha(2.0f);
    EXPECT_FLOAT_EQ(outerGroup.Alpha(), 1.0f);
    innerGroup.SetAlpha(-1.0f);
    EXPECT_FLOAT_EQ(innerGroup.Alpha(), 0.0f);

    outerGroup.SetAlpha(0.5f);
    innerGroup.SetAlpha(0.5f);
    // The leaf has no group and takes the product of those above, 0.5 * 0.5 = 0.25. The outer
    // object counts its own group alone.
    EXPECT_FLOAT_EQ(UiGroup::EffectiveAlpha(leaf), 0.25f);
    EXPECT_FLOAT_EQ(UiGroup::EffectiveAlpha(outer), 0.5f);
    // A disabled group drops out of the product as if its alpha were 1, leaving the outer 0.5.
    innerGroup.SetEnabled(false);
    EXPECT_FLOAT_EQ(UiGroup::EffectiveAlpha(leaf), 0.5f);
}

// EmissionCount counts starts, not particles: it rises when Play finds the system stopped, and
// Stop does not reset it.
TEST(ParticleSystemTest, PlayAndStopSwitchTheEmission)
{
    Engine engine;
    ParticleSystem& particles = engine.CreateScene("Fx").CreateObject("Coins").AttachComponent<ParticleSystem>();
    EXPECT_FALSE(particles.IsPlaying());

    particles.Stop();   // stopping what is not playing changes nothing
    EXPECT_FALSE(particles.IsPlaying());
    EXPECT_EQ(particles.EmissionCount(), 0);

    particles.Play();
    particles.Play();   // already playing: no second start
    EXPECT_TRUE(particles.IsPlaying());
    EXPECT_EQ(particles.EmissionCount(), 1);

    particles.Stop();
    EXPECT_FALSE(particles.IsPlaying());
    particles.Play();
    EXPECT_EQ(particles.EmissionCount(), 2);
}
