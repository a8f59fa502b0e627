#pragma once
// Readers for the field types designer data may hold. A field of type M is readable when
// FieldCodec<M>::supported is true; add a specialisation next to a new value type.
//
// Value forms in data:
//   bool, int, float, double, string     JSON true / 5 / 2.5 / "text"
//   enumerations                         a number, or a name the registry knows
//   Vector2, Vector3                     [x, y] / [x, y, z]
//   Quaternion                           Euler angles in degrees [x, y, z], or {"x","y","z","w"}
//   Color                                [r, g, b] / [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA"
//   Handle<SceneObject>                  "@Path/To/Object"  (null: none)
//   Handle<C> (C a component or an interface a component implements)
//                                        "@Path" (first match on that object) or "@Path:Type.Name"
//   Handle<A> or A* (A a data asset)     "asset:Resource/Path"
//   TemplateRef                          "template:Name"
//   std::vector<X>                       [ ... ]
//   a registered record                  { "field": value, ... }

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Asset.h"
#include "engine/scene/JsonText.h"
#include "engine/scene/LoadReport.h"

namespace engine {

class TypeRegistry;
struct TypeEntry;

// Finds objects named by "@" paths while a scene or template is read.
class ReferenceScope
{
public:
    virtual ~ReferenceScope() = default;
    virtual SceneObject* FindObject(std::string_view path) = 0;
};

// A template (object tree under data/templates/) named by its path without extension.
struct TemplateRef
{
    std::string path;
    bool IsEmpty() const { return path.empty(); }
    friend bool operator==(const TemplateRef&, const TemplateRef&) = default;
};

class ReadContext
{
public:
    ReadContext(LoadReport& report, TypeRegistry& registry, std::string file);

    LoadReport& report;
    TypeRegistry& registry;
    std::string file;
    std::string objectPath;
    std::string field;
    ReferenceScope* scope = nullptr;   // null where object references are not allowed
    bool failed = false;

    void Error(std::string message);
    // Runs once every object of the file exists (object references resolve then).
    void Defer(std::function<void(ReadContext&)> step);
    void RunDeferred();

