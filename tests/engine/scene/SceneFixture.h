/*
 * Gives each scene test an engine, a scene manager and an empty data folder, along with test types
 * that cover the kinds of field a scene file can set. SetUp registers the types, points the global
 * data root at the folder and clears the global caches, after which a test calls Write, then
 * Build, then loads by index. Probe's creation hook adds to a global journal, which lets tests
 * check which hooks ran and in what order. TearDown clears the caches again and restores the old
 * root.
 */
#pragma once
// A data folder of its own for each test, with a few registered test types.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/DataPaths.h"
#include "engine/scene/DesignerEvent.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneReader.h"
#include "engine/scene/TypeRegistry.h"
#include "tests/support/TempDir.h"

namespace scene_tests {

enum class Mood { Calm = 0, Angry = 1 };

// A nested record without an identity of its own. Its defaults are what remains when a file leaves
// out a key: { "level": 4 } gives level 4 and factor 0.5.
struct Tuning
{
    int level = 1;
    float factor = 0.5f;
    static void Describe(engine::TypeBuilder<Tuning>& type)
    {
        type.Field("level", &Tuning::level).Field("factor", &Tuning::factor);
    }
};

class Settings final : public engine::Asset
{
public:
    int volume = 3;
    engine::Event<> Changed;
    static void Describe(engine::TypeBuilder<Settings>& type) { type.Field("volume", &Settings::volume); }
};

// Holds one field for each kind of value the tests read. A key is accepted in a file only if
// Describe lists it, and only the operations listed there can be called by designer events.
class Probe final : public engine::Component
{
public:
    bool flag = false;
    int count = 7;
    float speed = 1.5f;
    std::string label = "none";
    Mood mood = Mood::Calm;
    engine::Vector3 offset{1, 2, 3};
    engine::Color tint = engine::Color::White();
    std::vector<int> numbers;
    Tuning tuning;
    std::vector<Tuning> tunings;
    engine::Handle<engine::SceneObject> target;
    engine::Handle<Probe> partner;
    Settings* settings = nullptr;
    engine::TemplateRef prefab;
    engine::DesignerEvent Fired;

    // The two counters are not described, so a scene file can't set them; they change through Hit
    // and Add.
    int hits = 0;
    int lastAdded = 0;
    std::vector<std::string>* journal = nullptr;

    void Hit() { ++hits; }
    // Raises hits by the amount rather than by one, so Add(5) followed by Hit() leaves hits at 6
    // and lastAdded at 5.
    void Add(int amount)
    {
        hits += amount;
        lastAdded = amount;
    }
    void OnCreate() override;

    static void Describe(engine::TypeBuilder<Probe>& type)
    {
        type.Field("flag", &Probe::flag)
            .Field("count", &Probe::count)
            .Field("speed", &Probe::speed)
            .Field("label", &Probe::label)
            .Field("mood", &Probe::mood)
            .Field("offset", &Probe::offset)
            .Field("tint", &Probe::tint)
            .Field("numbers", &Probe::numbers)
            .Field("tuning", &Probe::tuning)
            .Field("tunings", &Probe::tunings)
            .Field("target", &Probe::target)
            .Field("partner", &Probe::partner)
            .Field("settings", &Probe::settings)
            .Field("prefab", &Probe::prefab)
            .Field("Fired", &Probe::Fired)
            .Operation("Hit", &Probe::Hit)
            .Operation("Add", &Probe::Add);
    }
};

// Journal of creation hooks across the whole test, so order can be checked.
inline std::vector<std::string>& Created()
{
    // A static local of an inline function is one object for the whole program, so the test files
    // share this list. It outlives a single test, hence the clear in SetUp.
    static std::vector<std::string> created;
    return created;
}

inline void Probe::OnCreate()
{
    // Records the full path, so a nested object would appear as "Parent/Child" and a root just by
    // its name.
    Created().push_back(GetObject().Path());
}

// Runs before each test against a global registry, so the same names are registered again and
// again in one process.
inline void RegisterTestTypes()
{
    auto& registry = engine::TypeRegistry::Global();
    registry.Record<Tuning>("Test.Tuning");
    registry.Asset<Settings>("Test.Settings");
    registry.Component<Probe>("Test.Probe");
    registry.EnumNames<Mood>({{"Calm", 0}, {"Angry", 1}});
}

class SceneFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterTestTypes();
        // The root is global state: it is saved before being changed so that TearDown can put it
        // back.
        previousRoot = engine::DataPaths::Root();
        engine::DataPaths::SetRoot(folder.Path());
        // Cached assets and templates would otherwise carry over from an earlier test that used
        // the same path with different contents.
        engine::AssetDatabase::Global().Clear();
        engine::Templates::ClearCache();
        Created().clear();
        std::filesystem::create_directories(folder / "scenes");
        std::filesystem::create_directories(folder / "templates");
        std::filesystem::create_directories(folder / "assets");
        manager = &engine.AddService<engine::SceneManager>(engine);
        // At the 0.02 s frames used by the loading tests, 0.1 s of simulated reading spans about
        // five frames.
        manager->simulatedLoadSeconds = 0.1f;
    }
    void TearDown() override
    {
        engine::AssetDatabase::Global().Clear();
        engine::Templates::ClearCache();
        engine::DataPaths::SetRoot(previousRoot);
    }

    void Write(const std::string& relative, const std::string& text)
    {
        std::filesystem::create_directories((folder / relative).parent_path());
        testing_support::WriteFile(folder / relative, text);
    }
    void Build(std::vector<std::string> scenes) { manager->SetBuildList(std::move(scenes)); }

    // Declared before the engine, so it is destroyed after it: members go in reverse order, and
    // the folder outlasts whatever the engine still holds.
    testing_support::TempDir folder;
    std::filesystem::path previousRoot;
    engine::Engine engine;
    engine::SceneManager* manager = nullptr;
};

} // namespace scene_tests
