/*
 * Finds or makes the object behind a requested type and fills injected fields and methods with it.
 * Resolve walks from this container up through its parents to the first binding for the type, and
 * Provide runs that binding's provide function on first use and keeps the result. Making an object
 * also injects it, which can call Resolve again, so these functions are re-entrant and share
 * lastMiss, activeReport and activeFile. Bindings come first, then MakeInstances,
 * InitializeServices and End. Spawning stages an object, injects it and only then unstages it.
 */
#include "engine/inject/Container.h"

#include <exception>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Forwards lookups of an injected method and notes each type it asked for in vain.
class MissRecorder final : public InjectionSource
{
public:
    struct Miss
    {
        std::type_index type;
        std::string reason;
    };

    explicit MissRecorder(Container& container) : container(container) {}

    Resolved Resolve(std::type_index type) override
    {
        Resolved resolved = container.Resolve(type);
        // The next lookup overwrites LastMiss, so the reason is copied now.
        if (!resolved.pointer)
            misses.push_back({type, container.LastMiss()});
        return resolved;
    }

    Container& container;
    std::vector<Miss> misses;
};

// Points the container's problem output at one report while a step runs.
class ReportScope
{
public:
    // Scopes nest when injecting one object makes another. The old values are saved before the
    // body overwrites them, and the file name has to be a copy because the slot itself changes.
    ReportScope(LoadReport*& slot, std::string& fileSlot, LoadReport& report, const std::string& file)
        : slot(slot), fileSlot(fileSlot), previous(slot), previousFile(fileSlot)
    {
        slot = &report;
        fileSlot = file;
    }
    ~ReportScope()
    {
        slot = previous;
        fileSlot = previousFile;
    }
    ReportScope(const ReportScope&) = delete;
    ReportScope& operator=(const ReportScope&) = delete;

private:
    LoadReport*& slot;
    std::string& fileSlot;
    LoadReport* previous;
    std::string previousFile;
};

} // namespace

std::string detail::ShortTypeName(std::type_index type)
{
    // Keeps what follows the last dot: "engine.VideoPlayer" gives "VideoPlayer".
    std::string full = ReadableTypeName(type);
    size_t dot = full.rfind('.');
    return dot == std::string::npos ? full : full.substr(dot + 1);
}

Container::Container(Engine& engine, Container* parent, Scene* scene, std::string name)
    : engine(&engine), parent(parent), scene(scene), projectWide(scene == nullptr), name(std::move(name))
{
}

Container::~Container()
{
    // Dispose calls run while all owned objects still exist, since one may use another.
    End();
    // Handles to what we own go empty before any of it is destroyed, newest first.
    ReleaseHandles();
    for (auto it = bindings.rbegin(); it != bindings.rend(); ++it)
        (*it)->owned.reset();
}

Scene* Container::HierarchyScene(bool create) const
{
    // projectWide is kept apart from `scene` because the handle also reads empty once its scene is
    // destroyed; a scene container must then give null, not the persistent scene.
    if (!projectWide)
        return scene.Get();
    return create ? &engine->PersistentScene() : engine->FindPersistentScene();
}

// Binding ---------------------------------------------------------------------------------------------

detail::Binding& Container::AddBinding(detail::BindingKind kind, std::string typeName)
{
    auto binding = std::make_unique<detail::Binding>();
    binding->kind = kind;
    binding->origin = installing;
    binding->typeName = std::move(typeName);
    // Held by pointer, so the references in byContract and in the builders survive growth of the
    // vector.
    bindings.push_back(std::move(binding));
    return *bindings.back();
}

void Container::AddContract(detail::Binding& binding, detail::BindingContract contract)
{
    // The index is taken before the push below, so it names the entry about to be added: 0 for the
    // type given to Bind, 1 for the first one from AsInterfaces.
    auto [slot, added] = byContract.try_emplace(contract.type, ContractSlot{&binding, binding.contracts.size()});
    if (!added)
    {
        const std::string& first = slot->second.binding->origin;
        std::string message = ReadableTypeName(contract.type) + " is bound twice in the " + name + " container";
        if (!first.empty() || !installing.empty())
            message += " (by " + (first.empty() ? std::string("code") : first) + " and by " +
                       (installing.empty() ? std::string("code") : installing) + ")";
        throw std::logic_error(message);
    }
    binding.contracts.push_back(contract);
}

