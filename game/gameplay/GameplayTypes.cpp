/*
 * Ties the gameplay classes to the names that designer data uses for them. One function fills the
 * registry it is given, by kind: components, assets, a plain record and the names of enumeration
 * values. The strings are separate from the C++ names, so renaming a class leaves its data name
 * alone, while changing a string breaks data that still uses the old one. What a registered type
 * exposes, such as its fields and operations, is set by its own Describe and not here.
 */
#include "game/gameplay/GameplayTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/gameplay/AudioManager.h"
#include "game/gameplay/AudioManagerInstaller.h"
#include "game/gameplay/CameraManager.h"
#include "game/gameplay/CameraManagerInstaller.h"
#include "game/gameplay/CameraState.h"
#include "game/gameplay/CarriableObjectConverter.h"
#include "game/gameplay/CarriableObjectManager.h"
#include "game/gameplay/CarriableObjectSink.h"
#include "game/gameplay/CharacterMovmementState.h"
#include "game/gameplay/ConsumableObject.h"
#include "game/gameplay/ConsumableObjectSource.h"
#include "game/gameplay/DigLayer.h"
#include "game/gameplay/DigResetter.h"
#include "game/gameplay/DigTreasure.h"
#include "game/gameplay/DiggableChunk.h"
#include "game/gameplay/Digger.h"
#include "game/gameplay/Elevator.h"
#include "game/gameplay/ElevatorDoor.h"
#include "game/gameplay/ExhibitionDoor.h"
#include "game/gameplay/HapticsAdder.h"
#include "game/gameplay/Joystick.h"
#include "game/gameplay/JoystickControlledCharacter.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/ObjectCarrier.h"
#include "game/gameplay/ObjectConsumer.h"
#include "game/gameplay/ObjectiveLocator.h"
#include "game/gameplay/OutsideArrow.h"
#include "game/gameplay/SfxType.h"
#include "game/gameplay/SkeletonAssembler.h"
#include "game/gameplay/StaticCarriableObject.h"
#include "game/gameplay/TriggerEnterCamSwitcher.h"
#include "game/gameplay/UIPopupManager.h"
#include "game/gameplay/UIPopupManagerInstaller.h"
// The player hub, the game's installers and the small scene components.
#include "game/gameplay/GameDesignData.h"
#include "game/gameplay/MeshAnimationController.h"
#include "game/gameplay/MoveOnEnable.h"
#include "game/gameplay/ObjectCarrySystemInstaller.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/RunAnimType.h"
#include "game/gameplay/SkarrowInstaller.h"
#include "game/gameplay/SkinRandomizer.h"
#include "game/gameplay/XpWiseNewBoneViewer.h"

