#include "game/gameplay/GameplayTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/gameplay/AudioManager.h"
#include "game/gameplay/AudioManagerInstaller.h"
#include "game/gameplay/CarriableObjectManager.h"
#include "game/gameplay/CharacterMovmementState.h"
#include "game/gameplay/ConsumableObject.h"
#include "game/gameplay/ConsumableObjectSource.h"
#include "game/gameplay/HapticsAdder.h"
#include "game/gameplay/Joystick.h"
#include "game/gameplay/JoystickControlledCharacter.h"
#include "game/gameplay/SfxType.h"
#include "game/gameplay/SkeletonAssembler.h"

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

    // Flying consumables and skeleton pedestals.
    registry.Component<CarriableObjectManager>("Velloran.CarriableObjectManager");
    registry.Component<ConsumableObject>("Velloran.ConsumableObject");
    registry.Component<ConsumableObjectSource>("Velloran.ConsumableObjectSource");
    registry.Component<SkeletonAssembler>("Velloran.SkeletonAssembler");
}

} // namespace Velloran
