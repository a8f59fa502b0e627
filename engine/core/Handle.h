#pragma once
// Weak references that go empty when their target is destroyed.
//
// Design note: I give every trackable thing (scene object, component, data asset) a small
// shared "anchor" that it clears in its destructor, and handles hold the anchor. I rejected a
// slot table per scene because objects move between scenes (kept alive across loads) and
// components and assets need the same guarantee; an anchor works the same for all three.
// Everything runs on the main thread, so the count is a plain integer.

#include <cstdint>
#include <type_traits>

#include "engine/core/Assert.h"

namespace engine {

namespace detail {

struct Anchor
{
    bool alive = true;
    uint32_t refs = 1;   // the target holds one reference while it lives
};

inline void Retain(Anchor* anchor)
{
    if (anchor)
        ++anchor->refs;
}

inline void Release(Anchor* anchor)
{
    if (anchor && --anchor->refs == 0)
        delete anchor;
}

} // namespace detail

// Base of everything a handle can point at.
class Trackable
{
public:
    Trackable() = default;
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;
    virtual ~Trackable();

    detail::Anchor* GetAnchor() const;

protected:
    // Lets a derived class end its handles before its own destructor runs its members down.
    void ReleaseHandles();

private:
    mutable detail::Anchor* anchor = nullptr;
};

// Refers to a T that something else owns. Copy it freely; it never dangles.
// T may be an interface the target implements.
template <class T>
class Handle
{
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    template <class U>
        requires std::is_convertible_v<U*, T*> && std::is_base_of_v<Trackable, U>
    Handle(U* target)
    {
        if (target)
        {
            anchor = target->GetAnchor();
            pointer = target;
            detail::Retain(anchor);
        }
    }
    // For targets reached through an interface: the anchor comes from the owning trackable.
    Handle(T* target, const Trackable* owner)
    {
        if (target && owner)
        {
            anchor = owner->GetAnchor();
            pointer = target;
            detail::Retain(anchor);
        }
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Handle(const Handle<U>& other) : anchor(other.anchor), pointer(other.pointer)
    {
        detail::Retain(anchor);
    }
    Handle(const Handle& other) : anchor(other.anchor), pointer(other.pointer) { detail::Retain(anchor); }
    Handle(Handle&& other) noexcept : anchor(other.anchor), pointer(other.pointer)
    {
        other.anchor = nullptr;
        other.pointer = nullptr;
    }
    Handle& operator=(Handle other) noexcept
    {
        std::swap(anchor, other.anchor);
        std::swap(pointer, other.pointer);
        return *this;
    }
    ~Handle() { detail::Release(anchor); }

    // The target, or null once it was destroyed. Use within one call; don't store the pointer.
    T* Get() const { return anchor && anchor->alive ? pointer : nullptr; }
    T* operator->() const { return Get(); }
    // The target; the handle must not be empty (a null reference is undefined behaviour).
    T& operator*() const
    {
        CORE_ASSERT(Get() != nullptr, "dereferencing an empty handle");
        return *Get();
    }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsEmpty() const { return Get() == nullptr; }
    void Reset() { *this = Handle(); }

    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Handle& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Handle& a, const T* b) { return a.Get() == b; }

private:
    template <class U>
    friend class Handle;

    detail::Anchor* anchor = nullptr;
    T* pointer = nullptr;
};

} // namespace engine