SignalBus& Container::BindSignalBus()
{
    BindNew<SignalBus>();
    const ContractSlot& slot = byContract.at(std::type_index(typeid(SignalBus)));
    std::string miss;
    // Made at once instead of in MakeInstances, so the caller gets a bus it can use right away.
    return *static_cast<SignalBus*>(Provide(*slot.binding, slot.binding->contracts[slot.contract], miss).pointer);
}

// Lookups ---------------------------------------------------------------------------------------------

Resolved Container::Resolve(std::type_index type)
{
    // Providing can resolve other types and overwrite lastMiss, so this lookup's own reason is
    // collected locally and stored last.
    std::string miss;
    Resolved resolved = Lookup(type, miss);
    lastMiss = std::move(miss);
    return resolved;
}

Resolved Container::Lookup(std::type_index type, std::string& miss)
{
    for (Container* at = this; at; at = at->parent)
    {
        auto it = at->byContract.find(type);
        if (it != at->byContract.end())
        {
            detail::Binding& binding = *it->second.binding;
            return at->Provide(binding, binding.contracts[it->second.contract], miss);
        }
    }
    // `miss` stays empty here, which tells callers that no binding exists at all.
    return {};
}

Resolved Container::Provide(detail::Binding& binding, const detail::BindingContract& contract, std::string& miss)
{
    if (!binding.provided)
    {
        // Set while the provide function runs: if A needs B and B needs A, the second request for
        // A ends here with null instead of recursing without end.
        if (binding.providing)
        {
            miss = binding.typeName + " needs itself, through the injected fields of what it needs";
            return {};
        }
        binding.providing = true;
        std::string error;
        void* object = binding.provide ? binding.provide(*this, binding, error) : nullptr;
        binding.providing = false;
        // A failed attempt leaves `provided` false, so a later request tries again, for example
        // once the component exists.
        if (!object)
        {
            miss = error;
            return {};
        }
        binding.object = object;
        binding.provided = true;
    }
    // The stored raw pointer says nothing about destruction, so the handle is checked on each
    // request; no second search is made.
    if (binding.kind == detail::BindingKind::Hierarchy && binding.found.IsEmpty())
    {
        miss = binding.typeName + " was found in the hierarchy once, and has been destroyed since";
        return {};
    }
    // The stored pointer has the object's own type, and a base class may sit at another address,
    // hence the cast for each contract.
    return {contract.cast(binding.object), binding.owner};
}

// Injection -------------------------------------------------------------------------------------------

bool Container::Inject(Component& component, LoadReport& report, const std::string& file)
{
    const TypeEntry* entry = TypeRegistry::Global().FindFor(component);
    if (!entry || (entry->injects.empty() && entry->injectMethods.empty()))
        return true;
    return InjectEntry(*entry, entry->self(component), component.GetObject().Path(), report, file);
}

bool Container::InjectTree(SceneObject& root, LoadReport& report, const std::string& file)
{
    // In both loops the call stands left of `&& ok`, so the rest of the tree is still injected
    // after a failure.
    bool ok = true;
    // Components may not change while we walk: nothing runs hooks here.
    for (const auto& component : root.Components())
        ok = Inject(*component, report, file) && ok;
    for (Transform* child : root.GetTransform().Children())
        ok = InjectTree(child->GetObject(), report, file) && ok;
    return ok;
}

