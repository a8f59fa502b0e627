#pragma once
// The injection container: bindings from contract types (what a consumer asks for) to objects,
// made by installers, asked by the readers for the injected fields of components. There is one
// project container for the whole run and one per scene, whose lookups fall back to it.
//
//   container.Bind<ISaveSystem>().FromNew<SaveSystemJson>("SaveData");   // owned, made once
//   container.Bind<ISaveSystem>().FromInstance(&saveSystem);              // owned elsewhere
//   container.BindInstance(settingsAsset);                               // an asset as itself
//   container.BindNew<HapticManager>();                                  // constructor defaults
//   container.BindNew<AnalyticsManager>().AsInterfaces<IAnalytics>();    // also as its interface
//   container.BindFromHierarchy<ResourceManager>();                      // first in the scene
//   container.BindFactory<float, Hero>([](Container& c, float speed) { ... });
//   container.BindComponentFactory<ISpawnable, Monster>("Enemies");
//   container.BindSignalBus();
//   container.DeclareSignal<StartedLevel>();
//
// Objects the container makes (BindNew, FromNew, factories, the signal bus) are made in
// binding order once the installers are done (earlier when another one needs them), get
// their own injected fields filled (a Describe with Inject entries, as components have),
// are initialised and disposed (Lifecycle.h), and are destroyed with the container.
// A component bound from the hierarchy is found once, on first use, inactive objects included.
//
// Binding mistakes (a contract bound twice in one container, a null instance) throw
// std::logic_error; the scene load reports them as problems of the installer.

#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/inject/Factory.h"
#include "engine/inject/Lifecycle.h"
#include "engine/inject/SignalBus.h"
#include "engine/scene/LoadReport.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

class Container;

namespace detail {

struct BindingContract
{
    std::type_index type;
    void* (*cast)(void* object);   // from the bound object's own type to the contract type
};

enum class BindingKind { Instance, New, Hierarchy };

struct Binding
{
    BindingKind kind = BindingKind::Instance;
    std::string origin;     // who bound it (an installer's name), for messages; may be empty
    std::string typeName;   // readable name of the bound object's type
    std::vector<BindingContract> contracts;
    // New: makes the object; Hierarchy: finds it. Null, with `error`, when it can't.
    std::function<void*(Container& container, Binding& binding, std::string& error)> provide;

    void* object = nullptr;             // as its own type, once provided
    const Trackable* owner = nullptr;   // what handles to it follow
    Handle<const Trackable> found;      // Hierarchy: empty once the component is destroyed
    std::shared_ptr<void> owned;        // New: the container's instance
    Initializable* initializable = nullptr;
    Disposable* disposable = nullptr;
    bool provided = false;
    bool providing = false;             // catches a service that needs itself
};

template <class From, class To>
void* CastTo(void* object)
{
    return static_cast<To*>(static_cast<From*>(object));
}

// How a plain class describes its injected fields: its registry entry, else its own Describe.
template <class T>
const TypeEntry* InjectionEntryOf()
{
    if (const TypeEntry* registered = TypeRegistry::Global().Find(std::type_index(typeid(T))))
        return registered;
    if constexpr (Describable<T>)
    {
        static const TypeEntry entry = [] {
            TypeEntry made;
            made.name = ReadableTypeName(typeid(T));
            made.type = typeid(T);
            TypeBuilder<T> builder(made);
            T::Describe(builder);
            return made;
        }();
        return &entry;
    }
    return nullptr;
}

std::string ShortTypeName(std::type_index type);

} // namespace detail

// Returned by the Bind calls that bind an object of type T, to add contracts to it.
template <class T>
class BindingBuilder
{
public:
    BindingBuilder(Container& container, detail::Binding& binding) : container(&container), binding(&binding) {}

    // Makes the object reachable as each of these interfaces of T as well.
    template <class... I>
    BindingBuilder& AsInterfaces();

private:
    Container* container;
    detail::Binding* binding;
};

// Returned by Container::Bind<Contract>(): says where the object for Contract comes from.
template <class Contract>
class ContractBinder
{
public:
    explicit ContractBinder(Container& container) : container(&container) {}

