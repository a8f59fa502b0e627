#include "game/economy/XpManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/store/SaveStore.h"
#include "game/economy/EconomyMath.h"

namespace Qelvo {

// XpManager ----------------------------------------------------------------------------------------

void XpManager::OnCreate()
{
    // A first start stores a new record; an unreadable one is logged and answered with a new one.
    _xpSaveData = engine::SaveStore::LoadOrCreate(_saveFileKey, XpSaveData{});
}

void XpManager::OnTeardown()
{
    Save();
}

void XpManager::Save()
{
    engine::SaveStore::Save(_saveFileKey, _xpSaveData);
}

LevelValueMapper& XpManager::Thresholds() const
{
    if (!levelValueMapper)
        throw std::logic_error("XpManager on '" + GetObject().Path() + "' has no levelValueMapper");
    return *levelValueMapper;
}

void XpManager::AddXp(int value)
{
    LevelValueMapper& thresholds = Thresholds();
    _xpSaveData.xp = std::max(0, SaturatingAdd(_xpSaveData.xp, value));

    // At the maximum level there is no threshold left to pass: the curve's value beyond its last
    // key would otherwise count as one and re-raise ChangedLevel on every later award.
    if (_xpSaveData.level < thresholds.GetMaxLevel())
    {
        float threshold = thresholds.GetValueFromLevel(_xpSaveData.level);
        if (threshold <= static_cast<float>(_xpSaveData.xp))
        {
            _xpSaveData.level += 1;
            if (ChangedLevel.HasListeners())
                ChangedLevel.Invoke();
        }
    }
    _xpSaveData.level = std::min(_xpSaveData.level, thresholds.GetMaxLevel());

    if (ChangedXp.HasListeners())
        ChangedXp.Invoke();
    Save();
}

int XpManager::GetNextLevel() const
{
    return _xpSaveData.level < Thresholds().GetMaxLevel() ? _xpSaveData.level + 1 : _xpSaveData.level;
}

float XpManager::GetCurrentLevelProgress()
{
    return Thresholds().GetLevelProgressFromValue(_xpSaveData.level, _xpSaveData.xp);
}

void XpManager::Describe(engine::TypeBuilder<XpManager>& type)
{
    type.Field("levelValueMapper", &XpManager::levelValueMapper);
}

// XpAdder --------------------------------------------------------------------------------------------

void XpAdder::AddXp(int value)
{
    if (XpManager* manager = _xpManager.Get())
        manager->AddXp(value);
    else
        engine::Log::Warning("XpAdder on '" + GetObject().Path() + "' has no experience manager");
}

void XpAdder::Describe(engine::TypeBuilder<XpAdder>& type)
{
    type.Inject("_xpManager", &XpAdder::_xpManager).Operation("AddXp", &XpAdder::AddXp);
}

} // namespace Qelvo
