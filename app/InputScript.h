#pragma once
// A headless run's finger, from a JSON file:
//   { "events": [ { "at": 1.0, "press": [540, 400] },
//                 { "at": 1.1, "drag": { "to": [700, 400], "duration": 1.0, "steps": 30 } },
//                 { "at": 2.5, "release": [700, 400] } ] }
// Times are seconds since start; positions are pixels from the lower-left corner. A drag starts
// where the previous event left the finger and makes `steps` equal moves.

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/input/PointerInput.h"

namespace skarrow {

// Limits on a script, so a typing slip in a file can't ask for gigabytes. Every drag step is an
// event; a minute-long drag at 60 fps needs 3600.
inline constexpr int MaxInputScriptEvents = 1'000'000;
inline constexpr std::uintmax_t MaxInputScriptBytes = 64u << 20;

// Adds the file's events to `script`. False, with `error` naming the file (and the event and
// field, when one is at fault), when the file can't be read, is not a script, breaks a limit
// or has an event of the wrong shape; nothing is added then.
bool LoadInputScript(const std::filesystem::path& file, engine::ScriptedPointer& script, std::string& error);

} // namespace skarrow
