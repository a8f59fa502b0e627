#pragma once
// The first-time tutorial: ten moments of a new player's first hours, each shown at most once
// per player, with the flags kept in the save store across launches.

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/scene/DesignerEvent.h"
#include "engine/scene/TypeRegistry.h"

namespace Qelvo {
class ResourceData;
class ResourceManager;
class ResourceSink;
}

// The record "FtueData": one flag per step, 0 = not yet, anything else = done (written as 1).
//   {"DidFillFirstDinoOnce": 1, "DidFillFirstDinoTwice": 0, ..., "DidUpgradeOnce": 0}
// A record missing a flag, or holding one that is not a whole number, is unreadable: the store
// logs it and the tutorial starts from an all-zero record.
class FTUEData
{
public:
    int DidFillFirstDinoOnce = 0;
    int DidFillFirstDinoTwice = 0;
    int DidSellFirstDinoOnce = 0;
    int DidFillSecondDinoOnce = 0;
    int DidReachThousandCashOnce = 0;
    int DidFillFourthDinoOnce = 0;
    int DidFillFifthDinoOnce = 0;
    int DidShowExhibitionAiOnce = 0;
    int DidShowBoneConverterOnce = 0;
    int DidUpgradeOnce = 0;

    friend bool operator==(const FTUEData&, const FTUEData&) = default;
};

void to_json(nlohmann::json& json, const FTUEData& data);
void from_json(const nlohmann::json& json, FTUEData& data);

// The scene calls the steps from gameplay events; the cash step also runs by itself when the
// money held first reaches what the third pedestal's pay-in spot still asks for. Every step
// that runs sets its flag, stores the record and raises its designer event; once its flag is
// set a step does nothing. One per scene, bound by the game's root installer.
//
// Filled from a scene file:
//   "resource"          : "asset:" money resource whose UpdatedAmount is watched (null: no
//                         cash step from money, logged at creation)
//   "pedestal3Unlocker" : "@Path:Qelvo.ResourceSink" of the third pedestal's pay-in spot, whose
//                         remaining price is the cash threshold (none: no cash step from money,
//                         logged at creation)
//   "OnShowFirstDinoFilledFTUE", "OnShowFirstDinoFilledSecondTimeFTUE",
//   "OnShowFirstDinoSoldFTUE", "OnShowSecondDinoFilledFTUE", "OnCashThoushandFTUE",
//   "OnShowFourthDinoFilledFTUE", "OnShowFifthDinoFilledFTUE", "OnShowExhibitionAi",
//   "OnShowBoneConverter", "OnUpgradedOnce" : designer events, one per step
// Injected: "_resourceManager".
// Designer events may call every Show... step.
//
// Design note: every step stores the record as soon as it sets a flag, the bone-converter and
// first-upgrade steps included. A flag kept only in memory until teardown is lost whenever the
// game is killed rather than closed (the usual end of a phone game), and the hint would then
// show again, which is what the tutorial promises not to do. Each step runs once per player,
// so the extra writes are two small transactions in a player's life. I rejected saving on
// pause or focus loss: it would still miss a crash, for the same number of writes.
class FtueManager final : public engine::Component
{
public:
    static constexpr const char* SaveDataKey = "FtueData";

    // Designer data, in the designer's order ----------------------------------------------------
    Qelvo::ResourceData* resource = nullptr;                 // may be null
    engine::Handle<Qelvo::ResourceSink> pedestal3Unlocker;   // may be empty
    engine::DesignerEvent OnShowFirstDinoFilledFTUE;
    engine::DesignerEvent OnShowFirstDinoFilledSecondTimeFTUE;
    engine::DesignerEvent OnShowFirstDinoSoldFTUE;
    engine::DesignerEvent OnShowSecondDinoFilledFTUE;
    engine::DesignerEvent OnCashThoushandFTUE;
    engine::DesignerEvent OnShowFourthDinoFilledFTUE;
    engine::DesignerEvent OnShowFifthDinoFilledFTUE;
    engine::DesignerEvent OnShowExhibitionAi;
    engine::DesignerEvent OnShowBoneConverter;
    engine::DesignerEvent OnUpgradedOnce;

    // The record in memory: all zero from construction, the stored one from creation on.
    FTUEData ftueData;

    // Steps ---------------------------------------------------------------------------------------
    // First call: flag 1 and OnShowFirstDinoFilledFTUE. Later, while neither the second-time
    // flag nor the second-skeleton flag is set: flag 2 and OnShowFirstDinoFilledSecondTimeFTUE.
    void ShowFirstDinoFillFTUE();
    void ShowFirstDinoSoldFTUE();
    // Only while neither flag 4 nor flag 2 is set: the second-time hint and this one exclude
    // each other.
    void ShowSecondDinoFillFTUE();
    // Also stops watching the money.
    void ShowCashThoushandFTUE();
    // Its own flag and event, then, independently, the exhibition step's flag and event
    // (whichever of the fourth and fifth runs first). Stores the record even when nothing ran.
    void ShowFourthDinoFillFTUE();
    void ShowFifthDinoFillFTUE();
    void ShowBoneConverter();
    void ShowUpgradedOnceFTUE();

    // Lifecycle -----------------------------------------------------------------------------------
    void OnCreate() override;     // loads (or creates and stores) the record, watches the money
    void OnTeardown() override;   // stores the record, stops watching

    static void Describe(engine::TypeBuilder<FtueManager>& type);

private:
    // UpdatedAmount of the money: runs the cash step once the money held reaches the price the
    // third pedestal's spot still asks for (equal counts).
    void OnUpdatedResourceAmount();
    void StopWatchingMoney();
    // Sets `flag`; false when it was set already.
    bool SetFlag(int& flag);
    void SaveData();

    std::string _saveDataKey = SaveDataKey;
    engine::Handle<Qelvo::ResourceManager> _resourceManager;   // injected
    bool watchingMoney = false;
};
