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
    if (call == "SetSelfActive")
    {
        if (!argument || !argument->is_boolean())
        {
            context.Error("SetSelfActive needs \"arg\": true or false");
            return false;
        }
        Handle<SceneObject> handle(&object);
        bool value = argument->get<bool>();
        bound = [handle, value] {
            if (SceneObject* alive = handle.Get())
                alive->SetSelfActive(value);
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

// One entry of the list: {"target": ..., "call": ..., "arg": ...}.
struct CallDescription
{
    std::string target;
    std::string call;
    std::optional<Json> argument;   // empty: the operation takes none

    const Json* Argument() const { return argument ? &*argument : nullptr; }
};

// The entry's parts, or empty (reported) when it has no target or no call text. Unknown keys
// are reported and clear `ok`, but the call is still bound, so its own errors show as well.
std::optional<CallDescription> ReadCall(const Json& item, size_t index, ReadContext& context, bool& ok)
{
    if (!item.is_object() || !item.contains("target") || !item["target"].is_string() || !item.contains("call") ||
        !item["call"].is_string())
    {
        context.Error("call " + std::to_string(index) + " needs a \"target\" and a \"call\" text");
        return std::nullopt;
    }
    for (const auto& [key, unused] : item.items())
        if (key != "target" && key != "call" && key != "arg")
        {
            context.Error("call " + std::to_string(index) + " has an unknown key '" + key + "'");
            ok = false;
        }
    CallDescription call{item["target"].get<std::string>(), item["call"].get<std::string>(), std::nullopt};
    if (item.contains("arg"))
        call.argument = item["arg"];
    return call;
}

// A call on a data asset ("asset:Path"): assets are loaded already, so it is bound at once.
bool BindAssetCall(const CallDescription& call, ReadContext& context, std::function<void()>& slot)
{
    Asset* asset = context.ResolveAsset(call.target.substr(6));
    if (!asset)
        return false;
    const TypeEntry* entry = context.registry.Find(asset->TypeName());
    if (!entry)
    {
        context.Error("the asset type of '" + call.target + "' is not registered");
        return false;
    }
    return BindOperation(*entry, *asset, call.call, call.Argument(), context, slot);
}

// Binds a call on an object or one of its components, once every object of the file exists.
void BindObjectCall(const CallDescription& call, const std::string& path, const std::string& typeName,
                    ReadContext& context, std::function<void()>& slot)
{
    SceneObject* object = context.ResolveObject(path);
    if (!object)
        return;
    if (typeName.empty())
    {
        BindOnObject(*object, call.call, call.Argument(), context, slot);
        return;
    }
    Component* component = context.FindComponentByName(*object, typeName);
    if (!component)
    {
        context.Error("object '" + path + "' has no component '" + typeName + "'");
        return;
    }
    BindOperation(*context.registry.Find(typeName), *component, call.call, call.Argument(), context, slot);
}

// A call on "@Path" or "@Path:Type": the target may be built later in the file, so binding waits.
bool DeferObjectCall(const CallDescription& call, ReadContext& context, std::function<void()>& slot)
{
    std::string path;
    std::string typeName;
    if (!SplitComponentReference(call.target, path, typeName))
    {
        context.Error("malformed call target '" + call.target + "'");
        return false;
    }
    std::function<void()>* bound = &slot;
    context.Defer([call, path, typeName, bound](ReadContext& later) {
        BindObjectCall(call, path, typeName, later, *bound);
    });
    return true;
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
        std::optional<CallDescription> call = ReadCall(value[i], i, context, ok);
        if (!call)
        {
            ok = false;
            continue;
        }
        bool onAsset = call->target.rfind("asset:", 0) == 0;
        std::function<void()>& slot = out.calls[i];
        bool bound = onAsset ? BindAssetCall(*call, context, slot) : DeferObjectCall(*call, context, slot);
        ok = bound && ok;
    }
    // Slots of calls that failed stay empty; the whole file fails in that case anyway.
    return ok;
}

} // namespace engine
