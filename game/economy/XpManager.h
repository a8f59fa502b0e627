#pragma once
// The scene's single keeper of the experience total and level, and the designer-event hook that
// awards experience through it.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/TypeRegistry.h"
#include "game/economy/EconomyRecords.h"
#include "game/tools/LevelValueMapper.h"

namespace Qelvo {

// Thresholds are cumulative: GetValueFromLevel(L) of the curve is the total needed to leave
// level L, and the total is never reduced on a level-up. The record "XpData" (EconomyRecords.h)
// is loaded at creation, saved after every award and again at teardown.
class XpManager final : public engine::Component
{
public:
    // Raised after every award.
    engine::Event<> ChangedXp;
    // Raised when an award reaches the current level's threshold; at most one level per award.
    engine::Event<> ChangedLevel;

    // Adds `value` (may be negative; the total stays 0 or more and saturates at the int maximum),
    // gains one level when the total reaches the current level's threshold and the level is
    // below the curve's maximum, then raises ChangedXp and saves.
    void AddXp(int value);

    int GetCurrentXp() const { return _xpSaveData.xp; }
    int GetCurrentLevel() const { return _xpSaveData.level; }
    // level + 1 below the curve's maximum level, else level.
    int GetNextLevel() const;
    // The fraction of the way from the previous threshold to the current one; 1 at the maximum.
    float GetCurrentLevelProgress();

    void OnCreate() override;
    void OnTeardown() override;

    static void Describe(engine::TypeBuilder<XpManager>& type);

private:
    // The threshold curve; std::logic_error naming the object when none is set.
    LevelValueMapper& Thresholds() const;
    void Save();

    LevelValueMapper* levelValueMapper = nullptr;   // designer-set
    XpSaveData _xpSaveData;
    std::string _saveFileKey = "XpData";
};

// A target for designer events: the game's only way of awarding experience.
class XpAdder final : public engine::Component
{
public:
    void AddXp(int value);

    static void Describe(engine::TypeBuilder<XpAdder>& type);

private:
    engine::Handle<XpManager> _xpManager;   // injected
};

} // namespace Qelvo