bool Container::InjectEntry(const TypeEntry& entry, void* self, const std::string& objectPath, LoadReport& report,
                            const std::string& file)
{
    // Instances made on demand during this injection find the report through activeReport, in
    // InjectNew.
    ReportScope scope(activeReport, activeFile, report, file);
    bool ok = true;
    for (const InjectDesc& inject : entry.injects)
    {
        std::string error;
        if (inject.inject(self, *this, error))
            continue;
        ok = false;
        // A binding that exists but could not give its object explains itself better.
        std::string message = lastMiss.empty() ? error
                                               : entry.name + "." + inject.name + " needs a " +
                                                     ReadableTypeName(inject.type) + ": " + lastMiss;
        report.Add({file, objectPath, inject.name, message});
    }
    for (const auto& method : entry.injectMethods)
    {
        // Injected methods return nothing, so a failure shows only in the lookups the recorder
        // saw.
        MissRecorder recorder(*this);
        method(self, recorder);
        for (const MissRecorder::Miss& miss : recorder.misses)
        {
            ok = false;
            report.Add({file, objectPath, "",
                        entry.name + " (injected method) needs a " + ReadableTypeName(miss.type) +
                            (miss.reason.empty() ? std::string(", and none is bound") : ": " + miss.reason)});
        }
    }
    return ok;
}

// Returns a staged object, or null when the scene is gone. The caller attaches its component and
// then calls FinishSpawn, which ends the staging.
SceneObject* Container::PrepareSpawn(const std::string& groupName, const std::string& objectName)
{
    Scene* target = HierarchyScene(true);
    if (!target)
    {
        Log::Error("The " + name + " container's factory cannot make a " + objectName + ": its scene is gone");
        return nullptr;
    }
    SceneObject* group = target->FindObject(groupName);
    if (!group || group->IsDestroyed())
        group = &target->CreateObject(groupName);
    // Staged, so it is injected before any of its hooks run.
    return &target->CreateObject(objectName, &group->GetTransform(), true);
}

void Container::FinishSpawn(SceneObject& object)
{
    LoadReport report;
    InjectTree(object, report, name);
    // Problems are only logged: the object is unstaged even if some fields stayed unfilled.
    report.LogAll();
    engine->Unstage(object);
}

// Lifecycle -------------------------------------------------------------------------------------------

bool Container::MakeInstances(LoadReport& report, const std::string& file)
{
    ReportScope scope(activeReport, activeFile, report, file);
    // Comparing counts also catches failed injections, which add to the report although Provide
    // still returns the object.
    size_t before = report.Problems().size();
    // Index loop: making one instance never adds bindings, but keep it robust anyway.
    for (size_t i = 0; i < bindings.size(); ++i)
    {
        detail::Binding& binding = *bindings[i];
        if (binding.kind != detail::BindingKind::New || binding.provided)
            continue;
        std::string miss;
        if (!Provide(binding, binding.contracts.front(), miss).pointer)
            report.Add({file, "", "installers", binding.typeName + " could not be made: " + miss});
    }
    return report.Problems().size() == before;
}

void Container::InitializeServices()
{
    if (initialized || ended)
        return;
    // Set first, so a call from within an Initialize returns at once.
    initialized = true;
    for (size_t i = 0; i < bindings.size(); ++i)
    {
        detail::Binding& binding = *bindings[i];
        // Only objects made through FromNew carry this pointer; bound instances and hierarchy
        // components are not initialised here.
        if (!binding.provided || !binding.initializable)
            continue;
        // A failing service is logged and the others still start, as a failing hook would be.
        try
        {
            binding.initializable->Initialize();
        }
        catch (const std::exception& failure)
        {
            Log::Error("Exception in " + binding.typeName + ".Initialize (" + name + " container): " + failure.what());
        }
    }
}

void Container::End()
{
    if (ended)
        return;
    // Set even when nothing was initialised, which keeps InitializeServices from starting anything
    // afterwards.
    ended = true;
    if (!initialized)
        return;
    // In reverse, so a service can still use those bound before it while it is disposed.
    for (auto it = bindings.rbegin(); it != bindings.rend(); ++it)
    {
        detail::Binding& binding = **it;
        if (!binding.provided || !binding.disposable)
            continue;
        try
        {
            binding.disposable->Dispose();
        }
        catch (const std::exception& failure)
        {
            Log::Error("Exception in " + binding.typeName + ".Dispose (" + name + " container): " + failure.what());
        }
    }
}

} // namespace engine