    SceneObject* ResolveObject(const std::string& path);
    Asset* ResolveAsset(const std::string& path);
    // Component on `object` described by data name `typeName`, or null.
    Component* FindComponentByName(SceneObject& object, std::string_view typeName);

private:
    struct DeferredStep
    {
        std::string objectPath;
        std::string field;
        std::function<void(ReadContext&)> step;
    };
    std::vector<DeferredStep> deferred;
};

bool ReadRecordFields(std::type_index type, void* self, const Json& value, ReadContext& context);
bool HasRecordType(std::type_index type);
bool ReadEnumValue(std::type_index type, const Json& value, int& out, ReadContext& context);
// Whether `value` (a number) has a float value: a double beyond the float range has none.
bool FitsFloat(const Json& value);
bool SplitComponentReference(const std::string& text, std::string& path, std::string& typeName);
std::string JsonKindName(const Json& value);

template <class T, class Enable = void>
struct FieldCodec
{
    static constexpr bool supported = false;
};

template <>
struct FieldCodec<bool>
{
    static constexpr bool supported = true;
    static bool Read(const Json& value, bool& out, ReadContext& context)
    {
        if (!value.is_boolean())
        {
            context.Error("expected true or false, found " + JsonKindName(value));
            return false;
        }
        out = value.get<bool>();
        return true;
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>>
{
    static constexpr bool supported = true;
    static bool Read(const Json& value, T& out, ReadContext& context)
    {
        if (!value.is_number_integer())
        {
            context.Error("expected a whole number, found " + JsonKindName(value));
            return false;
        }
        // Unsigned and signed separately: 2^64 - 1 read as a long long would pass for -1.
        bool fits = value.is_number_unsigned() ? std::in_range<T>(value.get<uint64_t>())
                                               : std::in_range<T>(value.get<int64_t>());
        if (!fits)
        {
            context.Error("number out of range");
            return false;
        }
        out = value.get<T>();
        return true;
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>>
{
    static constexpr bool supported = true;
    static bool Read(const Json& value, T& out, ReadContext& context)
    {
        if (!value.is_number())
        {
            context.Error("expected a number, found " + JsonKindName(value));
            return false;
        }
        if constexpr (std::is_same_v<T, float>)
        {
            if (!FitsFloat(value))
            {
                context.Error("number out of range");
                return false;
            }
        }
        out = value.get<T>();
        return true;
    }
};

template <>
struct FieldCodec<std::string>
{
    static constexpr bool supported = true;
    static bool Read(const Json& value, std::string& out, ReadContext& context)
    {
        if (!value.is_string())
        {
            context.Error("expected a text, found " + JsonKindName(value));
            return false;
        }
        out = value.get<std::string>();
        return true;
    }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>>
{
    static constexpr bool supported = true;
    static bool Read(const Json& value, E& out, ReadContext& context)
    {
        int number = 0;
        if (!ReadEnumValue(std::type_index(typeid(E)), value, number, context))
            return false;
        out = static_cast<E>(number);
        return true;
    }
};

namespace detail {
bool ReadFloats(const Json& value, float* out, size_t minCount, size_t maxCount, ReadContext& context);
}

template <>
struct FieldCodec<Vector2>
{
    static constexpr bool supported = true;
    static bool Read(const Json& value, Vector2& out, ReadContext& context)
    {
        float v[2] = {0, 0};
        if (!detail::ReadFloats(value, v, 2, 2, context))
            return false;
        out = {v[0], v[1]};
        return true;
    }
};

template <>
struct FieldCodec<Vector3>
{
    static constexpr bool supported = true;
    static bool Read(const Json& value, Vector3& out, ReadContext& context)
    {
        float v[3] = {0, 0, 0};
        if (!detail::ReadFloats(value, v, 3, 3, context))
            return false;
        out = {v[0], v[1], v[2]};
        return true;
    }
};

template <>
struct FieldCodec<Quaternion>
{
    static constexpr bool supported = true;
    static bool Read(const Json& value, Quaternion& out, ReadContext& context);
};

template <>
struct FieldCodec<Color>
{
    static constexpr bool supported = true;
    static bool Read(const Json& value, Color& out, ReadContext& context);
};

template <>
struct FieldCodec<TemplateRef>
{
    static constexpr bool supported = true;
    static bool Read(const Json& value, TemplateRef& out, ReadContext& context);
};

template <>
struct FieldCodec<Handle<SceneObject>>
{
    static constexpr bool supported = true;
    static bool Read(const Json& value, Handle<SceneObject>& out, ReadContext& context);
};

// References to data assets, as handles or plain pointers (assets live for the whole run).
template <class A>
struct FieldCodec<Handle<A>, std::enable_if_t<std::is_base_of_v<Asset, A>>>
{
    static constexpr bool supported = true;
    static bool Read(const Json& value, Handle<A>& out, ReadContext& context)
    {
        A* asset = nullptr;
        if (!FieldCodec<A*>::Read(value, asset, context))
            return false;
        out = Handle<A>(asset);
        return true;
    }
};

template <class A>
struct FieldCodec<A*, std::enable_if_t<std::is_base_of_v<Asset, A>>>
{
    static constexpr bool supported = true;
    static bool Read(const Json& value, A*& out, ReadContext& context)
    {
        if (value.is_null())
        {
            out = nullptr;
            return true;
        }
        if (!value.is_string() || value.get<std::string>().rfind("asset:", 0) != 0)
        {
            context.Error("expected an asset reference \"asset:Path\", found " + JsonKindName(value));
            return false;
        }
        Asset* asset = context.ResolveAsset(value.get<std::string>().substr(6));
        if (!asset)
            return false;   // ResolveAsset reported why
        A* typed = dynamic_cast<A*>(asset);
        if (!typed)
        {
            context.Error("asset '" + value.get<std::string>() + "' is not of the field's type");
            return false;
        }
        out = typed;
        return true;
    }
};

// References to components (or to an interface that a component implements).
template <class C>
struct FieldCodec<Handle<C>, std::enable_if_t<std::is_class_v<C> && !std::is_base_of_v<Asset, C> &&
                                              !std::is_same_v<C, SceneObject>>>
{
    static constexpr bool supported = true;
    static bool Read(const Json& value, Handle<C>& out, ReadContext& context)
    {
        if (value.is_null())
        {
            out.Reset();
            return true;
        }
        if (!value.is_string() || value.get<std::string>().rfind('@', 0) != 0)
        {
            context.Error("expected a component reference \"@Path\" or \"@Path:Type\", found " + JsonKindName(value));
            return false;
        }
        std::string path;
        std::string typeName;
        if (!SplitComponentReference(value.get<std::string>(), path, typeName))
        {
            context.Error("malformed reference '" + value.get<std::string>() + "'");
            return false;
        }
        Handle<C>* field = &out;
        context.Defer([field, path, typeName](ReadContext& later) {
            SceneObject* object = later.ResolveObject(path);
            if (!object)
                return;
            Component* found = typeName.empty() ? FirstMatching(*object) : later.FindComponentByName(*object, typeName);
            C* typed = found ? dynamic_cast<C*>(found) : nullptr;
            if (!typed)
            {
                later.Error("object '" + path + "' has no component " +
                            (typeName.empty() ? std::string("of the field's type") : "'" + typeName + "' of the field's type"));
                return;
            }
            *field = Handle<C>(typed, found);
        });
        return true;
    }

private:
    static Component* FirstMatching(SceneObject& object)
    {
        for (const auto& component : object.Components())
            if (!component->IsDestroyed() && dynamic_cast<C*>(component.get()))
                return component.get();
        return nullptr;
    }
};

template <class X>
struct FieldCodec<std::vector<X>, std::enable_if_t<FieldCodec<X>::supported>>
{
    static constexpr bool supported = true;
    static bool Read(const Json& value, std::vector<X>& out, ReadContext& context)
    {
        if (!value.is_array())
        {
            context.Error("expected a list, found " + JsonKindName(value));
            return false;
        }
        // Sized first: deferred references keep pointers into the elements.
        out.clear();
        out.resize(value.size());
        bool ok = true;
        std::string field = context.field;
        for (size_t i = 0; i < value.size(); ++i)
        {
            context.field = field + "[" + std::to_string(i) + "]";
            ok = FieldCodec<X>::Read(value[i], out[i], context) && ok;
        }
        context.field = field;
        return ok;
    }
};

// Registered records (plain classes with a static Describe), read field by field.
template <class R>
struct FieldCodec<R, std::enable_if_t<std::is_class_v<R> && std::is_default_constructible_v<R> &&
                                      !std::is_base_of_v<Component, R> && !std::is_base_of_v<Asset, R> &&
                                      requires { &R::Describe; }>>
{
    static constexpr bool supported = true;
    static bool Read(const Json& value, R& out, ReadContext& context)
    {
        return ReadRecordFields(std::type_index(typeid(R)), &out, value, context);
    }
};

} // namespace engine
