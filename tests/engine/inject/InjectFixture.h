/*
 * Gives each injection test a fresh engine with scene loading and injection, reading from a
 * temporary data folder. SetUp registers the test types, empties the global caches, writes
 * installer and settings assets as JSON and starts the engine last; TearDown undoes this with the
 * engine going first. The services, components and installers here are small samples that tests
 * combine, and several write to one shared journal so that the order of events can be compared as
 * text. The container fills their fields and calls their injected methods as listed in Describe,
 * and they use the results without checking wherever a missing one would be a mistake in the test.
 */
#pragma once
// An engine with scene loading and injection over a data folder of its own, and the services,
// components and installers the injection tests bind.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/inject/Container.h"
#include "engine/inject/InjectionService.h"
#include "engine/inject/Installer.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/DataPaths.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneReader.h"
#include "engine/scene/TypeRegistry.h"
#include "tests/support/TempDir.h"

namespace inject_tests {

// Everything that happened, in order, across one test.
inline std::vector<std::string>& Journal()
{
    // A static inside an inline function is one object for the whole program, so the services here
    // and all test sources that include this header write to the same list. It lasts across tests
    // and is emptied in SetUp.
    static std::vector<std::string> journal;
    return journal;
}

// Services -----------------------------------------------------------------------------------------

class ISaveSystem
{
public:
    virtual ~ISaveSystem() = default;
    virtual const std::string& FileName() const = 0;
};

class SaveSystemJson final : public ISaveSystem
{
public:
    // The default lets FromNew be called without arguments; tests that need to tell two save
    // systems apart pass a name.
    explicit SaveSystemJson(std::string fileName = "SaveData") : fileName(std::move(fileName)) {}
    // Returns a reference into the service, valid for as long as the container keeps it.
    const std::string& FileName() const override { return fileName; }

private:
    std::string fileName;
};

class ILogger
{
public:
    virtual ~ILogger() = default;
    virtual void Log(const std::string& message) = 0;
};

class JournalLog final : public ILogger
{
public:
    void Log(const std::string& message) override { Journal().push_back("log: " + message); }
};

// A plain service made with its constructor defaults.
class Haptics
{
public:
    // Since the default is true, an object with false can only come from a binding that passed the
    // argument.
    explicit Haptics(bool enabled = true) : enabled(enabled) {}
    bool enabled;
};

struct StartedLevel
{
    // The payload handlers write to the journal, which lets a test tell one firing from another.
    int Level = 0;
};
// Carries no data: its type alone is the message, and handlers may take no argument.
struct LoadedLevel
{
};

class IAnalytics
{
public:
    virtual ~IAnalytics() = default;
};

// A service that listens to signals between its initialisation and its disposal.
class Analytics final : public IAnalytics, public engine::Initializable, public engine::Disposable
{
public:
    // Filled through Describe before Initialize runs, which uses the bus without a null check.
    engine::SignalBus* _signalBus = nullptr;
    Haptics* _haptics = nullptr;

    void Initialize() override
    {
        Journal().push_back("Analytics.Initialize");
        // OnLevelStart is private, but its address is taken inside the class, so the bus can call
        // it without the method being public.
        _signalBus->Subscribe<StartedLevel, &Analytics::OnLevelStart>(this);
    }
    void Dispose() override
    {
        Journal().push_back("Analytics.Dispose");
        // Needs the bus to be alive still when the service is disposed. The signal, method and
        // object must match those given to Subscribe.
        _signalBus->Unsubscribe<StartedLevel, &Analytics::OnLevelStart>(this);
    }

    static void Describe(engine::TypeBuilder<Analytics>& type)
    {
        // The text names are those that reports show, in the form "Loop._knot", so they should
        // follow the members.
        type.Inject("_signalBus", &Analytics::_signalBus).Inject("_haptics", &Analytics::_haptics);
    }

private:
    // Takes the signal by value, which the bus accepts as well as a const reference.
    void OnLevelStart(StartedLevel signal) { Journal().push_back("Analytics level " + std::to_string(signal.Level)); }
};

class Storage final : public engine::Initializable, public engine::Disposable
{
public:
    engine::SignalBus* _signalBus = nullptr;
    // Starts above zero so that the reset to 0 is visible: a 5 means that LoadedLevel has not
    // reached this service.
    int CurrentScore = 5;

    void Initialize() override
    {
        Journal().push_back("Storage.Initialize");
        _signalBus->Subscribe<LoadedLevel, &Storage::ResetCurrentScore>(this);
    }
    void Dispose() override
    {
        Journal().push_back("Storage.Dispose");
        _signalBus->Unsubscribe<LoadedLevel, &Storage::ResetCurrentScore>(this);
    }

