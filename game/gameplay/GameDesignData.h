#pragma once
// The game's design numbers in one data asset. No component reads it.

#include "engine/scene/Asset.h"
#include "engine/scene/TypeRegistry.h"

namespace Velloran::GameDesign {

// Edited inside the design asset.
//   "DiggableRepulsion" : (3)
//   "DiggableHealth"    : hit points (2)
struct DigSystemData
{
    float DiggableRepulsion = 3.0f;
    int DiggableHealth = 2;

    static void Describe(engine::TypeBuilder<DigSystemData>& type)
    {
        type.Field("DiggableRepulsion", &DigSystemData::DiggableRepulsion)
            .Field("DiggableHealth", &DigSystemData::DiggableHealth);
    }
};

// Filled from a data asset; a file only lists what differs from these defaults.
//   "DigSystem" : a DigSystemData object ({})
class GameDesignData final : public engine::Asset
{
public:
    static constexpr const char* AssetMenu = "Velloran/New Game Design Data";
    static constexpr const char* DefaultFileName = "GameDesignData";

    DigSystemData DigSystem;

    static void Describe(engine::TypeBuilder<GameDesignData>& type)
    {
        type.Field("DigSystem", &GameDesignData::DigSystem);
    }
};

} // namespace Velloran::GameDesign
