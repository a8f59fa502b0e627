// The headless player's scripted finger: the input is the script file, read and then played out.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/InputScript.h"
#include "engine/input/PointerInput.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::filesystem::path file = fuzz::ScratchFolder() / "input.json";
    fuzz::WriteFile(file, fuzz::AsText(data, size));
    engine::ScriptedPointer script;
    std::string error;
    if (!skarrow::LoadInputScript(file, script, error))
        return 0;
    std::vector<engine::PointerEvent> events;
    script.Poll(1e12, events);
    return 0;
}
