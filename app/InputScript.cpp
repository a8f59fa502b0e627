/*
 * Turns a JSON script into timed pointer and key events in two phases. Load first reads the text,
 * parses it and lets one EventReader check both lists into plain ScriptEvent vectors; only when
 * all of that has passed does Add hand the events to the pointer scripts and the key list. The
 * reader carries a running total and, within a list, the finger's last position, because a drag
 * starts where the event before it ended. A problem travels up as a false return, with its text in
 * the shared error string.
 */
#include "app/InputScript.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <fstream>
#include <limits>
#include <optional>
#include <system_error>
#include <vector>

#include "engine/core/CheckedNumbers.h"
#include "engine/scene/JsonText.h"

namespace skarrow {

namespace {

using engine::Json;

// A whole number in [low, high], or nothing; checked before it is converted.
std::optional<int> WholeIntIn(double value, int low, int high)
{
    std::optional<int> whole = engine::ToWholeInt(value);
    if (!whole || *whole < low || *whole > high)
        return std::nullopt;
    return whole;
}

// Gives nothing for a value that is not a JSON number or not finite, so later range checks never
// meet a NaN, which would slip through a test such as at < 0.
std::optional<double> ReadNumber(const Json& value)
{
    if (!value.is_number())
        return std::nullopt;
    double number = value.get<double>();
    return std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
}

std::optional<engine::Vector2> ReadPoint(const Json& value)
{
    if (!value.is_array() || value.size() != 2)
        return std::nullopt;
    std::optional<double> x = ReadNumber(value[0]);
    std::optional<double> y = ReadNumber(value[1]);
    constexpr double floatMax = std::numeric_limits<float>::max();
    // Compared as doubles before the casts, because converting a double beyond float's range is
    // undefined. A coordinate of 1e39 is refused here, since a float ends near 3.4e38.
    if (!x || !y || std::fabs(*x) > floatMax || std::fabs(*y) > floatMax)
        return std::nullopt;
    return engine::Vector2(static_cast<float>(*x), static_cast<float>(*y));
}

// One event of the file, checked and ready to add.
struct ScriptEvent
{
    enum class Kind { Press, Move, Release, Drag, Key };
    Kind kind = Kind::Move;
    double at = 0.0;
    engine::Vector2 point;   // where it happens; a drag's end
    engine::Vector2 from;    // a drag's start
    double duration = 0.0;   // a drag's, seconds
    int steps = 1;           // a drag's
    std::string key;         // a key press's key name
};

// Longer than any key name; a longer text is a slip.
constexpr size_t MaxKeyNameBytes = 64;

// The whole file as text. Only a regular file of sane size is read: a directory or a device
// would fail or never end.
bool ReadScriptText(const std::filesystem::path& file, std::string& text, std::string& error)
{
    std::error_code code;
    std::filesystem::file_status status = std::filesystem::status(file, code);
    if (code || !std::filesystem::exists(status))
    {
        error = "cannot open " + file.string() + ": no such file";
        return false;
    }
    if (!std::filesystem::is_regular_file(status))
    {
        error = "cannot read " + file.string() + ": not a regular file";
        return false;
    }
    // The size is checked before memory is set aside for the text. The limit is 64 << 20 bytes,
    // and the shift by 20 turns it back into 64 for the message.
    std::uintmax_t size = std::filesystem::file_size(file, code);
    if (code || size > MaxInputScriptBytes)
    {
        error = "cannot read " + file.string() + ": " +
                (code ? code.message() : "larger than " + std::to_string(MaxInputScriptBytes >> 20) + " MB");
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    text.assign(static_cast<size_t>(size), '\0');
    // The read must deliver the full size measured above; if the file has shrunk since, the stream
    // fails and the script is refused instead of being parsed with zero bytes at its end.
    if (!in || !in.read(text.data(), static_cast<std::streamsize>(size)))
    {
        error = "cannot read " + file.string();
        return false;
    }
    return true;
}

// Holds the caller's path and error string by reference, so it must not outlive them. ReadAll sets
// the state that Read and ReadDrag rely on: the prefix for messages and whether keys are allowed.
class EventReader
{
public:
    EventReader(const std::filesystem::path& file, std::string& error) : file(file), error(error) {}

    // Checks every event of one list and counts the events they make into `total`; false (with
    // `error`) at the first problem. `window`: the window's list, where keys are allowed.
    bool ReadAll(const Json& events, bool window, long& total, std::vector<ScriptEvent>& out)
    {
        // Each list starts with a fresh finger position, so a drag that opens the window list
        // doesn't continue from the last game event.
        engine::Vector2 finger;
        allowKeys = window;
        for (size_t i = 0; i < events.size(); ++i)
        {
            where = file.string() + (window ? ": window event " : ": event ") + std::to_string(i);
            ScriptEvent event;
            if (!Read(events[i], finger, event))
                return false;
            // A press, a drag of 30 steps and a release count as 1 + 30 + 1 = 32. The total runs
            // on from the first list into the second, and can't overflow: it is at most 1,000,000
            // before the addition, and ReadDrag allows at most as many steps.
            total += event.kind == ScriptEvent::Kind::Drag ? event.steps : 1;
            if (total > MaxInputScriptEvents)
            {
                error = file.string() + ": more than " + std::to_string(MaxInputScriptEvents) +
                        " events in all (each step of a drag is one)";
                return false;
            }
            // The event's point becomes the start of a following drag: after a press at [540, 400]
            // and a drag to [700, 400], the next drag starts at [700, 400].
            finger = event.point;
            out.push_back(event);
        }
        return true;
    }

private:
    bool Fail(const std::string& problem)
    {
        error = where + problem;
        return false;
    }

    // Requires a finite time that is not negative, then looks for the event's name in the order
    // press, move, release, drag, key; the first one found sets the kind, and names later in that
    // order are not looked at. In the game's list a key falls through to the final error.
    bool Read(const Json& value, engine::Vector2 finger, ScriptEvent& event)
    {
        if (!value.is_object())
            return Fail(" must be an object");
        std::optional<double> at = value.contains("at") ? ReadNumber(value["at"]) : std::nullopt;
        if (!at || *at < 0.0)
            return Fail(" needs \"at\", a time in seconds");
        event.at = *at;
        for (auto [key, kind] : {std::pair{"press", ScriptEvent::Kind::Press}, std::pair{"move", ScriptEvent::Kind::Move},
                                 std::pair{"release", ScriptEvent::Kind::Release}})
        {
            if (!value.contains(key))
                continue;
            std::optional<engine::Vector2> point = ReadPoint(value[key]);
            if (!point)
                return Fail(std::string(": \"") + key + "\" needs a point [x, y] in pixels");
            event.kind = kind;
            event.point = *point;
            return true;
        }
        if (value.contains("drag"))
            return ReadDrag(value["drag"], finger, event);
        if (allowKeys && value.contains("key"))
        {
            const Json& key = value["key"];
            if (!key.is_string() || key.get<std::string>().empty() || key.get<std::string>().size() > MaxKeyNameBytes)
                return Fail(": \"key\" needs a key's name, as SDL names it (\"F1\")");
            event.kind = ScriptEvent::Kind::Key;
            event.key = key.get<std::string>();
            event.point = finger;   // a key leaves the pointer where it was
            return true;
        }
        return Fail(std::string(" needs one of \"press\", \"move\", \"release\" ([x, y]), \"drag\" "
                                "({\"to\": [x, y], \"duration\": s, \"steps\": n})") +
                    (allowKeys ? " or \"key\" (a key's name)" : ""));
    }

    // All three fields are required. The event is filled in only after they have passed, with the
    // finger's position as the start, since the script has no field for it.
    bool ReadDrag(const Json& drag, engine::Vector2 finger, ScriptEvent& event)
    {
        if (!drag.is_object())
            return Fail(": \"drag\" needs {\"to\": [x, y], \"duration\": s, \"steps\": n}");
        std::optional<engine::Vector2> to = drag.contains("to") ? ReadPoint(drag["to"]) : std::nullopt;
        if (!to)
            return Fail(": drag \"to\" needs a point [x, y] in pixels");
        std::optional<double> duration = drag.contains("duration") ? ReadNumber(drag["duration"]) : std::nullopt;
        if (!duration || *duration <= 0.0)
            return Fail(": drag \"duration\" needs a number of seconds above 0");
        std::optional<double> stepsNumber = drag.contains("steps") ? ReadNumber(drag["steps"]) : std::nullopt;
        std::optional<int> steps = stepsNumber ? WholeIntIn(*stepsNumber, 1, MaxInputScriptEvents) : std::nullopt;
        if (!steps)
            return Fail(": drag \"steps\" needs a whole number from 1 to " + std::to_string(MaxInputScriptEvents));
        event.kind = ScriptEvent::Kind::Drag;
        event.from = finger;
        event.point = *to;
        event.duration = *duration;
        event.steps = *steps;
        return true;
    }

    const std::filesystem::path& file;
    std::string& error;
    std::string where;        // the file and the event being read
    bool allowKeys = false;
};

// Only the window list can yield a Key event, because Read refuses keys elsewhere, and that list
// is added with `window` set; the game's list passes null.
void Add(const ScriptEvent& event, engine::ScriptedPointer& script, WindowScript* window)
{
    switch (event.kind)
    {
    case ScriptEvent::Kind::Press: script.PressAt(event.at, event.point); break;
    case ScriptEvent::Kind::Move: script.MoveAt(event.at, event.point); break;
    case ScriptEvent::Kind::Release: script.ReleaseAt(event.at, event.point); break;
    case ScriptEvent::Kind::Drag: script.DragAt(event.at, event.from, event.point, event.duration, event.steps); break;
    case ScriptEvent::Kind::Key:
        if (window)
            window->keys.emplace_back(event.at, event.key);
        break;
    }
}

bool Load(const std::filesystem::path& file, engine::ScriptedPointer& script, WindowScript* window, std::string& error)
{
    std::vector<ScriptEvent> events;
    std::vector<ScriptEvent> windowEvents;
    try
    {
        std::string text;
        if (!ReadScriptText(file, text, error))
            return false;
        Json document;
        std::string why;
        if (!engine::ParseJson(text, document, why))
        {
            error = file.string() + ": not valid JSON: " + why;
            return false;
        }
        bool hasEvents = document.is_object() && document.contains("events");
        bool hasWindow = document.is_object() && document.contains("window");
        if (!document.is_object() || (!hasEvents && !hasWindow) || (hasEvents && !document["events"].is_array()))
        {
            error = file.string() + ": expected {\"events\": [...]}";
            return false;
        }
        if (hasWindow && !document["window"].is_array())
        {
            error = file.string() + ": \"window\" needs a list of events [...]";
            return false;
        }
        // Checked whole before anything is added, so a bad file adds nothing.
        long total = 0;
        EventReader reader(file, error);
        if (hasEvents && !reader.ReadAll(document["events"], false, total, events))
            return false;
        if (hasWindow && !reader.ReadAll(document["window"], true, total, windowEvents))
            return false;
    }
    catch (const std::exception& failure)   // out of memory, or a JSON library error missed above
    {
        error = "cannot read " + file.string() + ": " + engine::ClipForLog(failure.what());
        return false;
    }
    for (const ScriptEvent& event : events)
        Add(event, script, nullptr);
    if (window)
    {
        for (const ScriptEvent& event : windowEvents)
            Add(event, window->pointer, window);
        // WindowInputPoster walks the keys from the front and stops at the first that isn't due,
        // so a late key ahead of an early one would hold it back. With F1 at 4.5 listed before
        // another key at 2.0, the sort puts 2.0 first.
        std::stable_sort(window->keys.begin(), window->keys.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    }
    return true;
}

} // namespace

bool LoadInputScript(const std::filesystem::path& file, engine::ScriptedPointer& script, WindowScript& window,
                     std::string& error)
{
    return Load(file, script, &window, error);
}

bool LoadInputScript(const std::filesystem::path& file, engine::ScriptedPointer& script, std::string& error)
{
    return Load(file, script, nullptr, error);
}

} // namespace skarrow
