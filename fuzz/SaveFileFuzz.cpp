// The framework save file and its hash companion, through InitSaveData, typed reads of every
// key and one write. The input is the main file, then optionally a 0 byte and the hash file.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/store/PersistentData.h"
#include "fuzz/FuzzSupport.h"
#include "game/boot/SaveSystemJson.h"

namespace {

using Ombrix::Lite::Utils::SaveMode;
using Ombrix::Lite::Utils::SaveSystemJson;

constexpr int HashKey = 4817263;

// The keys of the main file, read leniently (the save system reads it its own way).
std::vector<std::string> KeysOf(std::string_view mainFile)
{
    std::vector<std::string> keys{"LiteSamples_HeroHealth", "LiteSamples_Boolean"};
    nlohmann::json document = nlohmann::json::parse(mainFile, nullptr, false);
    if (document.is_object())
        for (const auto& item : document.items())
            if (!item.key().empty() && keys.size() < 64)
                keys.push_back(item.key());
    return keys;
}

void ReadEveryType(SaveSystemJson& save, const std::string& key)
{
    save.GetValue<int>(key, 7);
    save.GetValue<float>(key, 1.5f);
    save.GetValue<bool>(key, true);
    save.GetValue<std::string>(key, "x");
    save.GetValue<std::vector<int>>(key);
    save.GetValue<std::optional<int>>(key, 3);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view input = fuzz::AsText(data, size);
    size_t split = input.find('\0');
    std::string_view mainFile = input.substr(0, split);

    const std::filesystem::path folder = fuzz::ScratchFolder() / "save";
    std::filesystem::remove_all(folder);
    fuzz::WriteFile(folder / "SaveData", mainFile);
    if (split != std::string_view::npos)
        fuzz::WriteFile(folder / "SaveData_hash", input.substr(split + 1));
    engine::PersistentData::SetFolder(folder);

    for (bool useHash : {true, false})
    {
        SaveSystemJson save(HashKey, "SaveData", false, 1.0f, useHash);
        bool valid = false;
        save.InitSaveData(valid);
        for (const std::string& key : KeysOf(mainFile))
        {
            if (key.front() == '_')
                continue;   // reserved keys are refused by design
            ReadEveryType(save, key);
        }
        if (useHash)
        {
            // A write after a load that failed must keep the old file aside, never lose it.
            save.SetValue<int>("FuzzWrite", 1, SaveMode::Force);
        }
    }
    return 0;
}