    // An object someone else owns and keeps alive at least as long as the container.
    template <class U>
        requires std::is_convertible_v<U*, Contract*>
    BindingBuilder<U> FromInstance(U* instance);

    // A new U made with these arguments when first needed, owned by the container.
    template <class U = Contract, class... A>
        requires std::is_convertible_v<U*, Contract*>
    BindingBuilder<U> FromNew(A&&... args);

    // The first component implementing Contract in the container's hierarchy (its scene;
    // the project container's is the scene of objects kept across loads), inactive objects
    // included, found on first use and shared.
    void FromHierarchy();

private:
    Container* container;
};

class Container final : public InjectionSource, public Trackable
{
public:
    // `scene` is the hierarchy the container searches and spawns into; null for the project
    // container, whose hierarchy is the engine's scene of objects kept across loads.
    Container(Engine& engine, Container* parent, Scene* scene, std::string name);
    ~Container() override;
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    const std::string& Name() const { return name; }
    Container* Parent() const { return parent; }
    Engine& GetEngine() const { return *engine; }
    // Null when the scene is gone (or, with `create` false, the project has no kept objects yet).
    Scene* HierarchyScene(bool create = false) const;

    // Binding -------------------------------------------------------------------------------------
    template <class T>
    ContractBinder<T> Bind()
    {
        return ContractBinder<T>(*this);
    }
    // A new T with its constructor defaults, owned by the container.
    template <class T>
    BindingBuilder<T> BindNew()
    {
        return Bind<T>().template FromNew<T>();
    }
    template <class T>
    void BindFromHierarchy()
    {
        Bind<T>().FromHierarchy();
    }
    // An asset (or other long-lived object) as its own type.
    template <class T>
    BindingBuilder<T> BindInstance(T* instance)
    {
        return Bind<T>().FromInstance(instance);
    }

    // A signal bus owned by this container; returns it.
    SignalBus& BindSignalBus();
    // Declares T on the nearest signal bus (this container's, else a parent's).
    template <class T>
    void DeclareSignal()
    {
        SignalBus* bus = FindSignalBus();
        if (!bus)
            throw std::logic_error("DeclareSignal<" + ReadableTypeName(typeid(T)) +
                                   ">: no signal bus is bound in this container or its parents; call "
                                   "BindSignalBus() first");
        bus->Declare<T>();
    }

    // A Factory<TParam, TValue> whose Create(param) calls `make` with this container, so
    // what the value needs comes from the container at that time.
    template <class TParam, class TValue>
    void BindFactory(std::function<std::unique_ptr<TValue>(Container&, TParam)> make)
    {
        using Made = Factory<TParam, TValue>;
        Bind<Made>().template FromNew<Made>(typename Made::Function(
            [this, make = std::move(make)](TParam param) { return make(*this, std::move(param)); }));
    }

    // A ComponentFactory<TValue> that puts a new TComponent on a new object (named after the
    // component type) under the root object `groupName` of the container's hierarchy, made on
    // demand. The component is injected before its hooks run.
    template <class TValue, class TComponent>
        requires std::is_base_of_v<Component, TComponent> && std::is_convertible_v<TComponent*, TValue*>
    void BindComponentFactory(std::string groupName)
    {
        using Made = ComponentFactory<TValue>;
        Bind<Made>().template FromNew<Made>(typename Made::Function([this, groupName]() -> Handle<TValue> {
            SceneObject* object = PrepareSpawn(groupName, detail::ShortTypeName(typeid(TComponent)));
            if (!object)
                return {};
            TComponent& component = object->AttachComponent<TComponent>();
            FinishSpawn(*object);
            return Handle<TValue>(static_cast<TValue*>(&component), &component);
        }));
    }

    // Names the installer whose bindings follow, for messages.
    void SetInstalling(std::string origin) { installing = std::move(origin); }

