#pragma once
// The template's settings asset, shared by reference and never changed by code.

#include "engine/scene/Asset.h"
#include "engine/scene/TypeRegistry.h"

// Which template modules run. Edited inside the settings asset.
//   "useAnalytics" : the analytics hook listens to the level signals and logs level starts (true)
struct ModuleSettings
{
    bool useAnalytics = true;

    static void Describe(engine::TypeBuilder<ModuleSettings>& type)
    {
        type.Field("useAnalytics", &ModuleSettings::useAnalytics);
    }
};

// Filled from a data asset; a file only lists what differs from these defaults.
//   "moduleSettings" : a ModuleSettings object ({})
class GameSettings final : public engine::Asset
{
public:
    static constexpr const char* AssetMenu = "Velloran/New GameSettings";

    ModuleSettings moduleSettings;

    static void Describe(engine::TypeBuilder<GameSettings>& type)
    {
        type.Field("moduleSettings", &GameSettings::moduleSettings);
    }
};
