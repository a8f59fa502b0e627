#pragma once
// Describes the designer-visible shape of component, asset and record types once, so readers
// can build them from data: designer fields with their defaults (whatever the constructor
// leaves), injected fields, the operations designer events may call.
//
//   void Qelvo::Timer::Describe(engine::TypeBuilder<Timer>& type)
//   {
//       type.Field("IsOneShot", &Timer::IsOneShot)
//           .Field("WaitTime", &Timer::WaitTime)
//           .Operation("StartTimer", static_cast<void (Timer::*)()>(&Timer::StartTimer));
//   }
//   registry.Component<Qelvo::Timer>("Qelvo.Timer");

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/scene/Asset.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/LoadReport.h"

namespace engine {

// What the injection container hands a reader: a pointer of exactly the asked type, and the
// trackable that owns it (for handles), or null pointer when nothing is bound.
struct Resolved
{
    void* pointer = nullptr;
    const Trackable* owner = nullptr;
};

class InjectionSource
{
public:
    virtual ~InjectionSource() = default;
    virtual Resolved Resolve(std::type_index type) = 0;
};

struct FieldDesc
{
    std::string name;
    std::function<bool(void* self, const Json& value, ReadContext& context)> read;
};

struct OperationDesc
{
    std::string name;
    int arity = 0;
    // Builds the call a designer event makes: checks the target type and the argument once.
    std::function<bool(Trackable& target, const Json* argument, ReadContext& context, std::function<void()>& call)>
        bind;
};

struct InjectDesc
{
    std::string name;
    std::type_index type = typeid(void);
    // Fills the field from the source; false (with `error`) when nothing is bound.
    std::function<bool(void* self, InjectionSource& source, std::string& error)> inject;
};

enum class TypeKind { Component, Asset, Record };

struct TypeEntry
{
    std::string name;
    TypeKind kind = TypeKind::Record;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> makeComponent;
    std::function<std::unique_ptr<Asset>()> makeAsset;
    std::function<void*(Trackable&)> self;   // the instance as the described type
    std::function<bool(const Trackable&)> isInstance;
    ComponentTypeInfo* componentInfo = nullptr;
    std::vector<FieldDesc> fields;
    std::vector<OperationDesc> operations;
    std::vector<InjectDesc> injects;
    std::vector<std::function<void(void* self, InjectionSource& source)>> injectMethods;

    const FieldDesc* FindField(std::string_view fieldName) const;
    // Reads `value` into the designer field `fieldName` of `self` (an instance of this type);
    // an unknown field is reported as "<Type> has no field '<name>'".
    bool ReadField(void* self, const std::string& fieldName, const Json& value, ReadContext& context) const;
    const OperationDesc* FindOperation(std::string_view operationName) const;
};

std::string ReadableTypeName(std::type_index type);

template <class T>
class TypeBuilder
{
public:
    explicit TypeBuilder(TypeEntry& entry) : entry(&entry) {}

    // A designer field; its default is whatever the type's constructor leaves in it.
    template <class U, class M>
        requires std::is_base_of_v<U, T>
    TypeBuilder& Field(std::string name, M U::*member)
    {
        static_assert(FieldCodec<M>::supported, "no reader for this field type");
        entry->fields.push_back({std::move(name), [member](void* self, const Json& value, ReadContext& context) {
                                     T& object = *static_cast<T*>(self);
                                     return FieldCodec<M>::Read(value, object.*member, context);
                                 }});
        return *this;
    }

    // An operation that designer events may call, with no argument or one constant argument.
    template <class U, class R, class... A>
        requires std::is_base_of_v<U, T>
    TypeBuilder& Operation(std::string name, R (U::*method)(A...))
    {
        static_assert(sizeof...(A) <= 1, "designer events pass at most one argument");
        return OperationImpl<std::decay_t<A>...>(std::move(name), [method](T& self, const std::decay_t<A>&... args) {
            (self.*method)(args...);
        });
    }
    // The same for an operation written as a function of the instance.
    template <class... A>
    TypeBuilder& Operation(std::string name, std::function<void(T&, const A&...)> function)
    {
        static_assert(sizeof...(A) <= 1, "designer events pass at most one argument");
        return OperationImpl<A...>(std::move(name), std::move(function));
    }

    // A field the injection container fills before the component's creation hook.
    // M is X* or Handle<X>; the container is asked for X.
    template <class U, class M>
        requires std::is_base_of_v<U, T>
    TypeBuilder& Inject(std::string name, M U::*member)
    {
        using Wanted = typename InjectTarget<M>::Type;
        std::string fieldName = name;
        std::string typeName = entry->name;
        entry->injects.push_back(
            {std::move(name), std::type_index(typeid(Wanted)),
             [member, fieldName, typeName](void* self, InjectionSource& source, std::string& error) {
                 Resolved resolved = source.Resolve(std::type_index(typeid(Wanted)));
                 if (!resolved.pointer)
                 {
                     error = typeName + "." + fieldName + " needs a " + ReadableTypeName(typeid(Wanted)) +
                             ", and none is bound";
                     return false;
                 }
                 T& object = *static_cast<T*>(self);
                 InjectTarget<M>::Assign(object.*member, static_cast<Wanted*>(resolved.pointer), resolved.owner);
                 return true;
             }});
        return *this;
    }

