#pragma once
// The debug panel's model: one options container that the game registers, whose read-only
// properties show as fields and whose parameterless methods show as buttons, grouped by
// category and ordered by a sort value. The window draws it as an overlay; headless runs and
// tests list, read and press the very same entries.
//
//   panel.SetOptions(std::make_unique<CheatOptions>())
//       .Field("Version", &CheatOptions::Version, {"About", 0})
//       .Button("ResetSave", &CheatOptions::ResetSave, {"About", 1})
//       .Button("AddCoins", &CheatOptions::AddCoins);      // default category, default order
//
// Shown order:
// - categories in the order their first entry was registered; the default category last;
// - inside a category, entries with a sort value first, lowest first, ties in registration
//   order; then the entries without one, in registration order.
// Labels are the member names as registered; the panel adds no display names of its own.
//
// Design note: I keep the options object in the panel (type-erased, owned) and describe each
// member by a small function, as the type registry does for designer fields. I rejected letting
// the window call the options object directly: the window would then have to know the game's
// types, and tests could not drive the same path headless.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"

namespace engine {

// Where an entry goes: its category and its place in it. An entry registered without one goes
// to the default category, in the default order.
struct DebugPlacement
{
    std::string category;
    int sortValue = 0;
};

enum class DebugEntryKind { Field, Button };

// A field's value as read: a bool, a whole number, a number or a text.
using DebugValue = std::variant<bool, int, float, std::string>;

// The value as the panel shows it: "True"/"False", "5", "2.5" (shortest form), the text itself.
std::string DebugValueText(const DebugValue& value);

struct DebugEntry
{
    std::string label;                   // the member's name
    DebugEntryKind kind = DebugEntryKind::Button;
    std::string category;                // DebugPanel::DefaultCategory when registered without one
    std::optional<int> sortValue;        // none: the default order
    std::function<DebugValue()> read;    // fields only: computed on every read
    std::function<void()> press;         // buttons only
};

// One category as shown: its name and its entries in order. The pointers are valid until the
// options are replaced or cleared.
struct DebugCategory
{
    std::string name;
    std::vector<const DebugEntry*> entries;
};

class DebugPanel;

// Returned by DebugPanel::SetOptions: adds the container's members as entries.
template <class T>
class DebugOptionsBuilder
{
public:
    DebugOptionsBuilder(DebugPanel& panel, T& options) : panel(&panel), options(&options) {}

    // A read-only property, shown as a field. R is a bool, a whole number, a floating-point
    // number or something a std::string is made from.
    template <class R>
    DebugOptionsBuilder& Field(std::string name, R (T::*getter)() const)
    {
        return AddField(std::move(name), getter, std::nullopt);
    }
    template <class R>
    DebugOptionsBuilder& Field(std::string name, R (T::*getter)() const, DebugPlacement placement)
    {
        return AddField(std::move(name), getter, std::move(placement));
    }

    // A parameterless method, shown as a button.
    DebugOptionsBuilder& Button(std::string name, void (T::*method)())
    {
        return AddButton(std::move(name), method, std::nullopt);
    }
    DebugOptionsBuilder& Button(std::string name, void (T::*method)(), DebugPlacement placement)
    {
        return AddButton(std::move(name), method, std::move(placement));
    }

private:
    template <class R>
    DebugOptionsBuilder& AddField(std::string name, R (T::*getter)() const, std::optional<DebugPlacement> placement);
    DebugOptionsBuilder& AddButton(std::string name, void (T::*method)(), std::optional<DebugPlacement> placement);

    DebugPanel* panel;
    T* options;
};

// An engine service: engine.AddService<DebugPanel>(engine), after the SceneManager.
class DebugPanel final : public EngineService
{
public:
    static constexpr const char* DefaultCategory = "Default";

    // Builds the game's options on a panel; see SetOptionsMaker.
    using OptionsMaker = std::function<void(DebugPanel& panel)>;

    // Needs the engine's SceneManager (std::logic_error without one).
    explicit DebugPanel(Engine& engine);
    ~DebugPanel() override;
    DebugPanel(const DebugPanel&) = delete;
    DebugPanel& operator=(const DebugPanel&) = delete;

