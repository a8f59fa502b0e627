/*
 * Nests a record of module switches inside an asset. Each Describe ties a field name to the member
 * it fills, so a new switch needs both a member and a line in its record's Describe.
 */
#pragma once
// The template's settings asset and the module switches it holds.

#include "engine/scene/Asset.h"
#include "engine/scene/TypeRegistry.h"

struct ModuleSettings
{
    bool useAnalytics = true;

    static void Describe(engine::TypeBuilder<ModuleSettings>& type)
    {
        type.Field("useAnalytics", &ModuleSettings::useAnalytics);
    }
};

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
