/*
 * Runs tutorial steps that each happen once per saved record, guarded by a flag. The record is
 * loaded at creation, stored by the steps and stored again at teardown. Designer events can call
 * every step; the cash step is also run by a watcher on the resource's update event. Some steps
 * read or share each other's flags, so the order in which they are called decides which events are
 * raised.
 */
#include "game/museum/FtueManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/store/RecordFields.h"
#include "engine/store/SaveStore.h"
#include "game/economy/ResourceData.h"
#include "game/economy/ResourceManager.h"
#include "game/economy/ResourceSink.h"

// The record ----------------------------------------------------------------------------------------------

namespace {

// The flags in the record's order, with their stored names.
struct FlagField
{
    const char* name;
    // A pointer to member, so one table serves both writing and reading a record.
    int FTUEData::*flag;
};
// Both conversions walk this table, so a flag left out would be neither stored nor loaded. The
// strings are the keys in stored records and have to stay the same for existing saves to be read.
constexpr FlagField FlagFields[] = {
    {"DidFillFirstDinoOnce", &FTUEData::DidFillFirstDinoOnce},
    {"DidFillFirstDinoTwice", &FTUEData::DidFillFirstDinoTwice},
    {"DidSellFirstDinoOnce", &FTUEData::DidSellFirstDinoOnce},
    {"DidFillSecondDinoOnce", &FTUEData::DidFillSecondDinoOnce},
    {"DidReachThousandCashOnce", &FTUEData::DidReachThousandCashOnce},
    {"DidFillFourthDinoOnce", &FTUEData::DidFillFourthDinoOnce},
    {"DidFillFifthDinoOnce", &FTUEData::DidFillFifthDinoOnce},
    {"DidShowExhibitionAiOnce", &FTUEData::DidShowExhibitionAiOnce},
    {"DidShowBoneConverterOnce", &FTUEData::DidShowBoneConverterOnce},
    {"DidUpgradeOnce", &FTUEData::DidUpgradeOnce},
};

bool IsSet(int flag)
{
    // A stored 2 counts as set just as 1 does.
    return flag != 0;
}

} // namespace

void to_json(nlohmann::json& json, const FTUEData& data)
{
    json = nlohmann::json::object();
    for (const FlagField& field : FlagFields)
        json[field.name] = data.*field.flag;
}

void from_json(const nlohmann::json& json, FTUEData& data)
{
    engine::RequireObject(json, "the record");
    for (const FlagField& field : FlagFields)
        data.*field.flag = engine::ReadWholeField(json, field.name);
}

// Lifecycle ------------------------------------------------------------------------------------------------

void FtueManager::OnCreate()
{
    // Loaded before the subscription below, so the watcher never judges by flags that are not yet
    // read.
    ftueData = engine::SaveStore::LoadOrCreate(_saveDataKey, FTUEData{});

    // Only a warning: the subscription is still made, and the watcher returns early for as long as
    // the handle is empty.
    if (!pedestal3Unlocker.Get())
        engine::Log::Warning("FtueManager on '" + GetObject().Path() +
                             "' has no pedestal3Unlocker: money never runs the cash step");
    if (!resource)
    {
        engine::Log::Warning("FtueManager on '" + GetObject().Path() +
                             "' has no resource: money never runs the cash step");
        return;
    }
    // Also with the cash flag already set: the watcher then finds nothing to do.
    resource->UpdatedAmount.Add<&FtueManager::OnUpdatedResourceAmount>(this);
    watchingMoney = true;
}

void FtueManager::OnTeardown()
{
    SaveData();
    // The asset outlives the scene.
    StopWatchingMoney();
}

void FtueManager::StopWatchingMoney()
{
    // Both the cash step and teardown come here; whichever is second finds the flag cleared and
    // removes nothing.
    if (!watchingMoney)
        return;
    watchingMoney = false;
    if (resource)
        resource->UpdatedAmount.Remove<&FtueManager::OnUpdatedResourceAmount>(this);
}

void FtueManager::OnUpdatedResourceAmount()
{
    const Qelvo::ResourceManager* store = _resourceManager.Get();
    const Qelvo::ResourceSink* spot = pedestal3Unlocker.Get();
    if (!store || !spot || !resource)
        return;
    // Read now, not at creation: the spot's remaining price falls as the player pays it in,
    // down to 0 once it is paid in full.
    const int held = store->GetRemainingResource(resource->Id);
    const int threshold = spot->consumableResource.AmountNeeded;
    // With 400 held and 500 still to pay nothing happens; at 500 held the step runs. A price paid
    // down to 0 is met even with nothing held.
    if (held >= threshold)
        ShowCashThoushandFTUE();
}

// Steps ----------------------------------------------------------------------------------------------------

// Each step sets its flag and stores the record before raising its event, so whatever the event
// shows (or breaks) can't bring the step back on the next launch.

bool FtueManager::SetFlag(int& flag)
{
    // True is returned only for the change from unset to set, so callers test and claim a step in
    // one call.
    if (IsSet(flag))
        return false;
    flag = 1;
    return true;
}

void FtueManager::SaveData()
{
    engine::SaveStore::Save(_saveDataKey, ftueData);
}

void FtueManager::ShowFirstDinoFillFTUE()
{
    // The first call takes this branch and the second call the next one, unless the second
    // dinosaur was filled in between. A third call does nothing.
    if (SetFlag(ftueData.DidFillFirstDinoOnce))
    {
        SaveData();
        OnShowFirstDinoFilledFTUE.Invoke();
    }
    else if (!IsSet(ftueData.DidFillSecondDinoOnce) && SetFlag(ftueData.DidFillFirstDinoTwice))
    {
        SaveData();
        OnShowFirstDinoFilledSecondTimeFTUE.Invoke();
    }
}

