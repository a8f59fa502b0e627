/*
 * Ties container lifetimes to scene lifetimes through callbacks registered in the constructor. A
 * staged scene gets a container that is filled, instantiated, injected and initialised in that
 * order, and any new problem in the shared LoadReport stops the sequence and fails the load.
 * Unloading ends a container but keeps it in the list until its scene handle empties, when a sweep
 * at frame end or at the next staging frees it. The project container is created on first demand
 * and remembers a failed filling, so later scene loads fail too.
 */
#include "engine/inject/InjectionService.h"

#include <exception>
#include <filesystem>
#include <stdexcept>

#include "engine/inject/Installer.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/DataPaths.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneReader.h"

namespace engine {

InjectionService::InjectionService(Engine& engine) : engine(engine)
{
    SceneManager* manager = engine.GetService<SceneManager>();
    if (!manager)
        throw std::logic_error("InjectionService: add the SceneManager to the engine first");
    // The staged hook is not held by a Subscription here, so it captures a tracking handle instead
    // of this. Once the service is gone the handle yields null, and the hook returns true to let
    // scenes load without injection.
    Handle<InjectionService> self(this);
    manager->AddStagedHook([self](Scene& scene, const SceneDocument& document, LoadReport& report) {
        InjectionService* alive = self.Get();
        return alive ? alive->OnSceneStaged(scene, document, report) : true;
    });
    unloading = manager->SceneUnloading.Subscribe([this](Scene& scene) { OnSceneUnloading(scene); });
    // This hook is static and captures nothing, so it finds the service through the copied
    // object's own engine. An engine without the service gets its copies uninjected.
    Templates::SetBeforeActivation([](SceneObject& root) {
        if (InjectionService* service = root.GetEngine().GetService<InjectionService>())
            service->OnTemplateCopied(root);
    });
}

InjectionService::~InjectionService()
{
    // Repeats harmlessly after an engine shutdown: the list is then empty and the project pointer
    // null.
    OnShutdown();
}

void InjectionService::OnShutdown()
{
    // Children before their parent: the scene containers newest first, then the project's.
    // The engine tore its scenes down already, so no component sees a service go.
    while (!sceneContainers.empty())
    {
        sceneContainers.back().container->End();
        sceneContainers.pop_back();
    }
    if (project)
        project->End();
    project.reset();
}

InjectionService& InjectionService::Current()
{
    Engine* current = Engine::Current();
    InjectionService* service = current ? current->GetService<InjectionService>() : nullptr;
    if (!service)
        throw std::logic_error("no InjectionService: the engine was started without one");
    return *service;
}

Container& InjectionService::ProjectContainer()
{
    LoadReport report;
    EnsureProject(report);
    report.LogAll();
    return *project;
}

Container* InjectionService::FindSceneContainer(const Scene& scene) const
{
    // Ended containers are skipped, so between a scene's unloading and the sweep this returns null
    // and ContainerFor falls back to the project container.
    for (const SceneContainer& entry : sceneContainers)
        if (entry.scene.Get() == &scene && !entry.container->HasEnded())
            return entry.container.get();
    return nullptr;
}

Container& InjectionService::ContainerFor(const Scene& scene)
{
    if (Container* found = FindSceneContainer(scene))
        return *found;
    return ProjectContainer();
}

void InjectionService::OnEndFrame()
{
    FreeEndedContainers();
}

// Filling ---------------------------------------------------------------------------------------------

bool InjectionService::OnSceneStaged(Scene& scene, const SceneDocument& document, LoadReport& report)
{
    FreeEndedContainers();
    // The report may already hold problems from earlier steps, so success is judged by growth:
    // with 2 on entry, a count of 3 later means this scene failed.
    size_t before = report.Problems().size();
    Container* parent = EnsureProject(report);
    if (!parent)
        return false;

    // Problems name the scene's file; its objects and fields say where.
    SceneManager* manager = engine.GetService<SceneManager>();
    std::string file = manager ? manager->ScenePathOf(scene.BuildIndex()) : std::string();
    if (file.empty())
        file = scene.GetName();
    // Listed before it is filled, so installers and injected code can already find it by scene. If
    // staging fails the entry stays until the scene handle empties. The reference taken next
    // points at the heap object, so it survives the vector growing.
    sceneContainers.push_back({Handle<Scene>(&scene), std::make_unique<Container>(engine, parent, &scene, scene.GetName())});
    Container& container = *sceneContainers.back().container;

    // Installers: the assets the scene file lists, then the installer components it holds.
    if (document.root.is_object() && document.root.contains("installers"))
        RunListedInstallers(container, document.root["installers"], file, report);
    RunSceneInstallers(container, scene, file, report);
    // Checked only after both kinds of installer ran, so one load reports the errors of both.
    if (report.Problems().size() != before)
        return false;

    if (!container.MakeInstances(report, file))
        return false;
    // Every root is injected before the count is checked, so all missing bindings show up
    // together.
    for (SceneObject* root : scene.RootObjects())
        container.InjectTree(*root, report, file);
    if (report.Problems().size() != before)
        return false;

    container.InitializeServices();
    return true;
}

Container* InjectionService::EnsureProject(LoadReport& report)
{
    if (!project)
    {
        // Assigned before filling, so a nested request during the installers gets this same,
        // partly filled container instead of starting a second one.
        project = std::make_unique<Container>(engine, nullptr, nullptr, "project");
        size_t before = report.Problems().size();
        FillProject(*project, report);
        projectFailed = report.Problems().size() != before;
        if (!projectFailed)
            project->InitializeServices();
        return projectFailed ? nullptr : project.get();
    }
    // Filling is not retried. Each later scene load gets this short problem and fails, while the
    // details stay in the first report.
    if (projectFailed)
    {
        report.Add({ProjectFile, "", "", "the project container could not be filled (see the errors logged before)"});
        return nullptr;
    }
    return project.get();
}

void InjectionService::FillProject(Container& container, LoadReport& report)
{
    std::filesystem::path file = DataPaths::Root() / ProjectFile;
    if (!std::filesystem::exists(file))
        return;   // no project context: no project-wide bindings
    Json document;
    if (!SceneReader::ReadJsonFile(file, ProjectFile, document, report))
        return;
    if (!document.is_object())
    {
        report.Add({ProjectFile, "", "", "the project context must be a JSON object"});
        return;
    }
    // An unknown key is a problem like any other, so a misspelt "installer" makes the whole
    // project container count as failed.
    for (const auto& [key, unused] : document.items())
        if (key != "installers")
            report.Add({ProjectFile, "", key, "unknown project key '" + key + "'"});
    if (document.contains("installers"))
        RunListedInstallers(container, document["installers"], ProjectFile, report);
    container.MakeInstances(report, ProjectFile);
}

bool InjectionService::RunListedInstallers(Container& container, const nlohmann::json& list, const std::string& file,
                                           LoadReport& report)
{
    size_t before = report.Problems().size();
    if (!list.is_array())
    {
        report.Add({file, "", "installers", "\"installers\" must be a list of installer assets (\"asset:Path\")"});
        return false;
    }
    for (const Json& entry : list)
    {
        // Matches only at position 0, and the 6 below is the length of that prefix:
        // "asset:Installers/Pool" loads "Installers/Pool".
        if (!entry.is_string() || entry.get<std::string>().rfind("asset:", 0) != 0)
        {
            std::string found = entry.is_string() ? "'" + entry.get<std::string>() + "'" : JsonKindName(entry);
            report.Add({file, "", "installers", "expected an installer asset reference \"asset:Path\", found " + found});
            continue;
        }
        std::string path = entry.get<std::string>().substr(6);
        size_t known = report.Problems().size();
        Asset* asset = AssetDatabase::Global().Load(path, report);
        if (!asset)
        {
            // Adds the generic message only if Load reported nothing itself, which avoids two
            // problems for one cause.
            if (report.Problems().size() == known)
                report.Add({file, "", "installers", "no installer asset '" + path + "' (assets/" + path + ".json)"});
            continue;
        }
        auto* installer = dynamic_cast<Installer*>(asset);
        if (!installer)
        {
            report.Add({file, "", "installers", "asset '" + path + "' is a " + asset->TypeName() + ", not an installer"});
            continue;
        }
        container.SetInstalling(path);
        try
        {
            installer->InstallBindings(container);
        }
        catch (const std::exception& failure)
        {
            // A throwing installer becomes a problem, so the remaining ones still run and the
            // count still fails the load.
            report.Add({file, "", "installers", path + ": " + failure.what()});
        }
    }
    // Cleared after the loop, which also covers an installer that threw.
    container.SetInstalling({});
    return report.Problems().size() == before;
}

bool InjectionService::RunSceneInstallers(Container& container, Scene& scene, const std::string& file,
                                          LoadReport& report)
{
    size_t before = report.Problems().size();
    for (SceneInstaller* installer : scene.FindComponents<SceneInstaller>(true))
    {
        const std::string& typeName = installer->TypeInfo().name;
        // Falls back to the C++ type name when the type info carries no name.
        std::string origin = (typeName.empty() ? ReadableTypeName(typeid(*installer)) : typeName) + " on '" +
                             installer->GetObject().Path() + "'";
        container.SetInstalling(origin);
        try
        {
            installer->InstallBindings(container);
        }
        catch (const std::exception& failure)
        {
            report.Add({file, installer->GetObject().Path(), "", origin + ": " + failure.what()});
        }
    }
    container.SetInstalling({});
    return report.Problems().size() == before;
}

// Ending ----------------------------------------------------------------------------------------------

void InjectionService::OnSceneUnloading(Scene& scene)
{
    // Services go first; the container itself lives on until the scene's objects are gone.
    if (Container* container = FindSceneContainer(scene))
        container->End();
}

void InjectionService::FreeEndedContainers()
{
    // An empty handle means the scene object is gone, so nothing in it can still use the
    // container.
    std::erase_if(sceneContainers, [](SceneContainer& entry) {
        if (!entry.scene.IsEmpty())
            return false;
        entry.container->End();   // a scene torn down without the scene manager
        return true;
    });
}

void InjectionService::OnTemplateCopied(SceneObject& root)
{
    LoadReport report;
    // Problems are only logged here: a missing binding does not stop the copy, unlike in a scene
    // load.
    ContainerFor(root.GetScene()).InjectTree(root, report, "template copy '" + root.GetName() + "'");
    report.LogAll();
}

} // namespace engine
