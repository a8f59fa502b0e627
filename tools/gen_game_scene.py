#!/usr/bin/env python3
"""Writes the game scene (data/scenes/Game.json), its templates (data/templates/) and the designer
assets only this scene uses. Deterministic: the same script writes the same bytes.

    python3 tools/gen_game_scene.py [data folder]     (default: the repository's data/)

Layout (object paths are stable; other tools and tests find things by them):
  Player                     the character: Mesh, Shovel (digger), Carrier, CarryRoot, Arrow, Bag
  Canvas/Joystick            the floating joystick (Ring, Knob) on the interface layer
  Canvas/Counters/Money      money counter; Canvas/Counters/Xp experience counter
  Canvas/Shop/Shovel, Canvas/Shop/Speed     the shop rows of the two upgrades
  Canvas/SalePopup           the sale popup (its panel Canvas/SalePopup/Root)
  Canvas/Tutorial            the first-time tutorial popups
  DigSite                    the dig site: Floor, Walls/*, Layer0..Layer4 (Chunk0..Chunk24), Treasure
  Museum/Pedestal1, Museum/Pedestal2     skeleton pedestals (Sink, Source, Bones/*)
  Museum/Stall1, Museum/Stall2           customer stalls at the pedestals (SaleTrigger under Stall1)
  Museum/Converter           the bone converter
  Museum/PayIn/*             pay-in spots that unlock areas
  Museum/Points/*            customers' destination points; Museum/Customers the pools' parent
  Museum/ExhibitionDoor      the exhibition entry's door
  Elevator                   Car (Point), Stops/Bottom, Stops/Top, DoorBottom, DoorTop
  Cameras                    camera rig (Museum, DigSite, Peek views); CameraVolumes/DigSite, /Museum
  Pools                      object pools (fossils, consumables, customers)
  RunLog                     log lines of the run's milestones
World: x east, y up, z north; the player starts at the origin, the dig site lies east of it and
the pedestals further east; one unit is one metre.
"""

import json
import os
import sys

LAYERS = 5
ROWS = 5            # chunk rows of a layer, along z
COLUMNS = 5         # chunk columns, along x
CHUNK_STEP = 0.5    # metres between neighbouring chunks
LAYER_STEP = 0.32   # the dig resetter's default move-down amount
SITE = (3.0, 0.5, 0.0)

PEDESTAL_BONES = {"Pedestal1": ["Skull", "Spine", "Tail"], "Pedestal2": ["Skull", "Ribs", "Legs", "Tail"]}


def ref(path, component=None):
    return "@" + path + (":" + component if component else "")


def call(target, operation, arg=None):
    entry = {"target": target, "call": operation}
    if arg is not None:
        entry["arg"] = arg
    return entry


def log_line(text):
    return call(ref("RunLog", "AiSignalReceiver"), "DebugMessage", text)


def obj(name, components=None, children=None, position=None, tag=None, active=None):
    o = {"name": name}
    if tag is not None:
        o["tag"] = tag
    if active is not None:
        o["active"] = active
    if position is not None:
        o["position"] = [round(v, 4) for v in position]
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def comp(type_name, **fields):
    c = {"type": type_name}
    c.update(fields)
    return c


# Assets ------------------------------------------------------------------------------------------

def curve(keys):
    return {"type": "Qelvo.LevelValueMapper", "levelValueCurve": {"keys": keys}}


def material(color):
    return {"type": "engine.Material", "color": color}


def assets():
    a = {}
    for name in ["PoolSystemInstaller"]:
        a["Installers/" + name] = {"type": name}
    a["Economy/Money"] = {"type": "Qelvo.ResourceData", "Name": "Money", "startingAmount": 0}
    a["Economy/Resources"] = {"type": "Qelvo.ResourceDatabase", "idWiseResource": ["asset:Economy/Money"]}
    a["Economy/XpLevels"] = curve([[1, 10], [2, 30], [3, 60], [4, 100], [5, 150]])
    a["Upgrades/Carry"] = curve([[0, 3], [1, 4], [2, 5], [3, 6], [4, 7], [5, 8]])
    a["Upgrades/Speed"] = curve([[0, 5], [1, 6], [2, 7], [3, 8]])
    a["Upgrades/ShovelMesh"] = curve([[0, 1], [1, 1.25], [2, 1.5], [3, 1.75]])
    a["Upgrades/ShovelCollider"] = curve([[0, 0.9], [1, 1.1], [2, 1.3], [3, 1.5]])
    a["Upgrades/ShovelCost"] = curve([[1, 20], [2, 40], [3, 80]])
    a["Upgrades/SpeedCost"] = curve([[1, 20], [2, 40], [3, 80]])
    a["Upgrades/ShovelItem"] = {"type": "Velloran.UpgradableItem", "levelCostMapper": "asset:Upgrades/ShovelCost"}
    a["Upgrades/SpeedItem"] = {"type": "Velloran.UpgradableItem", "levelCostMapper": "asset:Upgrades/SpeedCost"}
    a["Dig/Odd"] = material("#804020")
    a["Dig/Even"] = material("#C08040")
    a["Dig/Chunk"] = material("#605040")
    a["Dig/Floor"] = material("#4A3020")
    a["Bones/Hollow"] = material([0.5, 0.8, 1, 0.4])
    a["Bones/Bone"] = material([0.9, 0.85, 0.7, 1])
    a["World/Ground"] = material("#5A9E4B")
    a["World/Museum"] = material("#D8D0C0")
    a["World/Player"] = material("#3A6FD8")
    a["World/Spark"] = material("#FFD040")
    return a


