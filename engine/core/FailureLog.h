#pragma once
// The log lines for game code that threw: a hook, a routine, a delayed call or an event
// listener. The frame goes on after each; the line names who failed, so one line is enough
// to find the culprit.

#include <string_view>

namespace engine {

class Component;
class Trackable;

// "Exception in <type> on '<object path>': <what>". `component` is null when the hook tore
// its own component down before it threw (unloading its scene, say).
void LogHookFailure(const Component* component, std::string_view what);

// A listener of an Event threw. `owner` is what the subscription is bound to (null for an
// unbound one); a component or scene object is named with its object path.
void LogListenerFailure(const Trackable* owner, bool bound, std::string_view what);

} // namespace engine
