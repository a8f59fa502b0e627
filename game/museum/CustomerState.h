#pragma once
// One state of a museum customer: the kind of point it walks to, whether it waits there, and
// which states may follow.

#include <vector>

#include "engine/scene/Asset.h"
#include "engine/scene/TypeRegistry.h"
#include "game/museum/AiSignal.h"
#include "game/museum/DestinationType.h"

// Filled from an asset file:
//   "DestinationType"    : the kind of point, by name or number (Entry)
//   "NextPossibleStates" : states that may follow, "asset:Path" each, picked uniformly ([])
//   "WillPauseAtEnd"     : true: wait at the point on arrival; false: linger 2.5 s and move on
//                          (false)
//   "StartedState"       : signal raised when a decision starts this state (null)
//   "EndedState"         : signal raised at every arrival in this state (null)
// States may name each other in a cycle; the asset database resolves that.
class CustomerState final : public engine::Asset
{
public:
    static constexpr const char* AssetMenu = "Skarrow/Create Customer State";
    static constexpr const char* DefaultFileName = "New Customer State";

    ::DestinationType DestinationType = ::DestinationType::Entry;
    std::vector<CustomerState*> NextPossibleStates;
    bool WillPauseAtEnd = false;
    AiSignal* StartedState = nullptr;
    AiSignal* EndedState = nullptr;

    // An entry of NextPossibleStates drawn uniformly; null when the list is empty (or the drawn
    // entry is empty), which the customer reports.
    CustomerState* GetRandomNextState() const;
    // Raise StartedState / EndedState when set and someone listens.
    void StartState() const;
    void EndState() const;

    static void Describe(engine::TypeBuilder<CustomerState>& type)
    {
        type.Field("DestinationType", &CustomerState::DestinationType)
            .Field("NextPossibleStates", &CustomerState::NextPossibleStates)
            .Field("WillPauseAtEnd", &CustomerState::WillPauseAtEnd)
            .Field("StartedState", &CustomerState::StartedState)
            .Field("EndedState", &CustomerState::EndedState);
    }
};