def templates():
    t = {}
    # Fossil pieces, one template per kind; the experience level unlocks kinds.
    for kind in range(2):
        t["Fossil%d" % kind] = obj("Fossil%d" % kind, [
            comp("EzPoolObject"),
            comp("engine.SphereCollider", isTrigger=True, radius=0.2),
            comp("engine.ShapeRenderer", shape="Sphere", size=[0.35, 0.2, 0.35], material="asset:Bones/Bone"),
            comp("Velloran.CarriableObject", Id=kind, col="@:engine.SphereCollider", WillShowOffOnTouch=kind == 1)])
    t["Spark"] = obj("Spark", [
        comp("EzPoolObject"),
        comp("engine.ShapeRenderer", shape="Sphere", size=[0.2, 0.2, 0.2], material="asset:World/Spark"),
        comp("Velloran.ConsumableObject")])
    return t


# Scene -------------------------------------------------------------------------------------------

def audio():
    kinds = ["Cash", "Dig", "BoneOut", "UiButton", "Unlock", "BonePut"]
    return obj("Audio", [comp("Velloran.AudioManager", sfxIdWise=[ref("Audio/" + k) for k in kinds])],
               [obj(k, [comp("engine.AudioSource", clip="asset:Audio/" + k)]) for k in kinds])


def managers():
    return [
        obj("GameData", [comp("GameDataManager"), comp("LevelCounter", levelCount=1)]),
        audio(),
        obj("Economy", [comp("Qelvo.ResourceManager", resourceDatabase="asset:Economy/Resources")]),
        obj("Xp", [comp("Qelvo.XpManager", levelValueMapper="asset:Economy/XpLevels"), comp("Qelvo.XpAdder")]),
        obj("Upgrades", [comp("Velloran.UpgradeManager",
                              upgradableItems=["asset:Upgrades/ShovelItem", "asset:Upgrades/SpeedItem"],
                              levelWiseMaxCarry="asset:Upgrades/Carry",
                              levelWiseShovelMeshSize="asset:Upgrades/ShovelMesh",
                              levelWiseShovelColliderSize="asset:Upgrades/ShovelCollider",
                              levelWiseSpeed="asset:Upgrades/Speed")]),
        obj("Level", [comp("Velloran.LevelManager")]),
        obj("Popups", [comp("Velloran.UIPopupManager")]),
        obj("Objectives", [comp("Velloran.ObjectiveLocatorManager")]),
        obj("Pools", [comp("Velloran.PoolManager", digTreasurePool=[ref("Pools/Fossil0"), ref("Pools/Fossil1")])],
            [obj("Fossil0", [comp("EzPool", poolObject="template:Fossil0")]),
             obj("Fossil1", [comp("EzPool", poolObject="template:Fossil1")]),
             obj("Sparks", [comp("EzPool", poolObject="template:Spark")])],
            position=(0, -20, 0)),
        obj("Effects", [comp("Velloran.CarriableObjectManager",
                             objectConsumer=ref("Museum/Till", "Velloran.ObjectConsumer"),
                             consumablePool=[ref("Pools/Sparks")])]),
        obj("Ads", [comp("Velloran.AdsManager", settings="asset:Ads/AdsManagerSettings")]),
        obj("Pacing", [comp("Velloran.Monetization.InterstitialLoader")]),
        obj("RunLog", [comp("AiSignalReceiver")]),
    ]


