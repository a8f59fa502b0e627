/*
 * Ties the museum's C++ types to the names that scene and asset data use for them. The one
 * function fills the registry it is handed: enum names first, then records, then the assets and
 * components whose descriptions build on those records. It keeps no state of its own, and a new
 * museum type needs a line here before designer data can name it.
 */
#include "game/museum/MuseumTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/museum/AiAgentTest.h"
#include "game/museum/AutoHideUIPopup.h"
#include "game/museum/AiSignal.h"
#include "game/museum/CustomerStall.h"
#include "game/museum/CustomerState.h"
#include "game/museum/DestinationPoint.h"
#include "game/museum/DestinationPointsManager.h"
#include "game/museum/DestinationType.h"
#include "game/museum/FtueManager.h"
#include "game/museum/SellUIPopup.h"

void RegisterMuseumTypes(engine::TypeRegistry& registry)
{
    // Each pair ties a data name to a number, so "Stall_C" in a scene stands for 4. The table is
    // kept by hand and must follow DestinationType whenever its values change.
    registry.EnumNames<DestinationType>({{"Entry", 0},
                                         {"Exit", 1},
                                         {"Stall_A", 2},
                                         {"Stall_B", 3},
                                         {"Stall_C", 4},
                                         {"Stall_D", 5},
                                         {"Stall_E", 6},
                                         {"Stall_F", 7},
                                         {"Exhibition", 8}});

    // Records first: the descriptions below read fields of these types.
    registry.Record<SignalWiseEvent>("SignalWiseEvent");
    registry.Record<AiSignalInvoker>("AiSignalInvoker");
    registry.Asset<AiSignal>("AiSignal");
    registry.Component<AiSignalReceiver>("AiSignalReceiver");

    registry.Component<DestinationPointsManager>("DestinationPointsManager");
    registry.Component<DestinationPoint>("DestinationPoint");

    registry.Asset<CustomerState>("CustomerState");
    registry.Component<AiAgentTest>("AiAgentTest");

    registry.Component<CustomerStall>("CustomerStall");
    registry.Component<ExhibitionEntry>("ExhibitionEntry");

    // The sale popup, the self-hiding popup and the tutorial.
    registry.Component<SellUIPopup>("SellUIPopup");
    registry.Component<SellUIPopupTrigger>("SellUIPopupTrigger");
    registry.Component<AutoHideUIPopup>("AutoHideUIPopup");
    registry.Component<FtueManager>("FtueManager");
}