namespace Velloran {

void RegisterGameplayTypes(engine::TypeRegistry& registry)
{
    // Each name is paired with a number written by hand, so "Cash" stands for 0 and "BonePut" for
    // 5. Reordering or inserting enumerators in SfxType does not update this list; the two must be
    // changed together.
    registry.EnumNames<SfxType>(
        {{"Cash", 0}, {"Dig", 1}, {"BoneOut", 2}, {"UiButton", 3}, {"Unlock", 4}, {"BonePut", 5}});
    // JoystickControlledCharacter switches between these two states: a drag sets Running and a
    // release sets Standing. Its Describe does not list the current state as a field.
    registry.EnumNames<CharacterMovmementState>({{"Standing", 0}, {"Running", 1}});
    // Joystick and JoystickControlledCharacter are declared outside the Velloran namespace, and
    // their data names carry no prefix either.
    registry.Component<Joystick>("Joystick");
    registry.Component<JoystickControlledCharacter>("JoystickControlledCharacter");
    registry.Component<AudioManager>("Velloran.AudioManager");
    // Registered so that a scene can place it and a designer event can call its Impact operation.
    registry.Component<HapticsAdder>("Velloran.HapticsAdder");
    // The installer assets are registered under bare names, unlike the components with their
    // "Velloran." prefix. Keep each string exactly as it is, because the prefix can't be assumed
    // from the class.
    registry.Asset<AudioManagerInstaller>("AudioManagerInstaller");

    // Flying consumables and skeleton pedestals.
    registry.Component<CarriableObjectManager>("Velloran.CarriableObjectManager");
    registry.Component<ConsumableObject>("Velloran.ConsumableObject");
    registry.Component<ConsumableObjectSource>("Velloran.ConsumableObjectSource");
    registry.Component<SkeletonAssembler>("Velloran.SkeletonAssembler");

    // Dig site and objective arrow.
    registry.Component<Digger>("Velloran.Digger");
    registry.Component<DiggableChunk>("Velloran.DiggableChunk");
    // No include above is named after this type, so its declaration arrives through one of the
    // other headers. The same holds for ObjectiveLocatorManager and ObjectiveLocationSetter below.
    registry.Component<DiggableChunkGroup>("Velloran.DiggableChunkGroup");
    registry.Component<DigLayer>("Velloran.DigLayer");
    registry.Component<DigResetter>("Velloran.DigResetter");
    registry.Component<DigTreasure>("Velloran.DigTreasure");
    registry.Component<ObjectiveLocatorManager>("Velloran.ObjectiveLocatorManager");
    registry.Component<ObjectiveLocationSetter>("Velloran.ObjectiveLocationSetter");
    registry.Component<ObjectiveLocator>("Velloran.ObjectiveLocator");

    // Camera states and peeks.
    registry.EnumNames<CameraState>({{"Museum", 0}, {"DigSite", 1}, {"Peek", 2}});
    registry.Component<CameraManager>("Velloran.CameraManager");
    registry.Component<TriggerEnterCamSwitcher>("Velloran.TriggerEnterCamSwitcher");
    registry.Asset<CameraManagerInstaller>("CameraManagerInstaller");

    // The carry system: the carrier, its receivers and the placeholders.
    registry.Component<ObjectCarrier>("Velloran.ObjectCarrier");
    registry.Component<CarriableObjectSink>("Velloran.CarriableObjectSink");
    registry.Component<CarriableObjectConverter>("Velloran.CarriableObjectConverter");
    registry.Component<StaticCarriableObject>("Velloran.StaticCarriableObject");
    registry.Component<ObjectConsumer>("Velloran.ObjectConsumer");

    // Elevator and doors.
    registry.Component<Elevator>("Velloran.Elevator");
    // The Open and Close operations of this type are what an elevator's per-stop designer events
    // call around a ride.
    registry.Component<ElevatorDoor>("Velloran.ElevatorDoor");
    registry.Component<ExhibitionDoor>("Velloran.ExhibitionDoor");
    registry.Component<OutsideArrow>("Velloran.OutsideArrow");

    // Level manager and popup bus.
    registry.Component<LevelManager>("Velloran.LevelManager");
    registry.Component<UIPopupManager>("Velloran.UIPopupManager");
    registry.Asset<UIPopupManagerInstaller>("UIPopupManagerInstaller");

    // The player hub, the game's installers and the small scene components.
    registry.EnumNames<RunAnimType>({{"Standard", 0}, {"Digging", 1}});
    registry.Component<PlayerController>("Velloran.PlayerController");
    registry.Component<MeshAnimationController>("Velloran.MeshAnimationController");
    registry.Component<SkinRandomizer>("Velloran.SkinRandomizer");
    registry.Asset<SkarrowInstaller>("SkarrowInstaller");
    registry.Asset<ObjectCarrySystemInstaller>("ObjectCarrySystemInstaller");
    registry.Component<XpWiseNewBoneViewer>("Velloran.XpWiseNewBoneViewer");
    registry.Component<MoveOnEnable>("Velloran.MoveOnEnable");
    // A Record because DigSystemData is a plain struct, neither a component nor an asset. It only
    // appears as the value of the DigSystem field in GameDesignData. A file that gives just a
    // DiggableHealth of 5 keeps the default DiggableRepulsion of 3.
    registry.Record<GameDesign::DigSystemData>("Velloran.GameDesign.DigSystemData");
    // This asset's name spells out the nested GameDesign namespace, unlike the bare installer
    // names.
    registry.Asset<GameDesign::GameDesignData>("Velloran.GameDesign.GameDesignData");
}

} // namespace Velloran
