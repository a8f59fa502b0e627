#!/usr/bin/env python3
"""Writes the game scene (data/scenes/Game.json), its templates (data/templates/) and the designer
assets only this scene uses. Deterministic: the same script writes the same bytes.

    python3 tools/gen_game_scene.py [data folder]     (default: the repository's data/)

Layout (object paths are stable; other tools and tests find things by them):
  Player                     the character: Mesh, Shovel (digger), Carrier, CarryRoot, Arrow, Bag
  Canvas/Joystick            the floating joystick (Ring, Knob) on the interface layer
  Canvas/Counters/Money      money counter; Canvas/Counters/Xp experience counter
  Canvas/Shop/Shovel, Canvas/Shop/Speed     the shop rows of the two upgrades
  Canvas/SalePopup1, Canvas/SalePopup2   the sale popups of the two stalls (panels .../Root, buttons
                             Root/Sell at (165, 390), Root/Cancel at (375, 390), Root/Rv at (270, 550)
                             on the 540 x 960 screen, each with its Label)
  Canvas/Tutorial/*          the first-time tutorial's self-hiding popups; Ftue the tutorial manager
  DigSite                    the dig site: Floor (its drawn ground Ground0..), Walls/*, Bottom, Layer0..Layer4
                             (Chunk0..Chunk24), Treasure
  Museum/Pedestal1, Museum/Pedestal2     skeleton pedestals (Sink, Source, Bones/*)
  Museum/Stall1, Museum/Stall2           customer stalls at the pedestals (each with its SaleTrigger)
  Museum/Converter           the bone converter
  Museum/PayIn/*             pay-in spots that unlock areas
  Museum/Points/*            customers' destination points (registry: Points); Museum/Customers/*
  Museum/Floor               the customers' walkable floor (navigation mesh)
  Museum/ExhibitionDoor      the exhibition entry's door
  Elevator                   Car (Point, Floor), Stops/Bottom, Stops/Top, Gallery, Shaft, DoorBottom, DoorTop
  Cameras                    camera rig (Museum, DigSite, Peek views); CameraManager;
                             CameraVolumes/DigSite, CameraVolumes/Museum the switch volumes
  Pools                      object pools (Fossil0, Fossil1 pieces, Sparks consumables)
  RunLog                     log lines of the run's milestones
  Economy, Xp, Upgrades, Level, Popups, Objectives, Effects, Ads, Pacing, Audio, GameData   managers
World: x east, y up, z north; one unit is one metre. The player starts at the origin; the dig site
(x 3..5, z -1..1) lies east of it and the pedestals' sinks east again (x ~15); the sale spot of
the first stall is at (16.3, 5.5), the exhibition's pay-in spot at (1, 7), the elevator's car at
(-4.2, 4) rides 3 m up to the gallery north of it. The dig site's floor is the floor of the whole
level and goes down a layer step at each layer change, everything standing on it with it.
Customers walk on the museum hall's navigation floor (x 5..19, z -15..15).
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

# Tuned so that the scripted run of tests/e2e sells its first skeleton within seconds.
CUSTOMERS = 4
FOSSILS_OUT = 60    # pieces of one kind out at once (bag, ground, in flight): digging on with a full bag stops dropping more
CUSTOMER_SPEED = 3.5      # metres a second
SALE_PRICE = 120          # money a customer pays for a complete skeleton
EXHIBITION_PRICE = 50     # the pay-in spot that opens the exhibition door
PEDESTAL2_PRICE = 300     # the pay-in spot that opens the second pedestal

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


def obj(name, components=None, children=None, position=None, tag=None, active=None, rotation=None, scale=None):
    o = {"name": name}
    if tag is not None:
        o["tag"] = tag
    if active is not None:
        o["active"] = active
    if position is not None:
        o["position"] = [round(v, 4) for v in position]
    if rotation is not None:
        o["rotation"] = rotation
    if scale is not None:
        o["scale"] = scale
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
    # Ten experience a delivered piece: level 2 at the third piece, level 3 at the sixth.
    a["Economy/XpLevels"] = curve([[1, 10], [2, 30], [3, 60], [4, 100], [5, 150]])
    a["Upgrades/Carry"] = curve([[0, 3], [1, 4], [2, 5], [3, 6], [4, 7], [5, 8]])
    a["Upgrades/Speed"] = curve([[0, 5], [1, 6], [2, 7], [3, 8]])
    a["Upgrades/ShovelMesh"] = curve([[0, 1], [1, 1.25], [2, 1.5], [3, 1.75]])
    # Radius in metres: at level 0 one pass along the middle row reaches all five rows.
    a["Upgrades/ShovelCollider"] = curve([[0, 0.9], [1, 1.1], [2, 1.3], [3, 1.5]])
    a["Upgrades/ShovelCost"] = curve([[1, 20], [2, 40], [3, 80]])
    a["Upgrades/SpeedCost"] = curve([[1, 20], [2, 40], [3, 80]])
    a["Upgrades/ShovelItem"] = {"type": "Velloran.UpgradableItem", "levelCostMapper": "asset:Upgrades/ShovelCost"}
    a["Upgrades/SpeedItem"] = {"type": "Velloran.UpgradableItem", "levelCostMapper": "asset:Upgrades/SpeedCost"}
    a["Dig/Odd"] = material("#804020")
    a["Dig/Even"] = material("#C08040")
    a["Dig/Chunk"] = material("#605040")
    a["Bones/Hollow"] = material([0.5, 0.8, 1, 0.4])
    a["Bones/Bone"] = material([0.9, 0.85, 0.7, 1])
    a["World/Museum"] = material("#D8D0C0")
    a["World/Ground"] = material("#7BA05B")
    a["World/Player"] = material("#3A6FD8")
    a["World/Spark"] = material("#FFD040")
    a["World/Customer"] = material("#E07050")
    a["World/Door"] = material("#705030")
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
    t["Chunk"] = obj("Chunk", [
        comp("engine.BoxCollider", isTrigger=True, enabled=False, size=[0.45, 0.2, 0.45]),
        comp("engine.ShapeRenderer", size=[0.45, 0.2, 0.45], material="asset:Dig/Chunk"),
        comp("Velloran.DiggableChunk")], tag="Chunk")
    t["Bone"] = obj("Bone", [comp("engine.ShapeRenderer", size=[0.6, 0.3, 0.3], material="asset:Bones/Hollow")])
    t["Customer"] = obj("Customer", [
        comp("engine.NavWalker", maxSpeed=CUSTOMER_SPEED),
        comp("engine.Animator"),
        comp("engine.ShapeRenderer", shape="Capsule", size=[0.7, 1.6, 0.7], material="asset:World/Customer"),
        comp("AiAgentTest", startingState="asset:Museum/States/Entering", forcedExitState="asset:Museum/States/Leaving",
             animator="@:engine.Animator", enableLongWaitPreventor=True)])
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
            [obj("Fossil0", [comp("EzPool", poolObject="template:Fossil0", maxObjectCount=FOSSILS_OUT + 1)]),
             obj("Fossil1", [comp("EzPool", poolObject="template:Fossil1", maxObjectCount=FOSSILS_OUT + 1)]),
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
    # The museum and dig-site views look down at the player from behind; the camera manager only
    # moves the peek view onto its target, so that view is turned once to look down at the point
    # its offset leaves it above (45 degrees for an offset as high as it is far back).
    views = [("Museum", {"followTarget": ref("Player"), "followOffset": [0, 10, -8], "aimTarget": ref("Player")}),
             ("DigSite", {"followTarget": ref("Player"), "followOffset": [0, 14, -6], "aimTarget": ref("Player")}),
             ("Peek", {"followOffset": [0, 6, -6]})]
    return [
        obj("Cameras", [
            comp("engine.Animator", states=[{"name": n} for n, _ in views]),
            comp("engine.CameraStateSet", animator=ref("Cameras"),
                 states=[{"state": n, "view": ref("Cameras/" + n)} for n, _ in views])],
            [obj(n, [comp("engine.CameraView", **f)], rotation=[45, 0, 0] if n == "Peek" else None)
             for n, f in views]),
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


# The drawn ground over the floor's whole extent, in world x and z: open over the pit, over the
# elevator's shaft, whose car rides below the ground at its bottom stop, and where the museum
# hall's own floor is drawn.
FLOOR_SIZE = (60, 40)
GROUND = (SITE[0] - FLOOR_SIZE[0] / 2, SITE[0] + FLOOR_SIZE[0] / 2, SITE[2] - FLOOR_SIZE[1] / 2, SITE[2] + FLOOR_SIZE[1] / 2)
HALL = (12, 0, 0)
HALL_SIZE = (14, 30)
GROUND_HOLES = [(HALL[0] - HALL_SIZE[0] / 2, HALL[0] + HALL_SIZE[0] / 2, HALL[2] - HALL_SIZE[1] / 2,
                 HALL[2] + HALL_SIZE[1] / 2),
                (SITE[0] - 0.4, SITE[0] + (COLUMNS - 1) * CHUNK_STEP + 0.4, -(ROWS - 1) * CHUNK_STEP / 2 - 0.4,
                 (ROWS - 1) * CHUNK_STEP / 2 + 0.4),
                (-5.0, -3.4, 3.2, 4.8)]


def ground_pieces():
    """Rectangles (x0, x1, z0, z1) covering GROUND but not GROUND_HOLES."""
    x0, x1, z0, z1 = GROUND
    cuts = sorted({x0, x1} | {min(max(v, x0), x1) for h in GROUND_HOLES for v in h[:2]})
    pieces = []
    for a, b in zip(cuts, cuts[1:]):
        if b - a < 1e-6:
            continue
        blocked = sorted((h[2], h[3]) for h in GROUND_HOLES if h[0] < b and h[1] > a)
        start = z0
        for lo, hi in blocked + [(z1, z1)]:
            if lo > start:
                pieces.append((a, b, start, lo))
            start = max(start, hi)
    # Join neighbouring bands of the same z extent, so the ground is a few large planes.
    joined = []
    for p in pieces:
        match = next((i for i, q in enumerate(joined) if q[1] == p[0] and q[2:] == p[2:]), None)
        if match is None:
            joined.append(p)
        else:
            joined[match] = (joined[match][0], p[1], p[2], p[3])
    return joined


def ground():
    # Children of the floor, level with its top: they go down with it at each layer change, so the
    # player is always drawn standing on them.
    floor_top = -0.7 + 0.5
    return [obj("Ground%d" % i, [comp("engine.ShapeRenderer", shape="Plane", size=[b - a, 1, d - c],
                                      material="asset:World/Ground")],
                position=((a + b) / 2 - SITE[0], floor_top, (c + d) / 2 - SITE[2]))
            for i, (a, b, c, d) in enumerate(ground_pieces())]


def dig_site():
    layers = []
    for l in range(LAYERS):
        chunks = []
        refs = []
        for r in range(ROWS):
            for c in range(COLUMNS):
                i = r * COLUMNS + c
                refs.append(ref(chunk_path(l, i)))
                chunk = obj("Chunk%d" % i, position=(c * CHUNK_STEP, 0, (r - (ROWS - 1) / 2) * CHUNK_STEP))
                chunk["template"] = "Chunk"
                chunks.append(chunk)
        layers.append(obj("Layer%d" % l, [comp("Velloran.DigLayer", colliders=refs, chunks=refs),
                                          comp("Velloran.DiggableChunkGroup")],
                          chunks, position=(0, -LAYER_STEP * l, 0)))
    # The pit's sides, repainted at every layer change.
    width = (COLUMNS - 1) * CHUNK_STEP
    depth = (ROWS - 1) * CHUNK_STEP
    sides = {"North": ((width / 2, -0.7, depth / 2 + 0.35), (width + 0.8, 1.4, 0.1)),
             "South": ((width / 2, -0.7, -depth / 2 - 0.35), (width + 0.8, 1.4, 0.1)),
             "East": ((width + 0.35, -0.7, 0), (0.1, 1.4, depth + 0.8)),
             "West": ((-0.35, -0.7, 0), (0.1, 1.4, depth + 0.8))}
    walls = [obj(n, [comp("engine.ShapeRenderer", size=list(size), material="asset:Dig/Even")], position=at)
             for n, (at, size) in sides.items()]
    return obj("DigSite", [comp("Velloran.DigResetter", floor=ref("DigSite/Floor"),
                                digUnderFloor=[ref("DigSite/Walls/" + n, "engine.ShapeRenderer")
                                               for n in ["North", "South", "East", "West"]],
                                oddMaterial="asset:Dig/Odd", evenMaterial="asset:Dig/Even",
                                startingChunksCount=ROWS * COLUMNS, layers=[ref("DigSite/Layer%d" % l)
                                                                             for l in range(LAYERS)])],
               [obj("Floor", [comp("engine.BoxCollider", center=[0, -0.7, 0], size=[FLOOR_SIZE[0], 1, FLOOR_SIZE[1]])],
                    ground()),
                obj("Walls", children=walls),
                # The pit's bottom, under the last layer.
                obj("Bottom", [comp("engine.ShapeRenderer", shape="Plane", size=[width + 0.6, 1, depth + 0.6],
                                    material="asset:Dig/Odd")], position=(width / 2, -1.4, 0)),
                # Buried under the middle of the fourth layer: the shovel reaches it once that
                # layer is being dug, and the treasure turns into a piece of its kind.
                obj("Treasure", [
                    comp("engine.BoxCollider", isTrigger=True, size=[0.4, 0.3, 0.4]),
                    comp("engine.ShapeRenderer", shape="Sphere", size=[0.35, 0.25, 0.35], material="asset:Bones/Bone"),
                    comp("Velloran.DigTreasure", treasureId=1),
                    comp("TriggerEnterCustomEvents", compareTag="Shovel",
                         EnteredTrigger=[call(ref("DigSite/Treasure", "Velloran.DigTreasure"), "GetReleased"),
                                         log_line("treasure found")])],
                    position=((COLUMNS - 1) / 2 * CHUNK_STEP, -LAYER_STEP * 4.5, 0))] + layers,
               position=SITE)


def pedestal(name, position, bones, key, completed_calls, sink_active=True, kind=0):
    path = "Museum/" + name
    bone_objects = []
    for i, b in enumerate(bones):
        bone = obj(b, position=(i - (len(bones) - 1) / 2, 1, 0))
        bone["template"] = "Bone"
        bone_objects.append(bone)
    return obj(name, [comp("Velloran.SkeletonAssembler",
                           carriableObjectSink=ref(path + "/Sink", "Velloran.CarriableObjectSink"),
                           hollowMaterial="asset:Bones/Hollow", boneMaterial="asset:Bones/Bone",
                           bones=[ref(path + "/Bones/" + b) for b in bones], saveDataKey=key,
                           CompletedAssembly=[
                               call(ref(path + "/Sink", "Velloran.CarriableObjectSink"), "SetLimitReached", True),
                               call(ref(path + "/Source", "Velloran.ConsumableObjectSource"), "SpawnConsumables", 5),
                               log_line("skeleton complete: " + name)] + completed_calls)],
               [obj("Sink", [comp("engine.BoxCollider", isTrigger=True, size=[3, 4, 3]),
                             comp("Velloran.CarriableObjectSink", InputId=kind, ReceivedCarriableObject=[
                                 call(ref(path, "Velloran.SkeletonAssembler"), "RevealBone"),
                                 call(ref("Xp", "Qelvo.XpAdder"), "AddXp", 10),
                                 log_line("bone placed: " + name)])],
                    position=(0, 0, -2), active=None if sink_active else False),
                obj("Source", [comp("Velloran.ConsumableObjectSource")],
                    position=(0, 1, 0)),
                obj("Bones", children=bone_objects)],
               position=position)


def point(name, kind, position, stopped=None):
    return obj(name, [comp("DestinationPoint", DestinationType=kind, StoppedAtThisPoint=stopped or [])],
               position=position)


def stall(index, pedestal_name, kind, points, trigger_position):
    path = "Museum/Stall%d" % index
    return obj("Stall%d" % index, [
        comp("CustomerStall", skeletonAssembler=ref("Museum/" + pedestal_name),
             destinationPoint=[ref("Museum/Points/" + p) for p in points],
             OfferingMoney=[call(ref(path + "/SaleTrigger"), "SetSelfActive", True),
                            log_line("sale offered: Stall%d" % index)]),
        comp("Qelvo.ResourceAdder", resourceToAdd="asset:Economy/Money")],
        [obj("SaleTrigger", [comp("engine.BoxCollider", isTrigger=True, size=[2.5, 3, 2.5]),
                             comp("SellUIPopupTrigger", sellUIPopup=ref("Canvas/SalePopup%d" % index, "SellUIPopup"))],
             position=trigger_position, active=False)])


def pay_in(name, position, price, paid_calls):
    path = "Museum/PayIn/" + name
    return obj(name, [
        comp("engine.BoxCollider", isTrigger=True, size=[2, 2, 2]),
        comp("Qelvo.ResourceSink", consumableResource={"ResourceData": "asset:Economy/Money", "AmountNeeded": price},
             amountNeededText=ref(path + "/Price", "engine.TextLabel"),
             ConsumedAll=paid_calls + [call(ref(path), "SetSelfActive", False)])],
        [obj("Price", [comp("engine.TextLabel", text=str(price))], position=(0, 1.5, 0))], position=position)


FTUE = "Ftue"


def ftue(operation):
    return call(ref(FTUE, "FtueManager"), operation)


def museum():
    stall1_points = ["Stall1A", "Stall1B"]
    stall2_points = ["Stall2A", "Stall2B"]
    to_entry = [call(ref("Museum/Entry", "ExhibitionEntry"), "OfferMoney")]
    points = [
        point("Entry1", "Entry", (10, 0, 11), to_entry),
        point("Entry2", "Entry", (12, 0, 11), to_entry),
        point("Exhibit1", "Exhibition", (10, 0, -3)),
        point("Exhibit2", "Exhibition", (11, 0, 7)),
        point("Stall1A", "Stall_A", (12.5, 0, 4), [call(ref("Museum/Stall1", "CustomerStall"), "OfferMoney")]),
        point("Stall1B", "Stall_A", (14, 0, 5), [call(ref("Museum/Stall1", "CustomerStall"), "OfferMoney")]),
        point("Stall2A", "Stall_B", (12.5, 0, -9), [call(ref("Museum/Stall2", "CustomerStall"), "OfferMoney")]),
        point("Stall2B", "Stall_B", (14, 0, -10), [call(ref("Museum/Stall2", "CustomerStall"), "OfferMoney")]),
        # Beside the entry: a customer sent out walks to the exit and back to the entry inside
        # the long-wait timer's 10 s, so it comes in again instead of being turned back for ever.
        point("Exit", "Exit", (7, 0, 13.5)),
    ]
    customers = []
    for i in range(CUSTOMERS):
        c = obj("Customer%d" % i, position=(9 + 1.2 * i, 0, 13))
        c["template"] = "Customer"
        customers.append(c)
    return obj("Museum", children=[
        obj("Floor", [comp("engine.NavFloor", center=[0, -0.1, 0], size=[HALL_SIZE[0], 0.2, HALL_SIZE[1]]),
                      comp("engine.ShapeRenderer", shape="Plane", size=[HALL_SIZE[0], 1, HALL_SIZE[1]],
                           material="asset:World/Museum")],
            position=HALL),
        pedestal("Pedestal1", (15, 0.5, 2), PEDESTAL_BONES["Pedestal1"], "Pedestal1",
                 [ftue("ShowFirstDinoFillFTUE")]),
        pedestal("Pedestal2", (15, 0.5, -6), PEDESTAL_BONES["Pedestal2"], "Pedestal2",
                 [ftue("ShowSecondDinoFillFTUE")], sink_active=False, kind=1),
        stall(1, "Pedestal1", "Stall_A", stall1_points, (16.3, 0.5, 5.5)),
        stall(2, "Pedestal2", "Stall_B", stall2_points, (16.3, 0.5, -10)),
        obj("Entry", [comp("ExhibitionEntry", destinationPoint=[ref("Museum/Points/Entry1"),
                                                                ref("Museum/Points/Entry2")])]),
        obj("Points", children=points),
        obj("Customers", children=customers),
        obj("Converter", [
            comp("engine.BoxCollider", isTrigger=True, size=[2.5, 3, 2.5]),
            comp("Velloran.CarriableObjectConverter", InputId=1, outputId=0, outputPerInputCount=1,
                 inputPosition=ref("Museum/Converter/In"), outputPosition=ref("Museum/Converter/Out"),
                 outputPosScatter=[0.5, 0, 0.5]),
            comp("TriggerEnterCustomEvents", compareTag="Player", EnteredTrigger=[ftue("ShowBoneConverter")])],
            [obj("In", position=(0, 1, 0)), obj("Out", position=(0, 0.2, -2))], position=(6, 0.5, -8)),
        obj("PayIn", children=[
            pay_in("Exhibition", (1, 0.5, 7), EXHIBITION_PRICE,
                   [call(ref("Museum/ExhibitionDoor", "Velloran.ExhibitionDoor"), "OpenExhibitionDoor")]),
            pay_in("Pedestal2", (12, 0.5, -5), PEDESTAL2_PRICE,
                   [call(ref("Museum/Pedestal2/Sink"), "SetSelfActive", True), log_line("pedestal unlocked: Pedestal2")]),
        ]),
        obj("ExhibitionDoor", [comp("Velloran.ExhibitionDoor", OnOpenExhibitionDoor=[
            call(ref("Museum/ExhibitionDoor/Panel"), "SetSelfActive", False), log_line("exhibition door open")])],
            [obj("Panel", [comp("engine.BoxCollider", size=[4, 3, 0.3]),
                           comp("engine.ShapeRenderer", size=[4, 3, 0.3], material="asset:World/Door")])],
            position=(-3, 1.5, 9.5)),
        obj("Till", [comp("Velloran.ObjectConsumer")], position=(8, 1, 10)),
        obj("EastWall", [comp("engine.BoxCollider", size=[0.5, 3, 30])], position=(17.5, 1, 0)),
        obj("WestWall", [comp("engine.BoxCollider", size=[0.5, 3, 30])], position=(-6.5, 1, 0)),
    ])


def elevator():
    # Two stops: the dig site's level and the exhibition gallery 3 m up, north-west of the start.
    stops = ["Bottom", "Top"]
    started = [[call(ref("Elevator/DoorBottom", "Velloran.ElevatorDoor"), "Close"), log_line("elevator leaves the bottom")],
               [call(ref("Elevator/DoorTop", "Velloran.ElevatorDoor"), "Close"), log_line("elevator leaves the top")]]
    stopped = [[call(ref("Elevator/DoorBottom", "Velloran.ElevatorDoor"), "Open"),
                call(ref("CameraManager", "Velloran.CameraManager"), "SwitchCameraState", "DigSite"),
                log_line("elevator at the bottom")],
               [call(ref("Elevator/DoorTop", "Velloran.ElevatorDoor"), "Open"),
                call(ref("CameraManager", "Velloran.CameraManager"), "SwitchCameraState", "Museum"),
                log_line("elevator at the top")]]
    door = lambda name, y: obj(name, [
        comp("Velloran.ElevatorDoor", openCloseDuration=0.4, isOpenAtAwake=name == "DoorBottom",
             openedPosition=[-3, y, 5.5], closedPosition=[-4.2, y, 5.5]),
        comp("engine.ShapeRenderer", size=[1.2, 2, 0.1], material="asset:World/Door")])
    return obj("Elevator", children=[
        obj("Stops", children=[obj("Bottom", position=(-4.2, 0.8, 4)), obj("Top", position=(-4.2, 3.8, 4))]),
        # The trigger reaches down to the car's floor: a rider who left it mid-ride would no
        # longer hear the stop, and the joystick would stay locked.
        obj("Car", [comp("engine.BoxCollider", isTrigger=True, center=[0, -1, 0], size=[1.6, 2.4, 1.6]),
                    comp("Velloran.Elevator", duration=1.5, playerPoint=ref("Elevator/Car/Point"),
                         stopWiseCustomEventOnStarted=started, stopWiseCustomEventOnStopped=stopped,
                         currentStop=0, stops=[ref("Elevator/Stops/" + n) for n in stops])],
            # The car's own floor lies below every dig-site level at the bottom stop and level with
            # the gallery at the top one.
            [obj("Point"), obj("Floor", [comp("engine.BoxCollider", size=[1.6, 0.2, 1.6])], position=(0, -1.9, 0))]),
        obj("Gallery", [comp("engine.BoxCollider", size=[5.6, 0.4, 4.2])], position=(-4.2, 1.7, 6.9)),
        # The shaft's bottom, seen through the ground's opening under the car.
        obj("Shaft", [comp("engine.ShapeRenderer", shape="Plane", size=[4, 1, 5], material="asset:World/Door")],
            position=(-4.2, -1.3, 5.5)),
        door("DoorBottom", 1), door("DoorTop", 4),
    ])


# The interface is laid out for a 540 x 960 screen, one unit a pixel, origin at the lower left.
SCREEN = (540, 960)
# The banner ad covers the bottom 75 px (50 points of 1.5 px): the shop rows stand above it.
SHOP_ROW_Y = 135
# The sale popup's panel, centred on the screen, and its buttons' places inside it.
SALE_PANEL = (440, 360)
SALE_RV = (0, 70)
SALE_SELL = (-105, -90)
SALE_CANCEL = (105, -90)


def label(text, size, font_size, color=None):
    fields = {"text": text, "fontSize": font_size, "alignment": "Center", "hittable": False}
    if color is not None:
        fields["color"] = color
    return obj("Label", [comp("engine.UiRect", size=list(size)), comp("engine.TextLabel", **fields)])


def interface():
    rows = []
    for i, (name, item) in enumerate([("Shovel", "ShovelItem"), ("Speed", "SpeedItem")]):
        path = "Canvas/Shop/" + name
        rows.append(obj(name, [
            comp("engine.UiRect", size=[240, 80]), comp("engine.Image", color="#2D3E63"),
            comp("Velloran.UpgradableItemUI", upgradableItem="asset:Upgrades/" + item,
                 resourceData="asset:Economy/Money", levelText=ref(path + "/Level", "engine.TextLabel"),
                 costText=ref(path + "/Cost", "engine.TextLabel"),
                 purchaseButton=ref(path + "/Buy", "engine.Button"), maxIndicator=ref(path + "/Max"))],
            [obj("Level", [comp("engine.UiRect", size=[100, 40]), comp("engine.TextLabel", text="1", fontSize=24)],
                 position=(-60, 20, 0)),
             obj("Cost", [comp("engine.UiRect", size=[100, 40]), comp("engine.TextLabel", text="0", fontSize=24)],
                 position=(-60, -20, 0)),
             obj("Buy", [comp("engine.UiRect", size=[100, 60]), comp("engine.Image", color="#3CB371"),
                         # Only clickable while the money covers the cost, so a click is a purchase.
                         comp("engine.Button", onClick=[call(ref(path, "Velloran.UpgradableItemUI"), "Upgrade"),
                                                        ftue("ShowUpgradedOnceFTUE"),
                                                        log_line("upgraded: " + name)])],
                     [label("Buy", (90, 50), 28)], position=(60, 0, 0)),
             obj("Max", active=False)],
            position=(140 + 260 * i, SHOP_ROW_Y, 0)))
    popups = []
    for index in (1, 2):
        path = "Canvas/SalePopup%d" % index
        stall_path = "Museum/Stall%d" % index
        pedestal_path = "Museum/Pedestal%d" % index
        sold = [call(ref(stall_path, "Qelvo.ResourceAdder"), "AddToResource", SALE_PRICE),
                call(ref(pedestal_path, "Velloran.SkeletonAssembler"), "ResetSkeleton"),
                # Completion closed the sink; the empty pedestal takes pieces again.
                call(ref(pedestal_path + "/Sink", "Velloran.CarriableObjectSink"), "SetLimitReached", False),
                call(ref(stall_path, "CustomerStall"), "ReleaseAll"),
                call(ref(stall_path + "/SaleTrigger"), "SetSelfActive", False)]
        if index == 1:
            sold.append(ftue("ShowFirstDinoSoldFTUE"))
        sold.append(log_line("skeleton sold: Pedestal%d" % index))
        button = lambda name, at, operation, color, text: obj(name, [
            comp("engine.UiRect", size=[190, 90]), comp("engine.Image", color=color),
            comp("engine.Button", onClick=[call(ref(path, "SellUIPopup"), operation)])],
            [label(text, (180, 80), 32)], position=(at[0], at[1], 0))
        rv_path = path + "/Root/Rv"
        popups.append(obj("SalePopup%d" % index, [
            comp("SellUIPopup", root=ref(path + "/Root"), rvButton=ref(rv_path, "Velloran.RvButton"), Sold=sold,
                 Cancelled=[call(ref(stall_path, "CustomerStall"), "ReleaseAll"),
                            call(ref(stall_path + "/SaleTrigger"), "SetSelfActive", False)])],
            # The popup stands at the screen's centre; its root slides between there and 2000 below.
            [obj("Root", [comp("engine.UiRect", size=list(SALE_PANEL)),
                          comp("engine.Image", color="#F3E9D2", hittable=False)], [
                button("Sell", SALE_SELL, "Sell", "#3CB371", "Sell"),
                button("Cancel", SALE_CANCEL, "CancelSell", "#C0504D", "Cancel"),
                obj("Rv", [comp("engine.UiRect", size=[400, 110]), comp("engine.Image", color="#E8A317"),
                           comp("engine.Button"),
                           comp("ButtonFeedback"), comp("engine.ShineEffect"),
                           comp("Velloran.RvButton", placementName="Sale", confirmButton=ref(rv_path),
                                buttonImage=ref(rv_path), confirmButtonFeedback=ref(rv_path), hideAfterGrant=False),
                           comp("Velloran.Monetization.RvButtonVN")],
                    [label("Watch ad: sell for 2x", (380, 100), 32)], position=(SALE_RV[0], SALE_RV[1], 0))],
                 position=(0, -2000, 0), active=False)], position=(SCREEN[0] / 2, SCREEN[1] / 2, 0)))
    tutorial = []
    hints = {"FirstDinoFilled": "Skeleton complete!\nA visitor will buy it",
             "FirstDinoFilledSecondTime": "Complete again!\nSell it at the stall",
             "FirstDinoSold": "Sold! Dig up more bones",
             "SecondDinoFilled": "Second skeleton complete!",
             "CashThousand": "Enough money to open\nthe next pedestal",
             "ExhibitionAi": "Visitors come to the exhibition",
             "BoneConverter": "The converter turns pieces\ninto bones",
             "UpgradedOnce": "Upgraded! Buy more upgrades"}
    for name in hints:
        path = "Canvas/Tutorial/" + name
        tutorial.append(obj(name, [comp("AutoHideUIPopup", root=ref(path + "/Panel"),
                                        background=ref(path, "engine.Image")),
                                   # The dimmed backdrop covers the screen but never takes a tap.
                                   comp("engine.UiRect", size=[540, 960]),
                                   comp("engine.Image", color=[0, 0, 0, 0], hittable=False)],
                            # Scaled to nothing until the manager shows it; it bounces in and shrinks away.
                            [obj("Panel", [comp("engine.UiRect", size=[440, 130]),
                                           comp("engine.Image", color=[0.13, 0.17, 0.3, 0.92], hittable=False)],
                                 [label(hints[name], (420, 120), 28)], position=(0, 220, 0), scale=[0, 0, 0])],
                            position=(SCREEN[0] / 2, SCREEN[1] / 2, 0)))
    return obj("Canvas", [comp("engine.Canvas")], [
        obj("Joystick", [comp("Joystick", _innerCircle=ref("Canvas/Joystick/Knob"),
                              _outerCircle=ref("Canvas/Joystick/Ring"))],
            [obj("Ring", active=False), obj("Knob", active=False)]),
        obj("Counters", children=[
            obj("Money", [comp("engine.UiRect", size=[200, 50]),
                          comp("Qelvo.ResourceViewerItem", resourceData="asset:Economy/Money",
                               amountText=ref("Canvas/Counters/Money/Amount", "engine.TextLabel"))],
                [obj("Amount", [comp("engine.UiRect", size=[160, 50]), comp("engine.TextLabel", text="0", fontSize=32)])],
                position=(420, 920, 0)),
            obj("Xp", [comp("engine.UiRect", size=[200, 50]),
                       comp("Qelvo.XpViewer", xpLevelText=ref("Canvas/Counters/Xp/Level", "engine.TextLabel"),
                            xpText=ref("Canvas/Counters/Xp/Amount", "engine.TextLabel"),
                            xpProgressBar=ref("Canvas/Counters/Xp/Bar", "engine.Image"))],
                # The level on the left, the amount beside it, the progress bar under both.
                [obj("Level", [comp("engine.UiRect", size=[50, 40]), comp("engine.TextLabel", text="1", fontSize=32)],
                     position=(-70, 6, 0)),
                 obj("Amount", [comp("engine.UiRect", size=[120, 40]), comp("engine.TextLabel", text="0", fontSize=24)],
                     position=(25, 6, 0)),
                 obj("Bar", [comp("engine.UiRect", size=[180, 10]), comp("engine.Image", color="#40A0FF", fill=0)],
                     position=(0, -20, 0))],
                position=(120, 920, 0))]),
        obj("Shop", children=rows),
    ] + popups + [obj("Tutorial", children=tutorial)])


def tutorial_manager():
    events = {"OnShowFirstDinoFilledFTUE": "FirstDinoFilled",
              "OnShowFirstDinoFilledSecondTimeFTUE": "FirstDinoFilledSecondTime",
              "OnShowFirstDinoSoldFTUE": "FirstDinoSold", "OnShowSecondDinoFilledFTUE": "SecondDinoFilled",
              "OnCashThoushandFTUE": "CashThousand", "OnShowExhibitionAi": "ExhibitionAi",
              "OnShowBoneConverter": "BoneConverter", "OnUpgradedOnce": "UpgradedOnce"}
    fields = {k: [call(ref("Canvas/Tutorial/" + v, "AutoHideUIPopup"), "ShowPopup"), log_line("tutorial: " + v)]
              for k, v in events.items()}
    # There are two pedestals: the cash hint waits for the price of the one still locked.
    return obj(FTUE, [comp("FtueManager", resource="asset:Economy/Money",
                           pedestal3Unlocker=ref("Museum/PayIn/Pedestal2", "Qelvo.ResourceSink"), **fields)])


def player():
    return [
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
                 [obj("Blade")], position=(0, -0.3, 0), tag="Shovel"),
             # Its own body, so that the elevator sees one entry of the player (the body's sphere).
             obj("Carrier", [
                 comp("engine.RigidBody", kinematic=True, gravity=False),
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
    objects = managers() + [tutorial_manager(), obj("Points", [comp("DestinationPointsManager")]),
                            obj("EventSystem", [comp("engine.EventSystem")])] + cameras() + \
        [interface(), dig_site(), museum(), elevator()] + player()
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
