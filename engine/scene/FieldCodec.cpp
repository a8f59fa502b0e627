/*
 * Turns JSON values into typed fields and collects the problems met on the way. The codecs check a
 * value's form, write the result and return true, or report through ReadContext::Error and return
 * false. Object references cannot be resolved while the file is still being built, so they are
 * queued with Defer and finished by RunDeferred. Until then the queued steps hold pointers to the
 * fields, which must not move or be destroyed.
 */
#include "engine/scene/FieldCodec.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>

#include "engine/core/SceneObject.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/DataPaths.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

ReadContext::ReadContext(LoadReport& report, TypeRegistry& registry, std::string file)
    : report(report), registry(registry), file(std::move(file))
{
}

// The problem is filed under the current objectPath and field, so whoever walks the data must keep
// both up to date. Nothing here resets failed; one error marks the whole read.
void ReadContext::Error(std::string message)
{
    failed = true;
    report.Add({file, objectPath, field, std::move(message)});
}

// The current place is stored with the step, so an error raised when it runs still names the field
// that asked for it.
void ReadContext::Defer(std::function<void(ReadContext&)> step)
{
    deferred.push_back({objectPath, field, std::move(step)});
}

void ReadContext::RunDeferred()
{
    // A step may defer more (a designer call's object argument is read while the call is
    // bound, itself a deferred step), so run until none are left.
    std::vector<DeferredStep> steps;
    while (!deferred.empty())
    {
        // The batch is moved out before it runs: a step that calls Defer appends to the now empty
        // deferred, not to the vector being looped over. Those additions form the next batch.
        steps.clear();
        steps.swap(deferred);
        for (DeferredStep& step : steps)
        {
            objectPath = step.objectPath;
            field = step.field;
            step.step(*this);
        }
    }
    objectPath.clear();
    field.clear();
}

SceneObject* ReadContext::ResolveObject(const std::string& path)
{
    if (!scope)
    {
        Error("object references are not allowed here ('@" + path + "')");
        return nullptr;
    }
    SceneObject* object = scope->FindObject(path);
    if (!object)
        Error("no object at '@" + path + "'");
    return object;
}

// A nested load has its own ReadContext, so its problems reach the shared report but do not set
// failed here. The Error below does that, and also covers a missing file, which Load passes over
// silently.
Asset* ReadContext::ResolveAsset(const std::string& path)
{
    Asset* asset = AssetDatabase::Global().Load(path, report);
    if (!asset)
        Error("the asset 'asset:" + path + "' could not be loaded");
    return asset;
}

// Null has two meanings: an unknown type name is reported here, while an object without such a
// component is not, so the caller has to report that.
Component* ReadContext::FindComponentByName(SceneObject& object, std::string_view typeName)
{
    const TypeEntry* entry = registry.Find(typeName);
    if (!entry || entry->kind != TypeKind::Component)
    {
        Error("unknown component type '" + std::string(typeName) + "'");
        return nullptr;
    }
    for (const auto& component : object.Components())
    {
        if (component->IsDestroyed())
            continue;
        // The named type or one derived from it.
        if (entry->isInstance && entry->isInstance(*component))
            return component.get();
    }
    return nullptr;
}

bool SplitComponentReference(const std::string& text, std::string& path, std::string& typeName)
{
    if (text.empty() || text[0] != '@')
        return false;
    // With "@Shop/Money:Qelvo.ResourceAdder" the colon is at 11, so the path is the 10 characters
    // "Shop/Money" and the rest is the type name. "@Door" leaves typeName empty and succeeds;
    // "@Door:" fails.
    size_t colon = text.find(':');
    path = text.substr(1, colon == std::string::npos ? std::string::npos : colon - 1);
    typeName = colon == std::string::npos ? std::string() : text.substr(colon + 1);
    return colon == std::string::npos || !typeName.empty();
}

