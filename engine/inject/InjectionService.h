#pragma once
// Puts injection into an engine in one call: engine.AddService<InjectionService>(engine), after
// the SceneManager. It owns the project container and one container per loaded scene, and
// fills and injects each scene while it is still staged:
//   1. the project container, the first time: the installer assets that data/project.json
//      lists ({"installers": ["asset:..."]}; no file, no installers);
//   2. the scene's container, whose parent is the project container: the installer assets the
//      scene file lists under "installers", then the scene's installer components;
//   3. the new single instances are made and injected, in binding order;
//   4. every component of the scene is injected (a missing binding fails the load);
//   5. the container's services are initialised.
// Only then do the scene's hooks run. A scene container ends (disposes its services) when its
// scene unloads, the project container when the engine ends. Copies of templates made at run
// time are injected from the container of the scene they are made in.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/inject/Container.h"
#include "engine/scene/LoadReport.h"

namespace engine {

class SceneDocument;
class SceneManager;

class InjectionService final : public EngineService, public Trackable
{
public:
    // Needs the engine's SceneManager (std::logic_error without one).
    explicit InjectionService(Engine& engine);
    ~InjectionService() override;
    // Ends the scene containers, newest first, then the project container.
    void OnShutdown() override;
    InjectionService(const InjectionService&) = delete;
    InjectionService& operator=(const InjectionService&) = delete;

    // The service of the current engine; throws when it runs without one.
    static InjectionService& Current();

    // Made and filled on first use (problems logged).
    Container& ProjectContainer();
    // The container of a loaded scene; null when it has none (made outside the scene manager).
    Container* FindSceneContainer(const Scene& scene) const;
    // The scene's container, else the project container.
    Container& ContainerFor(const Scene& scene);

    // The project context file, relative to the data folder.
    static constexpr const char* ProjectFile = "project.json";

    void OnEndFrame() override;

private:
    struct SceneContainer
    {
        Handle<Scene> scene;
        std::unique_ptr<Container> container;
    };

    bool OnSceneStaged(Scene& scene, const SceneDocument& document, LoadReport& report);
    void OnSceneUnloading(Scene& scene);
    void OnTemplateCopied(SceneObject& root);
    Container* EnsureProject(LoadReport& report);
    void FillProject(Container& project, LoadReport& report);
    bool RunListedInstallers(Container& container, const nlohmann::json& list, const std::string& file,
                             LoadReport& report);
    bool RunSceneInstallers(Container& container, Scene& scene, const std::string& file, LoadReport& report);
    void FreeEndedContainers();

    Engine& engine;
    std::unique_ptr<Container> project;
    bool projectFailed = false;
    std::vector<SceneContainer> sceneContainers;   // in load order
    Subscription unloading;
};

} // namespace engine