    // The panel of the current engine, or null when it runs without one.
    static DebugPanel* Find();

    // Process-wide, set once at start-up (the game's registration): every panel calls it once,
    // when its engine has loaded its first scene. A maker that throws is logged; the panel
    // then stays empty.
    static void SetOptionsMaker(OptionsMaker maker);

    Engine& GetEngine() const { return *engine; }

    // Registering ---------------------------------------------------------------------------------
    // Makes `options` the panel's one container, replacing an earlier one and its entries; the
    // panel owns it from now on. Not from inside a press or a read of the panel.
    template <class T>
    DebugOptionsBuilder<T> SetOptions(std::unique_ptr<T> options)
    {
        T& kept = *options;
        Replace(std::shared_ptr<void>(std::move(options)));
        return DebugOptionsBuilder<T>(*this, kept);
    }
    void ClearOptions();
    bool HasOptions() const { return options != nullptr; }
    // Changes whenever the options are replaced or cleared, so a drawer can drop what it cached.
    uint64_t Generation() const { return generation; }

    // Reading -----------------------------------------------------------------------------------
    std::vector<DebugCategory> Categories() const;
    // Every entry, in shown order.
    std::vector<const DebugEntry*> Entries() const;
    const DebugEntry* FindEntry(std::string_view label) const;
    // The field's value now; none when there is no such field or its read failed (logged).
    std::optional<DebugValue> ReadField(std::string_view label) const;
    std::optional<DebugValue> Read(const DebugEntry& entry) const;
    // Runs the button; false when there is no such button. A button that throws is logged,
    // naming it, and the panel carries on.
    bool Press(std::string_view label);
    bool Press(const DebugEntry& entry);

    void OnShutdown() override;

private:
    template <class>
    friend class DebugOptionsBuilder;

    void Replace(std::shared_ptr<void> made);
    void Add(DebugEntry entry, std::optional<DebugPlacement> placement);
    void OnSceneLoaded();

    Engine* engine;
    std::shared_ptr<void> options;   // the container; null until registered
    std::vector<DebugEntry> entries;   // registration order
    uint64_t generation = 0;
    mutable int busy = 0;            // presses and reads running now
    bool madeOptions = false;        // the maker ran for this engine
    Subscription sceneLoaded;
};

// Template definitions -------------------------------------------------------------------------------

namespace detail {

template <class R>
DebugValue ToDebugValue(R&& value)
{
    using V = std::decay_t<R>;
    if constexpr (std::is_same_v<V, bool>)
        return DebugValue(value);
    else if constexpr (std::is_integral_v<V> || std::is_enum_v<V>)
        return DebugValue(static_cast<int>(value));
    else if constexpr (std::is_floating_point_v<V>)
        return DebugValue(static_cast<float>(value));
    else
    {
        static_assert(std::is_constructible_v<std::string, R>, "a debug field shows a bool, a number or a text");
        return DebugValue(std::string(std::forward<R>(value)));
    }
}

} // namespace detail

template <class T>
template <class R>
DebugOptionsBuilder<T>& DebugOptionsBuilder<T>::AddField(std::string name, R (T::*getter)() const,
                                                         std::optional<DebugPlacement> placement)
{
    DebugEntry entry;
    entry.label = std::move(name);
    entry.kind = DebugEntryKind::Field;
    entry.read = [target = options, getter]() { return detail::ToDebugValue((target->*getter)()); };
    panel->Add(std::move(entry), std::move(placement));
    return *this;
}

template <class T>
DebugOptionsBuilder<T>& DebugOptionsBuilder<T>::AddButton(std::string name, void (T::*method)(),
                                                          std::optional<DebugPlacement> placement)
{
    DebugEntry entry;
    entry.label = std::move(name);
    entry.kind = DebugEntryKind::Button;
    entry.press = [target = options, method]() { (target->*method)(); };
    panel->Add(std::move(entry), std::move(placement));
    return *this;
}

} // namespace engine
