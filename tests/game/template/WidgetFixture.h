#pragma once
// The game runtime over a data folder of the test's own, with a screen-space canvas holding one
// button with press feedback and a locked panel. Scenes are loaded through the scene manager
// and the first frame is left to the test, so it can listen before the first-frame steps run.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/Runtime.h"
#include "engine/audio/AudioService.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/PointerInput.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/DataPaths.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneReader.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/store/StoreDatabase.h"
#include "engine/tween/Easing.h"
#include "engine/ui/Sprite.h"
#include "tests/support/TempDir.h"
#include "tests/support/SceneLookup.h"

namespace template_tests {

// Counts the designer-event calls it receives ("Count").
class CallCounter final : public engine::Component
{
public:
    int count = 0;
    void Count() { ++count; }
    static void Describe(engine::TypeBuilder<CallCounter>& type) { type.Operation("Count", &CallCounter::Count); }
};

// The button at (540, 400), 200 x 100 pixels, carries its own sound source and feedback; a
// press also counts on the "Counter" object through the button's designer event. `feedback`
// holds extra fields of the feedback (starting with a comma).
inline std::string ButtonObject(const std::string& feedback = "")
{
    return R"({"name": "Play", "position": [540, 400, 0], "components": [
          {"type": "engine.UiRect", "size": [200, 100]}, {"type": "engine.Image", "sprite": "asset:Ui/Play"},
          {"type": "engine.Button", "onClick": [{"target": "@Counter:Test.CallCounter", "call": "Count"}]},
          {"type": "engine.AudioSource"},
          {"type": "ButtonFeedback", "audioSource": "@Canvas/Play", "clickSfx": "asset:Audio/Click",
           "nonInteractableSfx": "asset:Audio/Locked", "nonInteractableTextTemplate": "template:LockedText",
           "nonInteractableView": "@Canvas/LockedPanel")" +
           feedback + "}]}";
}

// The locked panel rests at (540, -300), below the screen, faded out.
inline std::string PanelObject(const std::string& view = "")
{
    return R"({"name": "LockedPanel", "position": [540, -300, 0], "components": [
          {"type": "engine.UiRect", "size": [600, 300]}, {"type": "engine.UiGroup", "alpha": 0},
          {"type": "engine.Image"}, {"type": "UIView")" +
           view + "}]}";
}

// The whole screen: an event system, the counter and a canvas with the button and the panel.
inline std::string ScreenObjects(const std::string& feedback = "", const std::string& view = "")
{
    return R"({"name": "EventSystem", "components": [{"type": "engine.EventSystem"}]},
        {"name": "Counter", "components": [{"type": "Test.CallCounter"}]},
        {"name": "Canvas", "components": [{"type": "engine.Canvas"}], "children": [)" +
           ButtonObject(feedback) + "," + PanelObject(view) + "]}";
}

class WidgetFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        skarrow::RegisterAllTypes();
        engine::TypeRegistry::Global().Component<CallCounter>("Test.CallCounter");
        previousRoot = engine::DataPaths::Root();
        engine::AssetDatabase::Global().Clear();
        engine::Templates::ClearCache();
        Write("assets/Audio/Click.json", R"({"type": "engine.AudioClip", "duration": 0.05})");
        Write("assets/Audio/Locked.json", R"({"type": "engine.AudioClip", "duration": 0.05})");
        Write("assets/Ui/Play.json", R"({"type": "engine.Sprite", "image": "ui/play.png"})");
        Write("assets/Ui/Lock.json", R"({"type": "engine.Sprite", "image": "ui/lock.png"})");
        Write("templates/LockedText.json", R"({"name": "LockedText", "components": [
            {"type": "engine.UiRect", "size": [300, 60]}, {"type": "engine.TextLabel", "hittable": false}]})");
    }
    void TearDown() override
    {
        runtime.reset();
        engine::AssetDatabase::Global().Clear();
        engine::Templates::ClearCache();
        engine::DataPaths::SetRoot(previousRoot);
        engine::StoreDatabase::CloseCurrent();
    }

    void Write(const std::string& relative, const std::string& text)
    {
        std::filesystem::create_directories((folder / "data" / relative).parent_path());
        testing_support::WriteFile(folder / "data" / relative, text);
    }

    // Starts the runtime and loads a scene of these objects (the inside of a JSON list). No
    // frame has run yet: creation hooks are done, first-frame steps are not.
    void Start(const std::string& objects)
    {
        // A test may start several runs; each begins with fresh assets and templates.
        runtime.reset();
        engine::AssetDatabase::Global().Clear();
        engine::Templates::ClearCache();
        Write("scenes/Test.json", R"({"name": "Test", "objects": [)" + objects + "]}");
        Write("build.json", R"({"scenes": ["scenes/Test.json"]})");
        skarrow::RuntimeOptions options;
        options.dataFolder = folder / "data";
        options.persistentFolder = folder / "saves";
        runtime = skarrow::CreateRuntime(options);
        if (!runtime)
            throw std::runtime_error("the runtime did not start");
        if (!engine::SceneManager::Current().LoadNow(0))
            throw std::runtime_error("the scene did not load");
    }

    engine::SceneObject& Object(const std::string& path)
    {
        return testing_support::ObjectAt(runtime->ActiveScene(), path);
    }
    bool Exists(const std::string& path) { return runtime->ActiveScene()->FindObject(path) != nullptr; }
    template <class T>
    T& Get(const std::string& path)
    {
        return testing_support::ComponentAt<T>(runtime->ActiveScene(), path);
    }
    engine::Sprite& SpriteAsset(const std::string& path)
    {
        engine::Sprite* sprite = engine::AssetDatabase::Global().Load<engine::Sprite>(path);
        if (!sprite)
            throw std::runtime_error("no sprite " + path);
        return *sprite;
    }

    // Frames of 0.01 s, so tween times fall on frame boundaries.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            runtime->Frame(FrameTime);
    }
    // A tap of the scripted finger at a screen point, seen by the next frame (press and release
    // in that frame); the pointer click dispatch presses the button under it.
    void Tap(engine::Vector2 at)
    {
        engine::ScriptedPointer& finger = runtime->GetService<engine::InputService>()->Script();
        const double now = runtime->GetClock().unscaledTime;
        finger.PressAt(now, at);
        finger.ReleaseAt(now, at);
    }
    void TapButton() { Tap({540, 400}); }

    // How many times a clip was played since the last ClearSounds.
    int Played(const std::string& clip) const
    {
        int count = 0;
        for (const engine::PlayRecord& record : runtime->GetService<engine::AudioService>()->Recorder()->played)
            count += record.clipName == clip ? 1 : 0;
        return count;
    }
    void ClearSounds() { runtime->GetService<engine::AudioService>()->Recorder()->Clear(); }

    // Where a default-eased tween from `from` to `to` over `seconds` stands after `elapsed`.
    static float Eased(float from, float to, float elapsed, float seconds)
    {
        return from + (to - from) * engine::EasedProgress(engine::DefaultEasing, elapsed / seconds);
    }

    static constexpr float FrameTime = 0.01f;

    testing_support::TempDir folder;
    std::filesystem::path previousRoot;
    std::unique_ptr<engine::Engine> runtime;
};

} // namespace template_tests