std::string JsonKindName(const Json& value)
{
    switch (value.type())
    {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "a whole number";
    case Json::value_t::number_float: return "a number";
    case Json::value_t::string: return "a text";
    case Json::value_t::array: return "a list";
    case Json::value_t::object: return "an object";
    default: return "an unreadable value";
    }
}

// `out` needs room for maxCount numbers. Entries past the end of a shorter list keep the caller's
// defaults, and a failure midway leaves the earlier ones written, so callers read into a local
// array first.
bool detail::ReadFloats(const Json& value, float* out, size_t minCount, size_t maxCount, ReadContext& context)
{
    if (!value.is_array() || value.size() < minCount || value.size() > maxCount)
    {
        context.Error("expected a list of " + std::to_string(minCount) +
                      (maxCount != minCount ? " to " + std::to_string(maxCount) : std::string()) + " numbers, found " +
                      JsonKindName(value));
        return false;
    }
    for (size_t i = 0; i < value.size(); ++i)
    {
        if (!value[i].is_number())
        {
            context.Error("expected numbers in the list, found " + JsonKindName(value[i]));
            return false;
        }
        if (!FitsFloat(value[i]))
        {
            context.Error("number out of range");
            return false;
        }
        out[i] = value[i].get<float>();
    }
    return true;
}

bool FitsFloat(const Json& value)
{
    // Whole numbers need no test: the largest 64-bit one is about 1.8e19, far below the float
    // limit of about 3.4e38. A value such as 1e39 is refused.
    return !value.is_number_float() ||
           std::fabs(value.get<double>()) <= static_cast<double>(std::numeric_limits<float>::max());
}

bool FieldCodec<Quaternion>::Read(const Json& value, Quaternion& out, ReadContext& context)
{
    if (value.is_object())
    {
        // All four parts are required, and the result is normalized, so the data need not hold a
        // unit quaternion.
        for (const char* key : {"x", "y", "z", "w"})
            if (!value.contains(key) || !value[key].is_number() || !FitsFloat(value[key]))
            {
                context.Error("a rotation object needs numbers x, y, z and w");
                return false;
            }
        out = Quaternion(value["x"].get<float>(), value["y"].get<float>(), value["z"].get<float>(),
                         value["w"].get<float>())
                  .Normalized();
        return true;
    }
    float euler[3] = {0, 0, 0};
    if (!detail::ReadFloats(value, euler, 3, 3, context))
        return false;
    out = Quaternion::Euler(euler[0], euler[1], euler[2]);
    return true;
}

