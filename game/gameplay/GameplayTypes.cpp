#include "game/gameplay/GameplayTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/gameplay/AudioManager.h"
#include "game/gameplay/AudioManagerInstaller.h"
#include "game/gameplay/CameraManager.h"
#include "game/gameplay/CameraManagerInstaller.h"
#include "game/gameplay/CameraState.h"
#include "game/gameplay/CharacterMovmementState.h"
#include "game/gameplay/HapticsAdder.h"
#include "game/gameplay/Joystick.h"
#include "game/gameplay/JoystickControlledCharacter.h"
#include "game/gameplay/SfxType.h"
#include "game/gameplay/TriggerEnterCamSwitcher.h"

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

    // Camera states and peeks.
    registry.EnumNames<CameraState>({{"Museum", 0}, {"DigSite", 1}, {"Peek", 2}});
    registry.Component<CameraManager>("Velloran.CameraManager");
    registry.Component<TriggerEnterCamSwitcher>("Velloran.TriggerEnterCamSwitcher");
    registry.Asset<CameraManagerInstaller>("CameraManagerInstaller");
}

} // namespace Velloran
