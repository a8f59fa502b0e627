/*
 * Finds plugin classes by name and turns untyped method answers into typed ones. Register and
 * Unregister change the name map and raise a generation number; LookUpInstance compares it with
 * the caller's cached one and searches again only after a change. The typed calls go through
 * Invoke and turn a failure into a logged error and a zero value.
 */
#include "engine/device/PluginBridge.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/device/DeviceStandIns.h"

namespace engine {

namespace {

template <class T>
T Typed(PluginObject& object, std::string_view method, std::initializer_list<int> args, const char* typeName)
{
    std::vector<int> list(args);
    std::optional<PluginValue> answer = object.Invoke(method, list);
    if (!answer)
    {
        Log::Error("Plugin call '" + std::string(method) + "' failed: no such method");
        return T{};
    }
    // Nothing is converted: an int answer of 1080 read through CallFloat logs an error and gives
    // 0.
    if (const T* value = std::get_if<T>(&*answer))
        return *value;
    Log::Error("Plugin call '" + std::string(method) + "' did not answer a " + typeName);
    return T{};
}

} // namespace

void PluginObject::Call(std::string_view method, std::initializer_list<int> args)
{
    std::vector<int> list(args);
    // Any answer is accepted and dropped here; only a missing method is an error.
    if (!Invoke(method, list))
        Log::Error("Plugin call '" + std::string(method) + "' failed: no such method");
}

bool PluginObject::CallBool(std::string_view method, std::initializer_list<int> args)
{
    return Typed<bool>(*this, method, args, "bool");
}

int PluginObject::CallInt(std::string_view method, std::initializer_list<int> args)
{
    return Typed<int>(*this, method, args, "int");
}

float PluginObject::CallFloat(std::string_view method, std::initializer_list<int> args)
{
    return Typed<float>(*this, method, args, "float");
}

PluginBridge& PluginBridge::Global()
{
    static PluginBridge* bridge = [] {
        auto* made = new PluginBridge();   // lives as long as the program; cached objects stay valid
        // Installs into the new object directly, since calling Global() here would re-enter the
        // initialisation of its own static.
        InstallDeviceStandIns(*made);
        return made;
    }();
    return *bridge;
}

PluginClass* PluginBridge::FindClass(std::string_view name) const
{
    auto it = classes.find(name);
    return it == classes.end() ? nullptr : it->second;
}

void PluginBridge::Register(std::string name, std::unique_ptr<PluginClass> pluginClass)
{
    // A null class changes nothing: an existing entry of that name stays and the generation does
    // not move.
    if (!pluginClass)
        return;
    classes[std::move(name)] = pluginClass.get();
    owned.push_back(std::move(pluginClass));
    ++generation;
}

bool PluginBridge::Unregister(std::string_view name)
{
    auto it = classes.find(name);
    if (it == classes.end())
        return false;
    classes.erase(it);
    ++generation;
    return true;
}

PluginObject* PluginBridge::LookUpInstance(std::string_view className, PluginClass*& pluginClass, PluginObject*& instance,
                                           uint64_t& cachedGeneration, std::string_view user,
                                           std::string_view consequence) const
{
    if (cachedGeneration != generation)
    {
        // Stored before the lookup, so a failed lookup is cached too and does not warn again on
        // the next call.
        cachedGeneration = generation;
        pluginClass = FindClass(className);
        instance = pluginClass ? pluginClass->GetStatic("Instance") : nullptr;
        if (!instance)
            Log::Warning(std::string(user) + ": plugin class " + std::string(className) + " not found; " +
                         std::string(consequence));
    }
    return instance;
}

} // namespace engine