def cameras():
    views = [("Museum", {"followTarget": ref("Player"), "followOffset": [0, 10, -8]}),
             ("DigSite", {"followTarget": ref("Player"), "followOffset": [0, 14, -6]}),
             ("Peek", {"followOffset": [0, 6, -6]})]
    return [
        obj("Cameras", [
            comp("engine.Animator", states=[{"name": n} for n, _ in views]),
            comp("engine.CameraStateSet", animator=ref("Cameras"),
                 states=[{"state": n, "view": ref("Cameras/" + n)} for n, _ in views])],
            [obj(n, [comp("engine.CameraView", **f)]) for n, f in views]),
        obj("CameraManager", [comp("Velloran.CameraManager", peekCamera=ref("Cameras/Peek"),
                                   cameraStateAnimator=ref("Cameras"))]),
        obj("CameraVolumes", children=[
            obj("DigSite", [comp("engine.BoxCollider", isTrigger=True, size=[COLUMNS * CHUNK_STEP + 2, 4, 8]),
                            comp("Velloran.TriggerEnterCamSwitcher", compareTag="Player", cameraState="DigSite")],
                position=(SITE[0] + (COLUMNS - 1) * CHUNK_STEP / 2, 0.5, 0)),
            obj("Museum", [comp("engine.BoxCollider", isTrigger=True, size=[6, 4, 8]),
                           comp("Velloran.TriggerEnterCamSwitcher", compareTag="Player", cameraState="Museum")],
                position=(13, 0.5, 0))]),
    ]


def chunk_path(layer, index):
    return "DigSite/Layer%d/Chunk%d" % (layer, index)


def dig_site():
    layers = []
    for l in range(LAYERS):
        chunks = []
        refs = []
        for r in range(ROWS):
            for c in range(COLUMNS):
                i = r * COLUMNS + c
                refs.append(ref(chunk_path(l, i)))
                chunks.append(obj("Chunk%d" % i, [
                    comp("engine.BoxCollider", isTrigger=True, enabled=False, size=[0.45, 0.2, 0.45]),
                    comp("engine.ShapeRenderer", size=[0.45, 0.2, 0.45], material="asset:Dig/Chunk"),
                    comp("Velloran.DiggableChunk")],
                    tag="Chunk", position=(c * CHUNK_STEP, 0, (r - (ROWS - 1) / 2) * CHUNK_STEP)))
        layers.append(obj("Layer%d" % l, [comp("Velloran.DigLayer", colliders=refs, chunks=refs),
                                          comp("Velloran.DiggableChunkGroup")],
                          chunks, position=(0, -LAYER_STEP * l, 0)))
    walls = [obj(n, [comp("engine.ShapeRenderer", shape="Plane", material="asset:Dig/Even")])
             for n in ["North", "South", "East", "West"]]
    return obj("DigSite", [comp("Velloran.DigResetter", floor=ref("DigSite/Floor"),
                                digUnderFloor=[ref("DigSite/Walls/" + n, "engine.ShapeRenderer")
                                               for n in ["North", "South", "East", "West"]],
                                oddMaterial="asset:Dig/Odd", evenMaterial="asset:Dig/Even",
                                startingChunksCount=ROWS * COLUMNS, layers=[ref("DigSite/Layer%d" % l)
                                                                             for l in range(LAYERS)])],
               [obj("Floor", [comp("engine.BoxCollider", center=[0, -0.7, 0], size=[60, 1, 40])]),
                obj("Walls", children=walls)] + layers,
               position=SITE)


def pedestal(name, position, bones, key):
    path = "Museum/" + name
    bone_objects = []
    for i, b in enumerate(bones):
        bone_objects.append(obj(b, [comp("engine.ShapeRenderer", material="asset:Bones/Hollow")],
                                position=(i - (len(bones) - 1) / 2, 1, 0)))
    return obj(name, [comp("Velloran.SkeletonAssembler",
                           carriableObjectSink=ref(path + "/Sink", "Velloran.CarriableObjectSink"),
                           hollowMaterial="asset:Bones/Hollow", boneMaterial="asset:Bones/Bone",
                           bones=[ref(path + "/Bones/" + b) for b in bones], saveDataKey=key,
                           CompletedAssembly=[
                               call(ref(path + "/Sink", "Velloran.CarriableObjectSink"), "SetLimitReached", True),
                               call(ref(path + "/Source", "Velloran.ConsumableObjectSource"), "SpawnConsumables", 5),
                               log_line("skeleton complete: " + name)])],
               [obj("Sink", [comp("engine.BoxCollider", isTrigger=True, size=[3, 4, 3]),
                             comp("Velloran.CarriableObjectSink", InputId=0, ReceivedCarriableObject=[
                                 call(ref(path, "Velloran.SkeletonAssembler"), "RevealBone"),
                                 call(ref("Xp", "Qelvo.XpAdder"), "AddXp", 10),
                                 log_line("bone placed: " + name)])],
                    position=(0, 0, -2)),
                obj("Source", [comp("Velloran.ConsumableObjectSource")], position=(0, 1, 0)),
                obj("Bones", children=bone_objects)],
               position=position)


