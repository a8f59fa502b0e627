#pragma once
// Base of every behaviour attached to a scene object, with the hooks the engine calls.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider;
class Component;
class Engine;
class SceneObject;
class Transform;

namespace detail {
class HookList;
bool RunsBefore(const Component& a, const Component& b);

// The engine's per-hook lists, indexing Component::hookSlot.
enum HookListIndex : int
{
    UpdateList,
    FixedList,
    LateList,
    HookListCount
};

// A component's place in one hook list: its index in the list, or one of these.
inline constexpr int NotInHookList = -1;
inline constexpr int WaitingForHookList = -2;   // added during a walk; in the list's pending queue
} // namespace detail

// Which hooks a component type overrides, so the engine only calls those.
enum HookBits : uint32_t
{
    HookTick = 1u << 0,
    HookFixedTick = 1u << 1,
    HookLateTick = 1u << 2,
};

struct ComponentTypeInfo
{
    std::string name;         // data name ("Qelvo.Timer"); empty until the registry names it
    uint32_t hooks = 0;
    int executionOrder = 0;   // lower runs first, for the first-frame step and the per-frame hooks
};

enum class TimeKind { Scaled, Unscaled };

class Component : public Trackable
{
public:
    Component() = default;
    ~Component() override;

    SceneObject& GetObject() const { return *object; }
    Transform& GetTransform() const;
    Engine& GetEngine() const;
    const ComponentTypeInfo& TypeInfo() const { return *typeInfo; }

    // Enabling -----------------------------------------------------------------------------
    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    bool IsEnabledInTree() const { return enableCalled; }
    bool IsDestroyed() const { return destroyed; }

    // Lifecycle hooks --------------------------------------------------------------------------
    // Declare overrides public: the engine looks them up to decide what to call.
    virtual void OnCreate() {}        // once, when its object is first active in the hierarchy
    virtual void OnEnabled() {}        // each time it becomes active and enabled
    virtual void OnStart() {}         // once, before its first frame
    virtual void OnTick() {}        // every frame
    virtual void OnFixedTick() {}   // every physics step
    virtual void OnLateTick() {}    // every frame, after routines, delayed calls and tweens
    virtual void OnDisabled() {}       // each time it stops being active and enabled
    virtual void OnTeardown() {}       // once, at teardown, only if OnCreate ran
    virtual void OnTriggerEntered(Collider& /*other*/) {}
    virtual void OnTriggerExited(Collider& /*other*/) {}
    virtual void OnAppPaused(bool /*paused*/) {}
    virtual void OnAppFocused(bool /*focused*/) {}
    virtual void OnAppQuitting() {}

    // Timed routines -------------------------------------------------------------------------------
    // Runs the first step at once. Returns 0 when the routine ended within that step.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Delayed calls by name -------------------------------------------------------------------------
    // Calls `call` once `delay` seconds later (never in this frame). Several may be pending,
    // under one name or many; they keep running while the object is inactive and end with
    // the component.
    void Invoke(std::string name, std::function<void()> call, float delay, TimeKind kind = TimeKind::Scaled);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

private:
    friend class Engine;
    friend class SceneObject;
    friend class detail::HookList;
    friend bool detail::RunsBefore(const Component& a, const Component& b);

    SceneObject* object = nullptr;
    const ComponentTypeInfo* typeInfo = nullptr;
    uint64_t sequence = 0;      // creation order, breaks ties of execution order
    int hookSlot[detail::HookListCount] = {detail::NotInHookList, detail::NotInHookList, detail::NotInHookList};
    int routineCount = 0;
    int invokeCount = 0;
    bool enabled = true;
    bool created = false;       // OnCreate ran
    bool enableCalled = false;  // OnEnabled ran and OnDisabled has not yet
    bool started = false;
    bool startQueued = false;
    bool destroyed = false;     // torn down (or queued for it)
};

namespace detail {

template <class T>
constexpr uint32_t HookMaskOf()
{
    uint32_t mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::OnTick), void (Component::*)()>)
        mask |= HookTick;
    if constexpr (!std::is_same_v<decltype(&T::OnFixedTick), void (Component::*)()>)
        mask |= HookFixedTick;
    if constexpr (!std::is_same_v<decltype(&T::OnLateTick), void (Component::*)()>)
        mask |= HookLateTick;
    return mask;
}

template <class T>
constexpr int ExecutionOrderOf()
{
    if constexpr (requires { T::executionOrder; })
        return T::executionOrder;
    else
        return 0;
}

} // namespace detail

// One description per component type; the registry fills in the data name.
template <class T>
ComponentTypeInfo& TypeInfoOf()
{
    static_assert(std::is_base_of_v<Component, T>);
    static ComponentTypeInfo info{std::string(), detail::HookMaskOf<T>(), detail::ExecutionOrderOf<T>()};
    return info;
}

} // namespace engine
