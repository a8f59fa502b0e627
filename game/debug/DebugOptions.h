#pragma once
// The game's entries in the debug panel: the version and build number, erasing the framework
// save file, and the two cheats of DebugMan.

#include <string>

namespace engine {
class DebugPanel;
}

namespace Ombrix::Lite::Utils {
class ISaveSystem;
}

class DebugOptions
{
public:
    static constexpr const char* UtilsCategory = "Kindrel Utils";

    // Hands in the framework save system that RemoveAllSavedData erases; null empties it, so the
    // next press asks the service locator. The save system must outlive its use here.
    static void AddKindrelDependencies(Ombrix::Lite::Utils::ISaveSystem* saveSystem);

    // Entries ------------------------------------------------------------------------------------
    // Read on every show.
    std::string VersionNumber() const;
    int BuildNumber() const;
    // Erases the framework save file's data (only that file: the key-value save store and the
    // player preferences, which hold the game's progress, are not touched). Without a save system
    // handed in, the service locator is asked once; a miss is a warning and erases nothing.
    void RemoveAllSavedData();
    void AddMoney();
    void AddBone();

    // Makes the one instance and registers its entries with `panel`. The save system bound in the
    // panel's engine's project container, if any, is handed in first.
    static void Register(engine::DebugPanel& panel);

private:
    static inline Ombrix::Lite::Utils::ISaveSystem* _saveSystem = nullptr;   // null until handed in or found
};
