#pragma once
// Pieces of scene files that several test folders build their scenes from.

#include <string>

namespace testing_support {

// The sound-effect player with one audio source per kind, in the kinds' order, as the game's
// scenes hold it; the clips are "asset:Audio/<Kind>".
inline std::string AudioManagerObject()
{
    std::string sources;
    std::string list;
    for (const char* name : {"Cash", "Dig", "BoneOut", "UiButton", "Unlock", "BonePut"})
    {
        sources += std::string(sources.empty() ? "" : ",") + R"({"name": ")" + name +
                   R"(", "components": [{"type": "engine.AudioSource", "clip": "asset:Audio/)" + name + R"("}]})";
        list += std::string(list.empty() ? "" : ",") + R"("@Audio/)" + name + R"(")";
    }
    return R"({"name": "Audio", "components": [{"type": "Velloran.AudioManager", "sfxIdWise": [)" + list +
           R"(]}], "children": [)" + sources + "]}";
}

} // namespace testing_support
