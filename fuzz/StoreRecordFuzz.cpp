// The key-value store's typed records: the input is stored as the text of one record (the first
// byte picks which) and read back through that record's reader, then saved and read again.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/store/PersistentData.h"
#include "engine/store/SaveStore.h"
#include "fuzz/FuzzSupport.h"
#include "game/boot/GameDataManager.h"
#include "game/economy/EconomyRecords.h"
#include "game/tools/SceneDataSaver.h"

namespace {

template <class T>
void RoundTrip(std::string_view key, std::string_view text)
{
    if (!engine::SaveStore::SaveText(key, text))
        return;   // not JSON: refused before it is stored
    T first = engine::SaveStore::Load<T>(key);
    engine::SaveStore::Save(key, first);
    engine::SaveStore::Load<T>(key);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::SilenceLog();
    engine::PersistentData::SetFolder(fuzz::ScratchFolder() / "store");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    std::string_view text = fuzz::AsText(data + 1, size - 1);
    switch (data[0] % 5)
    {
    case 0: RoundTrip<Qelvo::SavedResourceMap>("ResourceDatabase", text); break;
    case 1: RoundTrip<Qelvo::XpSaveData>("XpData", text); break;
    case 2: RoundTrip<Velloran::SavedUpgradableItemData>("UpgradeData", text); break;
    case 3: RoundTrip<GameData>("GameData", text); break;
    default: RoundTrip<Qelvo::SceneSaveData>("SceneState", text); break;
    }
    return 0;
}
