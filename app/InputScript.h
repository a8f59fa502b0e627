#pragma once
// A run's scripted finger, from a JSON file:
//   { "events": [ { "at": 1.0, "press": [540, 400] },
//                 { "at": 1.1, "drag": { "to": [700, 400], "duration": 1.0, "steps": 30 } },
//                 { "at": 2.5, "release": [700, 400] } ],
//     "window": [ { "at": 4.5, "key": "F1" },
//                 { "at": 4.8, "press": [60, 880] }, { "at": 4.85, "release": [60, 880] } ] }
// Times are seconds since start; positions are pixels from the lower-left corner. A drag starts
// where the previous event of its list left the pointer and makes `steps` equal moves.
//
// "events" is the game's finger, handed to it directly, in a window as headless. "window" (may
// be left out) is posted to a windowed run's window as its mouse and keyboard: presses, moves,
// releases and drags of the left button, and key presses ("key", as SDL names the key). It takes
// the path a user's input takes, so it reaches the debug panel or an ad's screen before the
// game. A headless run has no window and leaves it out.

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/PointerInput.h"

namespace skarrow {

// Limits on a script, so a typing slip in a file can't ask for gigabytes. Every drag step is an
// event; a minute-long drag at 60 fps needs 3600.
inline constexpr int MaxInputScriptEvents = 1'000'000;
inline constexpr std::uintmax_t MaxInputScriptBytes = 64u << 20;

// What a windowed run posts to its window.
struct WindowScript
{
    engine::ScriptedPointer pointer;                     // the left mouse button
    std::vector<std::pair<double, std::string>> keys;    // (seconds, key name), by time; equal times in file order
};

// Adds the file's events to `script` and its window events to `window`. False, with `error`
// naming the file (and the list, event and field, when one is at fault), when the file can't be
// read, is not a script, breaks a limit (both lists together) or has an event of the wrong
// shape; nothing is added then.
bool LoadInputScript(const std::filesystem::path& file, engine::ScriptedPointer& script, WindowScript& window,
                     std::string& error);
// The same for a run without a window: the window events are checked and left out.
bool LoadInputScript(const std::filesystem::path& file, engine::ScriptedPointer& script, std::string& error);

} // namespace skarrow