    // Lookups -------------------------------------------------------------------------------------
    // This container's binding for `type`, else its parent's. A binding that cannot give its
    // object (nothing in the hierarchy) gives null and does not fall back.
    Resolved Resolve(std::type_index type) override;
    template <class T>
    T* Resolve()
    {
        return static_cast<T*>(Resolve(std::type_index(typeid(T))).pointer);
    }
    // Why the last Resolve gave null, when a binding existed; empty otherwise.
    const std::string& LastMiss() const { return lastMiss; }
    SignalBus* FindSignalBus() { return Resolve<SignalBus>(); }
    size_t BindingCount() const { return bindings.size(); }
    // The readable names of the bound types, in binding order (for tools and tests).
    std::vector<std::string> BoundTypeNames() const
    {
        std::vector<std::string> names;
        for (const auto& binding : bindings)
            names.push_back(binding->typeName);
        return names;
    }

    // Injection -----------------------------------------------------------------------------------
    // Fills the injected fields of the component and runs its injected methods. Every binding
    // that is missing becomes a problem naming the consumer (type, object path) and the
    // wanted type; false when there was one.
    bool Inject(Component& component, LoadReport& report, const std::string& file);
    // The same for every component of the tree: the object's components, then its children.
    bool InjectTree(SceneObject& root, LoadReport& report, const std::string& file);

    // Lifecycle -----------------------------------------------------------------------------------
    // Makes every new single instance not made yet, in binding order. False (with problems)
    // when one could not be made or injected.
    bool MakeInstances(LoadReport& report, const std::string& file);
    // Initialises the services it made, in binding order. Once.
    void InitializeServices();
    // Disposes the services it made, in reverse binding order, if they were initialised. Once;
    // the objects themselves live until the container is destroyed.
    void End();
    bool IsInitialized() const { return initialized; }
    bool HasEnded() const { return ended; }

private:
    template <class>
    friend class BindingBuilder;
    template <class>
    friend class ContractBinder;

    struct ContractSlot
    {
        detail::Binding* binding = nullptr;
        size_t contract = 0;
    };

    detail::Binding& AddBinding(detail::BindingKind kind, std::string typeName);
    void AddContract(detail::Binding& binding, detail::BindingContract contract);
    Resolved Provide(detail::Binding& binding, const detail::BindingContract& contract, std::string& miss);
    Resolved Lookup(std::type_index type, std::string& miss);
    bool InjectEntry(const TypeEntry& entry, void* self, const std::string& objectPath, LoadReport& report,
                     const std::string& file);
    // Fills a new instance's injected fields; problems go to the report being filled, else the log.
    template <class U>
    void InjectNew(U& instance);
    SceneObject* PrepareSpawn(const std::string& groupName, const std::string& objectName);
    void FinishSpawn(SceneObject& object);

    Engine* engine;
    Container* parent;
    Handle<Scene> scene;
    bool projectWide;
    std::string name;
    std::string installing;
    std::vector<std::unique_ptr<detail::Binding>> bindings;   // in binding order
    std::unordered_map<std::type_index, ContractSlot> byContract;
    LoadReport* activeReport = nullptr;   // where problems of instances made meanwhile go
    std::string activeFile;
    std::string lastMiss;
    bool initialized = false;
    bool ended = false;
};

// A typed lookup on the source an injected method gets.
template <class T>
T* ResolveFrom(InjectionSource& source)
{
    return static_cast<T*>(source.Resolve(std::type_index(typeid(T))).pointer);
}

// An injected method made from a member function whose parameters are all pointers: each one
// is resolved from the container, and the method runs only when all were found (a missing
// one is a load problem).
//
//   type.InjectMethod(engine::MethodInjection(&SampleSaveSystemUser::Construct));
template <class T, class... A>
std::function<void(T&, InjectionSource&)> MethodInjection(void (T::*method)(A*...))
{
    return [method](T& self, InjectionSource& source) {
        std::tuple<A*...> arguments{ResolveFrom<A>(source)...};
        bool complete = std::apply([](auto*... pointers) { return ((pointers != nullptr) && ...); }, arguments);
        if (complete)
            std::apply([&](auto*... pointers) { (self.*method)(pointers...); }, arguments);
    };
}

// Template definitions -------------------------------------------------------------------------------

