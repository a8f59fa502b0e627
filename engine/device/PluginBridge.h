#pragma once
// The bridge to the phone's native plugin: classes found by their full name, a static object
// of a class ("Instance"), and methods of that object called by name with integer arguments,
// answering a bool, an int, a float or nothing.
//
// On this desktop build the plugin's classes are stand-ins (DeviceStandIns.h) installed in
// the global bridge at its first use, so they are always present. Code that finds no class
// (FindClass gives null) must carry on without the plugin; the device services of the game
// then report no support or fall back to the desktop answers.

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// What a plugin method answered: nothing (monostate), a bool, an int or a float.
using PluginValue = std::variant<std::monostate, bool, int, float>;

class PluginObject
{
public:
    virtual ~PluginObject() = default;
    // Calls `method`; nullopt when the object has no such method (or not with these arguments).
    virtual std::optional<PluginValue> Invoke(std::string_view method, std::span<const int> args) = 0;

    // Typed calls. A missing method or an answer of another type is logged as an error and
    // answered with false / 0.
    void Call(std::string_view method, std::initializer_list<int> args = {});
    bool CallBool(std::string_view method, std::initializer_list<int> args = {});
    int CallInt(std::string_view method, std::initializer_list<int> args = {});
    float CallFloat(std::string_view method, std::initializer_list<int> args = {});
};

class PluginClass
{
public:
    virtual ~PluginClass() = default;
    // A static object of the class ("Instance"); null when it has none of that name.
    virtual PluginObject* GetStatic(std::string_view name) = 0;
};

class PluginBridge
{
public:
    PluginBridge() = default;
    PluginBridge(const PluginBridge&) = delete;
    PluginBridge& operator=(const PluginBridge&) = delete;

    // The program's bridge, with the desktop stand-ins installed.
    static PluginBridge& Global();

    // The class of that full name ("com.ombrix.ombrixnative.HapticActivity"), or null.
    PluginClass* FindClass(std::string_view name) const;
    // Adds (or replaces) a class. Replaced and unregistered classes stay alive, so objects
    // taken from them earlier never dangle; they are only no longer found.
    void Register(std::string name, std::unique_ptr<PluginClass> pluginClass);
    bool Unregister(std::string_view name);
    // Changes whenever a class is registered or unregistered.
    uint64_t Generation() const { return generation; }

    // The static "Instance" of the class named `className`, looked up again only when the
    // classes changed since `generation`; `pluginClass`/`instance`/`generation` are the caller's
    // cache. Null when either is missing, logged once per change as
    // "<user>: plugin class <className> not found; <consequence>".
    PluginObject* LookUpInstance(std::string_view className, PluginClass*& pluginClass, PluginObject*& instance,
                                 uint64_t& cachedGeneration, std::string_view user,
                                 std::string_view consequence) const;

private:
    std::map<std::string, PluginClass*, std::less<>> classes;
    std::vector<std::unique_ptr<PluginClass>> owned;
    uint64_t generation = 1;
};

} // namespace engine
