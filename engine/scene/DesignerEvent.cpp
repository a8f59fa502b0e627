#include "engine/scene/DesignerEvent.h"

#include <optional>

#include "engine/core/SceneObject.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

namespace {

// Binds one call on a trackable target of a known type entry.
bool BindOperation(const TypeEntry& entry, Trackable& target, const std::string& call, const Json* argument,
                   ReadContext& context, std::function<void()>& bound)
{
    const OperationDesc* operation = entry.FindOperation(call);
    if (!operation)
    {
        context.Error(entry.name + " has no operation '" + call + "' that designer events may call");
        return false;
    }
    return operation->bind(target, argument, context, bound);
}

bool BindOnObject(SceneObject& object, const std::string& call, const Json* argument, ReadContext& context,
                  std::function<void()>& bound)
{
    if (call == "SetActive")
    {
        if (!argument || !argument->is_boolean())
        {
            context.Error("SetActive needs \"arg\": true or false");
            return false;
        }
        Handle<SceneObject> handle(&object);
        bool value = argument->get<bool>();
        bound = [handle, value] {
            if (SceneObject* alive = handle.Get())
                alive->SetActive(value);
        };
        return true;
    }
    // Otherwise the first component on the object that has the operation.
    for (const auto& component : object.Components())
    {
        const TypeEntry* entry = context.registry.FindFor(*component);
        if (entry && entry->FindOperation(call))
            return BindOperation(*entry, *component, call, argument, context, bound);
    }
    context.Error("no component on '" + object.Path() + "' has an operation '" + call + "'");
    return false;
}

} // namespace

bool FieldCodec<DesignerEvent>::Read(const Json& value, DesignerEvent& out, ReadContext& context)
{
    if (!value.is_array())
    {
        context.Error("expected a list of calls, found " + JsonKindName(value));
        return false;
    }
    out.calls.clear();
    // Each call keeps its slot so the wiring order holds even though targets resolve later.
    out.calls.resize(value.size());
    bool ok = true;
    for (size_t i = 0; i < value.size(); ++i)
    {
        const Json& item = value[i];
        if (!item.is_object() || !item.contains("target") || !item["target"].is_string() || !item.contains("call") ||
            !item["call"].is_string())
        {
            context.Error("call " + std::to_string(i) + " needs a \"target\" and a \"call\" text");
            ok = false;
            continue;
        }
        for (const auto& [key, unused] : item.items())
            if (key != "target" && key != "call" && key != "arg")
            {
                context.Error("call " + std::to_string(i) + " has an unknown key '" + key + "'");
                ok = false;
            }
        std::string target = item["target"].get<std::string>();
        std::string call = item["call"].get<std::string>();
        std::optional<Json> argument;
        if (item.contains("arg"))
            argument = item["arg"];
        std::function<void()>* slot = &out.calls[i];

        if (target.rfind("asset:", 0) == 0)
        {
            Asset* asset = context.ResolveAsset(target.substr(6));
            if (!asset)
            {
                ok = false;
                continue;
            }
            const TypeEntry* entry = context.registry.Find(asset->TypeName());
            if (!entry)
            {
                context.Error("the asset type of '" + target + "' is not registered");
                ok = false;
                continue;
            }
            ok = BindOperation(*entry, *asset, call, argument ? &*argument : nullptr, context, *slot) && ok;
            continue;
        }

        std::string path;
        std::string typeName;
        if (!SplitComponentReference(target, path, typeName))
        {
            context.Error("malformed call target '" + target + "'");
            ok = false;
            continue;
        }
        context.Defer([slot, path, typeName, call, argument](ReadContext& later) {
            SceneObject* object = later.ResolveObject(path);
            if (!object)
                return;
            const Json* arg = argument ? &*argument : nullptr;
            if (typeName.empty())
            {
                BindOnObject(*object, call, arg, later, *slot);
                return;
            }
            Component* component = later.FindComponentByName(*object, typeName);
            if (!component)
            {
                later.Error("object '" + path + "' has no component '" + typeName + "'");
                return;
            }
            BindOperation(*later.registry.Find(typeName), *component, call, arg, later, *slot);
        });
    }
    // Slots of calls that failed stay empty; the whole file fails in that case anyway.
    return ok;
}

} // namespace engine
