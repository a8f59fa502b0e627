#pragma once
// A headless run's finger, from a JSON file:
//   { "events": [ { "at": 1.0, "press": [540, 400] },
//                 { "at": 1.1, "drag": { "to": [700, 400], "duration": 1.0, "steps": 30 } },
//                 { "at": 2.5, "release": [700, 400] } ] }
// Times are seconds since start; positions are pixels from the lower-left corner. A drag starts
// where the previous event left the finger.

#include <filesystem>
#include <string>

#include "engine/input/PointerInput.h"

namespace skarrow {

// Adds the file's events to `script`. False, with `error` naming the event, when the file is
// unreadable or an event is malformed; nothing is added then.
bool LoadInputScript(const std::filesystem::path& file, engine::ScriptedPointer& script, std::string& error);

} // namespace skarrow