def museum():
    return obj("Museum", children=[
        pedestal("Pedestal1", (15, 0.5, 2), PEDESTAL_BONES["Pedestal1"], "Pedestal1"),
        pedestal("Pedestal2", (15, 0.5, -6), PEDESTAL_BONES["Pedestal2"], "Pedestal2"),
        obj("Till", [comp("Velloran.ObjectConsumer")], position=(8, 1, 10)),
        obj("EastWall", [comp("engine.BoxCollider", size=[0.5, 3, 30])], position=(17.5, 1, 0)),
        obj("WestWall", [comp("engine.BoxCollider", size=[0.5, 3, 30])], position=(-4.5, 1, 0)),
    ])


def player():
    return [
        obj("Canvas", [comp("engine.Canvas")], [
            obj("Joystick", [comp("Joystick", _innerCircle=ref("Canvas/Joystick/Knob"),
                                  _outerCircle=ref("Canvas/Joystick/Ring"))],
                [obj("Ring", active=False), obj("Knob", active=False)])]),
        obj("ToPedestal", [comp("Velloran.ObjectiveLocationSetter", target=ref("Museum/Pedestal1"))]),
        obj("Locator", [comp("Velloran.ObjectiveLocator", character=ref("Player"), arrowRoot=ref("Player/Arrow"),
                             hideOnDistance=6)]),
        obj("Player", [
            comp("engine.RigidBody"),
            comp("engine.SphereCollider", radius=0.5),
            comp("JoystickControlledCharacter", _joystick=ref("Canvas/Joystick"), _meshRoot=ref("Player/Mesh")),
            comp("Velloran.MeshAnimationController", animator=ref("Player/Mesh")),
            comp("Velloran.PlayerController", shovelMesh=ref("Player/Shovel/Blade"),
                 shovelCollider=ref("Player/Shovel"), maxCapacityText=ref("Player/Bag"),
                 maxCapacityIndicator=ref("Player/Bag/Full"), meshAnimationController=ref("Player"),
                 joystick=ref("Canvas/Joystick"), joystickControlledCharacter=ref("Player"),
                 digger=ref("Player/Shovel"), playerRigidBody=ref("Player"), objectCarrier=ref("Player/Carrier"))],
            [obj("Mesh", [comp("engine.Animator", states=[{"name": "Run"}]),
                          comp("engine.ShapeRenderer", shape="Capsule", size=[0.8, 1, 0.8],
                               material="asset:World/Player")]),
             obj("Shovel", [
                 comp("engine.RigidBody", kinematic=True, gravity=False),
                 comp("engine.SphereCollider", isTrigger=True, radius=0.9),
                 comp("Velloran.Digger")],
                 [obj("Blade")], position=(0, -0.3, 0)),
             obj("Carrier", [
                 comp("engine.SphereCollider", isTrigger=True, radius=1.0),
                 comp("Velloran.ObjectCarrier", carryRoot=ref("Player/CarryRoot"), ReachedMaxCapacity=[
                     call(ref("ToPedestal", "Velloran.ObjectiveLocationSetter"), "SetObjectiveLocation"),
                     log_line("carrier full")])]),
             obj("CarryRoot", position=(0, 1, -0.5)),
             obj("Arrow", position=(0, 2, 0)),
             obj("Bag", [comp("engine.TextLabel", text="0/0")], [obj("Full", active=False)], position=(0, 2.5, 0))],
            tag="Player", position=(0, 0.8, 0)),
    ]


INSTALLERS = [
    "asset:Installers/GameDataManagerInstaller",
    "asset:Installers/SkarrowInstaller",
    "asset:Installers/ObjectCarrySystemInstaller",
    "asset:Installers/AudioManagerInstaller",
    "asset:Installers/CameraManagerInstaller",
    "asset:Installers/UIPopupManagerInstaller",
    "asset:Installers/EconomySystemInstaller",
    "asset:Installers/XpSystemInstaller",
    "asset:Installers/PoolSystemInstaller",
    "asset:Installers/VelloranLiteInstaller",
    "asset:Installers/MonetizationInstaller",
]


def scene():
    objects = managers() + cameras() + [dig_site(), museum()] + player()
    return {"name": "Game", "installers": INSTALLERS, "objects": objects}


def write(path, value):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = json.dumps(value, indent=1, ensure_ascii=False) + "\n"
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")
    write(os.path.join(root, "scenes", "Game.json"), scene())
    for name, value in sorted(templates().items()):
        write(os.path.join(root, "templates", name + ".json"), value)
    for name, value in sorted(assets().items()):
        write(os.path.join(root, "assets", name + ".json"), value)


if __name__ == "__main__":
    main()