template <class T>
template <class... I>
BindingBuilder<T>& BindingBuilder<T>::AsInterfaces()
{
    static_assert((std::is_base_of_v<I, T> && ...), "AsInterfaces: each interface must be a base of the bound type");
    static_assert(((!std::is_same_v<I, Initializable> && !std::is_same_v<I, Disposable>) && ...),
                  "Initializable and Disposable need no binding: the container calls them on what it makes");
    (container->AddContract(*binding, {std::type_index(typeid(I)), &detail::CastTo<T, I>}), ...);
    return *this;
}

template <class Contract>
template <class U>
    requires std::is_convertible_v<U*, Contract*>
BindingBuilder<U> ContractBinder<Contract>::FromInstance(U* instance)
{
    if (!instance)
        throw std::logic_error("Bind<" + ReadableTypeName(typeid(Contract)) + ">().FromInstance: the instance is null");
    detail::Binding& binding = container->AddBinding(detail::BindingKind::Instance, ReadableTypeName(typeid(U)));
    binding.object = instance;
    binding.provided = true;
    // Handles follow the instance when it is trackable, else the container.
    if constexpr (std::is_base_of_v<Trackable, U>)
        binding.owner = instance;
    else if constexpr (std::is_polymorphic_v<U>)
        binding.owner = dynamic_cast<const Trackable*>(instance);
    if (!binding.owner)
        binding.owner = container;
    container->AddContract(binding, {std::type_index(typeid(Contract)), &detail::CastTo<U, Contract>});
    return BindingBuilder<U>(*container, binding);
}

template <class Contract>
template <class U, class... A>
    requires std::is_convertible_v<U*, Contract*>
BindingBuilder<U> ContractBinder<Contract>::FromNew(A&&... args)
{
    detail::Binding& binding = container->AddBinding(detail::BindingKind::New, ReadableTypeName(typeid(U)));
    binding.provide = [arguments = std::make_tuple(std::forward<A>(args)...)](Container& owner, detail::Binding& made,
                                                                          std::string&) -> void* {
        std::shared_ptr<U> instance =
            std::apply([](const auto&... values) { return std::make_shared<U>(values...); }, arguments);
        U* object = instance.get();
        made.owned = std::move(instance);
        made.owner = &owner;
        if constexpr (std::is_base_of_v<Initializable, U>)
            made.initializable = object;
        if constexpr (std::is_base_of_v<Disposable, U>)
            made.disposable = object;
        owner.InjectNew(*object);
        return object;
    };
    container->AddContract(binding, {std::type_index(typeid(Contract)), &detail::CastTo<U, Contract>});
    return BindingBuilder<U>(*container, binding);
}

template <class Contract>
void ContractBinder<Contract>::FromHierarchy()
{
    detail::Binding& binding = container->AddBinding(detail::BindingKind::Hierarchy, ReadableTypeName(typeid(Contract)));
    binding.provide = [](Container& owner, detail::Binding& made, std::string& error) -> void* {
        Scene* hierarchy = owner.HierarchyScene();
        Contract* found = hierarchy ? hierarchy->FindFirstComponent<Contract>(true) : nullptr;
        if (!found)
        {
            error = made.typeName + " is bound from the hierarchy" + (made.origin.empty() ? "" : " by " + made.origin) +
                    ", but " + (hierarchy ? "scene '" + hierarchy->GetName() + "'" : "the container's hierarchy") +
                    " holds no such component (inactive objects included)";
            return nullptr;
        }
        const Trackable* component = dynamic_cast<const Component*>(found);
        made.owner = component;
        made.found = Handle<const Trackable>(component);
        return found;
    };
    container->AddContract(binding, {std::type_index(typeid(Contract)), &detail::CastTo<Contract, Contract>});
}

template <class U>
void Container::InjectNew(U& instance)
{
    const TypeEntry* entry = detail::InjectionEntryOf<U>();
    if (!entry || (entry->injects.empty() && entry->injectMethods.empty()))
        return;
    if (activeReport)
    {
        InjectEntry(*entry, &instance, "", *activeReport, activeFile);
        return;
    }
    LoadReport report;
    InjectEntry(*entry, &instance, "", report, name);
    report.LogAll();
}

} // namespace engine
