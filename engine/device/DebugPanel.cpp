/*
 * Turns registered members of one options object into entries that can be listed, read and
 * pressed. The first scene load runs the process-wide maker, which registers the object and its
 * entries through the builder. Replace is the single way to swap the container: it drops entries
 * and object together and raises the generation. Reads and presses call the entries' functions,
 * count themselves as busy meanwhile, and log standard exceptions instead of passing them on.
 */
#include "engine/device/DebugPanel.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <stdexcept>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"

namespace engine {

namespace {

DebugPanel::OptionsMaker& Maker()
{
    // Created on first use, so a maker can be set during static initialization whatever the order
    // of the source files.
    static DebugPanel::OptionsMaker maker;
    return maker;
}

std::string FloatText(float value)
{
    char text[32];
    // Without a precision, to_chars writes the shortest text that reads back as the same float,
    // whatever the locale: 2.5 gives "2.5".
    auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc() ? std::string(text, end) : std::string("?");
}

// Counts a press or read while it runs, so a replacement of the options under it is caught.
class BusyScope
{
public:
    // The count falls in the destructor, so it is restored on a return and on an exception alike.
    // Being a count, it also allows a press that reads a field.
    explicit BusyScope(int& busy) : busy(busy) { ++busy; }
    ~BusyScope() { --busy; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    int& busy;
};

} // namespace

std::string DebugValueText(const DebugValue& value)
{
    if (const bool* flag = std::get_if<bool>(&value))
        return *flag ? "True" : "False";
    if (const int* number = std::get_if<int>(&value))
        return std::to_string(*number);
    if (const float* number = std::get_if<float>(&value))
        return FloatText(*number);
    return std::get<std::string>(value);
}

// DebugPanel -----------------------------------------------------------------------------------------

DebugPanel::DebugPanel(Engine& engine) : engine(&engine)
{
    SceneManager* scenes = engine.GetService<SceneManager>();
    // The panel learns of the first scene only through this service, so it cannot be built before
    // it.
    if (!scenes)
        throw std::logic_error("DebugPanel needs the engine's SceneManager; add it first");
    sceneLoaded = scenes->SceneLoaded.Subscribe([this](Scene&, LoadMode) { OnSceneLoaded(); });
}

DebugPanel::~DebugPanel() = default;

DebugPanel* DebugPanel::Find()
{
    Engine* current = Engine::Current();
    return current ? current->GetService<DebugPanel>() : nullptr;
}

void DebugPanel::SetOptionsMaker(OptionsMaker maker)
{
    Maker() = std::move(maker);
}

void DebugPanel::OnSceneLoaded()
{
    if (madeOptions)
        return;
    // Set before the maker runs, so a scene loaded from inside it does not start it again. It
    // stays set when there is no maker or the maker fails: a maker set later is not run for this
    // panel.
    madeOptions = true;
    sceneLoaded.Reset();
    const OptionsMaker& maker = Maker();
    if (!maker)
        return;
    try
    {
        maker(*this);
    }
    catch (const std::exception& failure)
    {
        // The maker may have registered some entries before it threw; this drops them along with
        // the container.
        ClearOptions();
        Log::Error(std::string("Debug panel: the options could not be made: ") + failure.what());
    }
}

void DebugPanel::OnShutdown()
{
    // The options may reach into the engine's services, so they go while those still exist.
    ClearOptions();
}

// Registering ----------------------------------------------------------------------------------------

void DebugPanel::Replace(std::shared_ptr<void> made)
{
    // A replacement now would destroy the function being run and the object it works on.
    CORE_ASSERT(busy == 0, "DebugPanel: the options were replaced from inside a press or a read");
    // The entries hold plain pointers into the container, so they go before the assignment
    // releases it.
    entries.clear();
    options = std::move(made);
    // Rises even when an empty panel is cleared.
    ++generation;
}

void DebugPanel::ClearOptions()
{
    Replace(nullptr);
}

void DebugPanel::Add(DebugEntry entry, std::optional<DebugPlacement> placement)
{
    // An empty category name means the default one, but the sort value still counts: {"", 3} is
    // placed in Default with sort value 3.
    if (placement && placement->category != DefaultCategory && !placement->category.empty())
        entry.category = placement->category;
    else
        entry.category = DefaultCategory;
    if (placement)
        entry.sortValue = placement->sortValue;
    // Growing the vector can move the entries, so take pointers to them after registering is
    // finished.
    entries.push_back(std::move(entry));
}

// Reading --------------------------------------------------------------------------------------------

std::vector<DebugCategory> DebugPanel::Categories() const
{
    // Categories by their first registered entry; the default one goes last.
    std::vector<DebugCategory> categories;
    // The reference points into `categories` and the next new category may move it, so callers use
    // it at once.
    auto categoryOf = [&](const std::string& name) -> DebugCategory& {
        for (DebugCategory& category : categories)
            if (category.name == name)
                return category;
        return categories.emplace_back(DebugCategory{name, {}});
    };
    // Two passes put the default category last: entries registered under A, Default, B, A give A,
    // B, Default.
    for (const DebugEntry& entry : entries)
        if (entry.category != DefaultCategory)
            categoryOf(entry.category).entries.push_back(&entry);
    for (const DebugEntry& entry : entries)
        if (entry.category == DefaultCategory)
            categoryOf(entry.category).entries.push_back(&entry);

    for (DebugCategory& category : categories)
        std::stable_sort(category.entries.begin(), category.entries.end(), [](const DebugEntry* a, const DebugEntry* b) {
            // Sorted entries before unsorted ones; the stable sort keeps registration order in ties.
            if (a->sortValue.has_value() != b->sortValue.has_value())
                return a->sortValue.has_value();
            // Two unsorted entries compare as equal. Sort values none, 2, 1, 2 come out as 1, 2,
            // 2, none, with the two 2s in registration order.
            return a->sortValue.has_value() && *a->sortValue < *b->sortValue;
        });
    return categories;
}

std::vector<const DebugEntry*> DebugPanel::Entries() const
{
    std::vector<const DebugEntry*> shown;
    for (const DebugCategory& category : Categories())
        shown.insert(shown.end(), category.entries.begin(), category.entries.end());
    return shown;
}

const DebugEntry* DebugPanel::FindEntry(std::string_view label) const
{
    // Labels are not checked for duplicates: the first one registered is found, whatever its
    // category. Later ones are reached through the overloads that take an entry.
    for (const DebugEntry& entry : entries)
        if (entry.label == label)
            return &entry;
    return nullptr;
}

std::optional<DebugValue> DebugPanel::ReadField(std::string_view label) const
{
    const DebugEntry* entry = FindEntry(label);
    if (!entry || entry->kind != DebugEntryKind::Field)
        return std::nullopt;
    return Read(*entry);
}

std::optional<DebugValue> DebugPanel::Read(const DebugEntry& entry) const
{
    if (entry.kind != DebugEntryKind::Field || !entry.read)
        return std::nullopt;
    // Counting changes `busy` in a const method, which is why that member is mutable.
    BusyScope scope(busy);
    try
    {
        return entry.read();
    }
    catch (const std::exception& failure)
    {
        Log::Error("Debug panel: reading the field '" + entry.label + "' failed: " + failure.what());
        return std::nullopt;
    }
}

bool DebugPanel::Press(std::string_view label)
{
    const DebugEntry* entry = FindEntry(label);
    if (!entry || entry->kind != DebugEntryKind::Button)
        return false;
    return Press(*entry);
}

bool DebugPanel::Press(const DebugEntry& entry)
{
    if (entry.kind != DebugEntryKind::Button || !entry.press)
        return false;
    BusyScope scope(busy);
    try
    {
        entry.press();
    }
    catch (const std::exception& failure)
    {
        Log::Error("Debug panel: the button '" + entry.label + "' failed: " + failure.what());
    }
    // True means the button was run, even if it threw.
    return true;
}

} // namespace engine
