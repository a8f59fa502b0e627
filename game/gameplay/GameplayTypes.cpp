#include "game/gameplay/GameplayTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/gameplay/AudioManager.h"
#include "game/gameplay/AudioManagerInstaller.h"
#include "game/gameplay/CarriableObjectConverter.h"
#include "game/gameplay/CarriableObjectSink.h"
#include "game/gameplay/CharacterMovmementState.h"
#include "game/gameplay/HapticsAdder.h"
#include "game/gameplay/Joystick.h"
#include "game/gameplay/JoystickControlledCharacter.h"
#include "game/gameplay/ObjectCarrier.h"
#include "game/gameplay/ObjectConsumer.h"
#include "game/gameplay/SfxType.h"
#include "game/gameplay/StaticCarriableObject.h"

namespace Velloran {

void RegisterGameplayTypes(engine::TypeRegistry& registry)
{
    registry.EnumNames<SfxType>(
        {{"Cash", 0}, {"Dig", 1}, {"BoneOut", 2}, {"UiButton", 3}, {"Unlock", 4}, {"BonePut", 5}});
    registry.EnumNames<CharacterMovmementState>({{"Standing", 0}, {"Running", 1}});
    registry.Component<Joystick>("Joystick");
    registry.Component<JoystickControlledCharacter>("JoystickControlledCharacter");
    registry.Component<AudioManager>("Velloran.AudioManager");
    registry.Component<HapticsAdder>("Velloran.HapticsAdder");
    registry.Asset<AudioManagerInstaller>("AudioManagerInstaller");

    // The carry system: the carrier, its receivers and the placeholders.
    registry.Component<ObjectCarrier>("Velloran.ObjectCarrier");
    registry.Component<CarriableObjectSink>("Velloran.CarriableObjectSink");
    registry.Component<CarriableObjectConverter>("Velloran.CarriableObjectConverter");
    registry.Component<StaticCarriableObject>("Velloran.StaticCarriableObject");
    registry.Component<ObjectConsumer>("Velloran.ObjectConsumer");
}

} // namespace Velloran