void FtueManager::ShowFirstDinoSoldFTUE()
{
    if (!SetFlag(ftueData.DidSellFirstDinoOnce))
        return;
    SaveData();
    OnShowFirstDinoSoldFTUE.Invoke();
}

void FtueManager::ShowSecondDinoFillFTUE()
{
    // The counterpart of the check in ShowFirstDinoFillFTUE: whichever comes first, the second
    // fill of the first dinosaur or the fill of the second, shuts the other out. The test stands
    // before SetFlag so that a blocked call leaves its own flag unset.
    if (IsSet(ftueData.DidFillFirstDinoTwice) || !SetFlag(ftueData.DidFillSecondDinoOnce))
        return;
    SaveData();
    OnShowSecondDinoFilledFTUE.Invoke();
}

void FtueManager::ShowCashThoushandFTUE()
{
    // With the flag already set in the loaded record, calls end here and the watcher stays
    // subscribed until teardown.
    if (!SetFlag(ftueData.DidReachThousandCashOnce))
        return;
    SaveData();
    // Stopped before the event is raised, so money changed by its handlers does not come back
    // through the watcher. When the watcher made this call, the handler removes itself while it is
    // running.
    StopWatchingMoney();
    OnCashThoushandFTUE.Invoke();
}

void FtueManager::ShowFourthDinoFillFTUE()
{
    // Both flags are claimed before the save, so one write covers both events.
    const bool fourth = SetFlag(ftueData.DidFillFourthDinoOnce);
    const bool exhibition = SetFlag(ftueData.DidShowExhibitionAiOnce);
    SaveData();   // also when nothing ran
    if (fourth)
        OnShowFourthDinoFilledFTUE.Invoke();
    if (exhibition)
        OnShowExhibitionAi.Invoke();
}

void FtueManager::ShowFifthDinoFillFTUE()
{
    const bool fifth = SetFlag(ftueData.DidFillFifthDinoOnce);
    // This flag is shared with the fourth step. If that ran earlier, only the fifth event is
    // raised here; if this step runs first, the exhibition is shown now and not by the fourth.
    const bool exhibition = SetFlag(ftueData.DidShowExhibitionAiOnce);
    SaveData();   // also when nothing ran
    if (fifth)
        OnShowFifthDinoFilledFTUE.Invoke();
    if (exhibition)
        OnShowExhibitionAi.Invoke();
}

void FtueManager::ShowBoneConverter()
{
    if (!SetFlag(ftueData.DidShowBoneConverterOnce))
        return;
    SaveData();
    OnShowBoneConverter.Invoke();
}

void FtueManager::ShowUpgradedOnceFTUE()
{
    // Later calls end here without writing the record, unlike the fourth and fifth steps, which
    // save on every call.
    if (!SetFlag(ftueData.DidUpgradeOnce))
        return;
    SaveData();
    OnUpgradedOnce.Invoke();
}

void FtueManager::Describe(engine::TypeBuilder<FtueManager>& type)
{
    // The strings are the names that scene data and designer events refer to, so they have to stay
    // as spelled even if a member is renamed.
    type.Field("resource", &FtueManager::resource)
        .Field("pedestal3Unlocker", &FtueManager::pedestal3Unlocker)
        .Field("OnShowFirstDinoFilledFTUE", &FtueManager::OnShowFirstDinoFilledFTUE)
        .Field("OnShowFirstDinoFilledSecondTimeFTUE", &FtueManager::OnShowFirstDinoFilledSecondTimeFTUE)
        .Field("OnShowFirstDinoSoldFTUE", &FtueManager::OnShowFirstDinoSoldFTUE)
        .Field("OnShowSecondDinoFilledFTUE", &FtueManager::OnShowSecondDinoFilledFTUE)
        .Field("OnCashThoushandFTUE", &FtueManager::OnCashThoushandFTUE)
        .Field("OnShowFourthDinoFilledFTUE", &FtueManager::OnShowFourthDinoFilledFTUE)
        .Field("OnShowFifthDinoFilledFTUE", &FtueManager::OnShowFifthDinoFilledFTUE)
        .Field("OnShowExhibitionAi", &FtueManager::OnShowExhibitionAi)
        .Field("OnShowBoneConverter", &FtueManager::OnShowBoneConverter)
        .Field("OnUpgradedOnce", &FtueManager::OnUpgradedOnce)
        .Inject("_resourceManager", &FtueManager::_resourceManager)
        .Operation("ShowFirstDinoFillFTUE", &FtueManager::ShowFirstDinoFillFTUE)
        .Operation("ShowFirstDinoSoldFTUE", &FtueManager::ShowFirstDinoSoldFTUE)
        .Operation("ShowSecondDinoFillFTUE", &FtueManager::ShowSecondDinoFillFTUE)
        .Operation("ShowCashThoushandFTUE", &FtueManager::ShowCashThoushandFTUE)
        .Operation("ShowFourthDinoFillFTUE", &FtueManager::ShowFourthDinoFillFTUE)
        .Operation("ShowFifthDinoFillFTUE", &FtueManager::ShowFifthDinoFillFTUE)
        .Operation("ShowBoneConverter", &FtueManager::ShowBoneConverter)
        .Operation("ShowUpgradedOnceFTUE", &FtueManager::ShowUpgradedOnceFTUE);
}