bool FieldCodec<Color>::Read(const Json& value, Color& out, ReadContext& context)
{
    if (value.is_string())
    {
        std::string text = value.get<std::string>();
        auto hex = [](char c) -> int {
            if (c >= '0' && c <= '9')
                return c - '0';
            if (c >= 'a' && c <= 'f')
                return c - 'a' + 10;
            if (c >= 'A' && c <= 'F')
                return c - 'A' + 10;
            return -1;
        };
        if (text.size() != 7 && text.size() != 9)
        {
            context.Error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
            return false;
        }
        // Alpha starts at 1 and stays so when the text has only six digits.
        float channels[4] = {0, 0, 0, 1};
        // One pass per digit pair: a 7-character text gives i = 0 to 2, a 9-character one also i =
        // 3 for alpha. "#FF8000" becomes 1, 128 / 255 (about 0.5) and 0.
        for (size_t i = 0; i * 2 + 1 < text.size(); ++i)
        {
            int high = hex(text[1 + i * 2]);
            int low = hex(text[2 + i * 2]);
            if (text[0] != '#' || high < 0 || low < 0)
            {
                context.Error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
                return false;
            }
            channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
        }
        out = {channels[0], channels[1], channels[2], channels[3]};
        return true;
    }
    // A list of three numbers leaves alpha at 1.
    float channels[4] = {0, 0, 0, 1};
    if (!detail::ReadFloats(value, channels, 3, 4, context))
        return false;
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

bool FieldCodec<TemplateRef>::Read(const Json& value, TemplateRef& out, ReadContext& context)
{
    if (value.is_null())
    {
        out = {};
        return true;
    }
    if (!value.is_string() || value.get<std::string>().rfind("template:", 0) != 0)
    {
        context.Error("expected a template reference \"template:Name\", found " + JsonKindName(value));
        return false;
    }
    std::string path = value.get<std::string>().substr(9);
    std::filesystem::path file = DataPaths::Root() / "templates" / (path + ".json");
    // Only the file's existence is checked; its content is not read here, so a broken template
    // does not show up at this point.
    if (path.empty() || !std::filesystem::exists(file))
    {
        context.Error("no template '" + path + "' (looked for " + file.string() + ")");
        return false;
    }
    out.path = path;
    return true;
}

bool FieldCodec<Handle<SceneObject>>::Read(const Json& value, Handle<SceneObject>& out, ReadContext& context)
{
    if (value.is_null())
    {
        out.Reset();
        return true;
    }
    // A colon would name a component, which this field cannot hold, so "@Door:Type" is refused.
    if (!value.is_string() || value.get<std::string>().rfind('@', 0) != 0 ||
        value.get<std::string>().find(':') != std::string::npos)
    {
        context.Error("expected an object reference \"@Path\", found " + JsonKindName(value));
        return false;
    }
    std::string path = value.get<std::string>().substr(1);
    Handle<SceneObject>* field = &out;
    // The step writes through the address of the caller's field. If the object is not found,
    // ResolveObject reports it and the field keeps its earlier value.
    context.Defer([field, path](ReadContext& later) {
        if (SceneObject* object = later.ResolveObject(path))
            *field = Handle<SceneObject>(object);
    });
    return true;
}

bool ReadEnumValue(std::type_index type, const Json& value, int& out, ReadContext& context)
{
    // A number is taken as it is, without checking that the enumeration has such a value; only the
    // int range is enforced. A fraction such as 2.5 falls through to the error at the end.
    if (value.is_number_integer())
    {
        std::optional<int> number = WholeIntOf(value);
        if (!number)
        {
            context.Error("number out of range");
            return false;
        }
        out = *number;
        return true;
    }
    // Null when the registry knows no names for this type; then only numbers are accepted.
    const auto* names = context.registry.FindEnumNames(type);
    if (value.is_string() && names)
    {
        for (const auto& [name, number] : *names)
            if (name == value.get<std::string>())
            {
                out = number;
                return true;
            }
        context.Error("'" + value.get<std::string>() + "' is not a value of " + ReadableTypeName(type));
        return false;
    }
    context.Error("expected a number" + std::string(names ? " or a value name" : "") + ", found " + JsonKindName(value));
    return false;
}

bool HasRecordType(std::type_index type)
{
    return TypeRegistry::Global().Find(type) != nullptr;
}

// Keys absent from the data leave their members untouched, so the record's own defaults stand.
bool ReadRecordFields(std::type_index type, void* self, const Json& value, ReadContext& context)
{
    const TypeEntry* entry = context.registry.Find(type);
    if (!entry)
    {
        context.Error("the record type " + ReadableTypeName(type) + " is not registered");
        return false;
    }
    if (!value.is_object())
    {
        context.Error("expected an object for " + entry->name + ", found " + JsonKindName(value));
        return false;
    }
    bool ok = true;
    std::string field = context.field;
    for (const auto& [key, item] : value.items())
    {
        // Nested names build up a path for the error messages: key "Amount" inside field "Price"
        // is reported as "Price.Amount".
        context.field = field.empty() ? key : field + "." + key;
        // ReadField stands before `&& ok` so that it still runs after an earlier key has failed.
        ok = entry->ReadField(self, key, item, context) && ok;
    }
    // The caller's field name is put back, so that its later errors do not carry the last key read
    // here.
    context.field = field;
    return ok;
}

} // namespace engine