    static void Describe(engine::TypeBuilder<Storage>& type) { type.Inject("_signalBus", &Storage::_signalBus); }

private:
    void ResetCurrentScore() { CurrentScore = 0; }
};

// Components ----------------------------------------------------------------------------------------

class Manager final : public engine::Component
{
};

// Records what it was given by the time its creation hook runs.
class Consumer final : public engine::Component
{
public:
    // The three members are filled in three ways: a service by its interface, a scene component
    // through a handle, and the logger through a method call.
    ISaveSystem* _saveSystem = nullptr;
    engine::Handle<Manager> _manager;
    ILogger* logger = nullptr;

    void Construct(ILogger* given) { logger = given; }
    // Adds one word for each thing present at this moment. With the save system and logger but no
    // manager, the line ends in " save logger", so one text shows exactly what arrived before the
    // hook.
    void OnCreate() override
    {
        Journal().push_back("Consumer.OnCreate " + GetObject().Path() + (_saveSystem ? " save" : "") +
                            (_manager ? " manager" : "") + (logger ? " logger" : ""));
    }

    static void Describe(engine::TypeBuilder<Consumer>& type)
    {
        type.Inject("_saveSystem", &Consumer::_saveSystem)
            .Inject("_manager", &Consumer::_manager)
            .InjectMethod(engine::MethodInjection(&Consumer::Construct));
    }
};

// Needs only a signal bus; fires LoadedLevel at its creation.
class LevelDemo final : public engine::Component
{
public:
    engine::SignalBus* _signalBus = nullptr;
    // Needs the bus injected before this hook runs, and the signal declared, since firing an
    // undeclared one throws.
    void OnCreate() override { _signalBus->Fire<LoadedLevel>(); }
    static void Describe(engine::TypeBuilder<LevelDemo>& type) { type.Inject("_signalBus", &LevelDemo::_signalBus); }
};

class Monster final : public engine::Component
{
public:
    ILogger* logger = nullptr;
    void Construct(ILogger* given) { logger = given; }
    // Uses the logger unchecked, so Construct must have run before this hook. The parent is used
    // unchecked too, so a Monster belongs under another object and not at the top level of a
    // scene.
    void OnCreate() override { logger->Log(GetObject().GetName() + " created under " + GetObject().Parent()->GetName()); }
    static void Describe(engine::TypeBuilder<Monster>& type) { type.InjectMethod(engine::MethodInjection(&Monster::Construct)); }
};

// Installers ------------------------------------------------------------------------------------------

// The boot's installer: the save system for everyone, the logger.
class GameInstaller final : public engine::Installer
{
public:
    void InstallBindings(engine::Container& container) override
    {
        // Bound by interface, so consumers ask for ISaveSystem and never name the class behind it.
        container.Bind<ISaveSystem>().FromNew<SaveSystemJson>("SaveData");
        container.Bind<ILogger>().FromNew<JournalLog>();
    }
};

// The template's installer: a bus with its signals, and services made new.
class TemplateInstaller final : public engine::Installer
{
public:
    void InstallBindings(engine::Container& container) override
    {
        // Comes first because DeclareSignal throws when no bus is bound. The order of the services
        // matters less for their fields: Analytics needs Haptics and is bound ahead of it.
        container.BindSignalBus();
        container.BindNew<Analytics>().AsInterfaces<IAnalytics>();
        container.BindNew<Haptics>();
        // Bound after Analytics, so it is initialised after it and disposed before it.
        container.BindNew<Storage>();
        container.DeclareSignal<StartedLevel>();
        container.DeclareSignal<LoadedLevel>();
    }
};

// Binds what a scene holds.
class SceneSetup final : public engine::SceneInstaller
{
public:
    // Names no instance: the Manager is to be found among the scene's objects, which is why this
    // is an installer living in a scene and not an asset.
    void InstallBindings(engine::Container& container) override { container.BindFromHierarchy<Manager>(); }
};

// Binds the same contract as GameInstaller.
class DuplicateInstaller final : public engine::Installer
{
public:
    void InstallBindings(engine::Container& container) override
    {
        // Installed into the same container as GameInstaller this throws, because one contract can
        // be bound once per container. The other file name shows which binding won, should both
        // ever get through.
        container.Bind<ISaveSystem>().FromNew<SaveSystemJson>("Other");
    }
};

// Declares a signal where no bus is bound.
class SignalWithoutBusInstaller final : public engine::Installer
{
public:
    // Throws a logic_error in a container without a signal bus.
    void InstallBindings(engine::Container& container) override { container.DeclareSignal<StartedLevel>(); }
};

class Settings final : public engine::Asset
{
public:
    // Differs from the 7 in the fixture's Settings.json, so a test can tell a loaded asset from a
    // default one.
    int volume = 3;
    static void Describe(engine::TypeBuilder<Settings>& type) { type.Field("volume", &Settings::volume); }
};

// Runs before each test against a registry that is global, so the same names are registered many
// times over in one run. A new component or asset type used in test data has to be added here.
inline void RegisterTestTypes()
{
    auto& registry = engine::TypeRegistry::Global();
    registry.Component<Manager>("Test.Manager");
    registry.Component<Consumer>("Test.Consumer");
    registry.Component<LevelDemo>("Test.LevelDemo");
    registry.Component<Monster>("Test.Monster");
    registry.Component<SceneSetup>("Test.SceneSetup");
    // The name must match the "type" text in the JSON files exactly, since that text is how the
    // reader finds the class.
    registry.Asset<GameInstaller>("Test.GameInstaller");
    registry.Asset<TemplateInstaller>("Test.TemplateInstaller");
    registry.Asset<DuplicateInstaller>("Test.DuplicateInstaller");
    registry.Asset<SignalWithoutBusInstaller>("Test.SignalWithoutBusInstaller");
    registry.Asset<Settings>("Test.Settings");
}

class InjectFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterTestTypes();
        Journal().clear();
        // The root is global, so the old one is kept to be restored in TearDown.
        previousRoot = engine::DataPaths::Root();
        engine::DataPaths::SetRoot(folder.Path());
        // Assets and templates are cached for the whole process. Without clearing, a test could be
        // given objects loaded from the folder of the test before it.
        engine::AssetDatabase::Global().Clear();
        engine::Templates::ClearCache();
        Write("assets/Installers/GameInstaller.json", R"({"type": "Test.GameInstaller"})");
        Write("assets/Installers/TemplateInstaller.json", R"({"type": "Test.TemplateInstaller"})");
        Write("assets/Installers/DuplicateInstaller.json", R"({"type": "Test.DuplicateInstaller"})");
        Write("assets/Installers/SignalWithoutBus.json", R"({"type": "Test.SignalWithoutBusInstaller"})");
        Write("assets/Settings.json", R"({"type": "Test.Settings", "volume": 7})");
        // Last, so that the engine and its services start with the types registered, the root set
        // and the files written.
        StartEngine();
    }
    void TearDown() override
    {
        // First, while the assets and the data root that its services were using are still in
        // place. From here on `manager` and `injection` dangle.
        runtime.reset();
        engine::AssetDatabase::Global().Clear();
        engine::Templates::ClearCache();
        engine::DataPaths::SetRoot(previousRoot);
    }

    void StartEngine()
    {
        // May be called again in a test to start over. The new engine is built before the
        // assignment frees the old one, so for a moment both exist; the two pointers are then set
        // to the new engine's services.
        runtime = std::make_unique<engine::Engine>();
        manager = &runtime->AddService<engine::SceneManager>(*runtime);
        injection = &runtime->AddService<engine::InjectionService>(*runtime);
    }
    void Write(const std::string& relative, const std::string& text)
    {
        // Makes the folders on the way, so a test can write to any relative path in the data
        // folder without preparing it.
        std::filesystem::create_directories((folder / relative).parent_path());
        testing_support::WriteFile(folder / relative, text);
    }
    void Frames(int count)
    {
        // Each frame gets the same fixed step of 0.02, so Frames(5) advances the engine by 0.1
        // whatever the speed of the machine. A count of zero does nothing.
        for (int i = 0; i < count; ++i)
            runtime->Frame(0.02f);
    }
    // Gives null both when no object has this path and when the object lacks the component. A
    // scene must be active, as the result of ActiveScene is used unchecked.
    template <class T>
    T* Find(const std::string& path) const
    {
        engine::SceneObject* object = manager->ActiveScene()->FindObject(path);
        return object ? object->FindComponent<T>() : nullptr;
    }

    // Declared before the engine, so it would be destroyed after it even if TearDown had not
    // already freed the engine.
    testing_support::TempDir folder;
    std::filesystem::path previousRoot;
    std::unique_ptr<engine::Engine> runtime;
    // Owned by the engine, like the injection service below, so neither may be kept beyond it.
    engine::SceneManager* manager = nullptr;
    engine::InjectionService* injection = nullptr;
};

} // namespace inject_tests