    // A method run by the container after the fields, with access to the whole source.
    TypeBuilder& InjectMethod(std::function<void(T&, InjectionSource&)> method)
    {
        entry->injectMethods.push_back(
            [method](void* self, InjectionSource& source) { method(*static_cast<T*>(self), source); });
        return *this;
    }

    TypeEntry& Entry() { return *entry; }

private:
    template <class M>
    struct InjectTarget;
    template <class X>
    struct InjectTarget<X*>
    {
        using Type = X;
        static void Assign(X*& field, X* value, const Trackable*) { field = value; }
    };
    template <class X>
    struct InjectTarget<Handle<X>>
    {
        using Type = X;
        static void Assign(Handle<X>& field, X* value, const Trackable* owner) { field = Handle<X>(value, owner); }
    };

    template <class... A, class F>
    TypeBuilder& OperationImpl(std::string name, F function)
    {
        OperationDesc op;
        op.name = name;
        op.arity = static_cast<int>(sizeof...(A));
        op.bind = [function](Trackable& target, const Json* argument, ReadContext& context,
                             std::function<void()>& call) -> bool {
            T* typed = dynamic_cast<T*>(&target);
            if (!typed)
            {
                context.Error("the target is not of the operation's type");
                return false;
            }
            Handle<T> handle(typed, &target);
            if constexpr (sizeof...(A) == 0)
            {
                if (argument && !argument->is_null())
                {
                    context.Error("this operation takes no argument");
                    return false;
                }
                call = [handle, function] {
                    if (T* alive = handle.Get())
                        function(*alive);
                };
                return true;
            }
            else
            {
                using Arg = std::tuple_element_t<0, std::tuple<A...>>;
                if (!argument)
                {
                    context.Error("this operation needs an argument (\"arg\")");
                    return false;
                }
                // Shared with the call: an object reference is filled in by a deferred step,
                // after this returns, so it must land where the call will read it.
                auto value = std::make_shared<Arg>();
                if (!FieldCodec<Arg>::Read(*argument, *value, context))
                    return false;
                call = [handle, function, value] {
                    if (T* alive = handle.Get())
                        function(*alive, *value);
                };
                return true;
            }
        };
        entry->operations.push_back(std::move(op));
        return *this;
    }

    TypeEntry* entry;
};

template <class T>
concept Describable = requires(TypeBuilder<T>& builder) { T::Describe(builder); };

class TypeRegistry
{
public:
    // The registry of the whole program; every game folder adds its types at start-up.
    static TypeRegistry& Global();

    template <class T>
    TypeBuilder<T> Component(std::string name)
    {
        static_assert(std::is_base_of_v<engine::Component, T>);
        TypeEntry& entry = Add(name, TypeKind::Component, typeid(T));
        ComponentTypeInfo& info = TypeInfoOf<T>();
        info.name = name;
        entry.componentInfo = &info;
        if constexpr (std::is_default_constructible_v<T>)
            entry.makeComponent = [] { return std::unique_ptr<engine::Component>(std::make_unique<T>()); };
        entry.self = [](Trackable& instance) -> void* { return static_cast<T*>(&static_cast<engine::Component&>(instance)); };
        entry.isInstance = [](const Trackable& instance) { return dynamic_cast<const T*>(&instance) != nullptr; };
        return Describe<T>(entry);
    }

    template <class T>
    TypeBuilder<T> Asset(std::string name)
    {
        static_assert(std::is_base_of_v<engine::Asset, T>);
        TypeEntry& entry = Add(name, TypeKind::Asset, typeid(T));
        if constexpr (std::is_default_constructible_v<T>)
            entry.makeAsset = [] { return std::unique_ptr<engine::Asset>(std::make_unique<T>()); };
        entry.self = [](Trackable& instance) -> void* { return static_cast<T*>(&static_cast<engine::Asset&>(instance)); };
        entry.isInstance = [](const Trackable& instance) { return dynamic_cast<const T*>(&instance) != nullptr; };
        return Describe<T>(entry);
    }

    // A plain record read as a JSON object, for fields that hold one (or a list of them).
    template <class T>
    TypeBuilder<T> Record(std::string name)
    {
        TypeEntry& entry = Add(name, TypeKind::Record, typeid(T));
        return Describe<T>(entry);
    }

    // Names an enumeration's values so data may write them by name as well as by number.
    template <class E>
    void EnumNames(std::vector<std::pair<std::string, int>> names)
    {
        enumNames[std::type_index(typeid(E))] = std::move(names);
    }

    const TypeEntry* Find(std::string_view name) const;
    const TypeEntry* Find(std::type_index type) const;
    // The entry of the most derived registered type of this instance.
    const TypeEntry* FindFor(const engine::Component& component) const;
    const std::vector<std::pair<std::string, int>>* FindEnumNames(std::type_index type) const;
    size_t Size() const { return byName.size(); }

private:
    template <class T>
    TypeBuilder<T> Describe(TypeEntry& entry)
    {
        TypeBuilder<T> builder(entry);
        if constexpr (Describable<T>)
            T::Describe(builder);
        return builder;
    }
    TypeEntry& Add(const std::string& name, TypeKind kind, std::type_index type);

    std::map<std::string, std::unique_ptr<TypeEntry>, std::less<>> byName;
    std::map<std::type_index, TypeEntry*> byType;
    std::map<std::type_index, std::vector<std::pair<std::string, int>>> enumNames;
};

} // namespace engine
