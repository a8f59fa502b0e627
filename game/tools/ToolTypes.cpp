/*
 * Fills the registry with the tool library's types, each under a name written out as a string.
 * That name is separate from the C++ identifier, so renaming a class here leaves its registered
 * name as it was. Types in a namespace carry it as a prefix in the names of the components shown
 * with one, such as Qelvo.Timer, while global ones such as FollowParent go without.
 */
#include "game/tools/ToolTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/tools/CarriableObject.h"
#include "game/tools/CustomAction.h"
#include "game/tools/DelayedEvents.h"
#include "game/tools/EZTween_Transform.h"
#include "game/tools/EasingFunctions.h"
#include "game/tools/EzPool.h"
#include "game/tools/LevelValueMapper.h"
#include "game/tools/LogMan.h"
#include "game/tools/MotionTools.h"
#include "game/tools/PoolManager.h"
#include "game/tools/PoolSystemInstaller.h"
#include "game/tools/SceneDataSaver.h"
#include "game/tools/Timer.h"
#include "game/tools/TriggerEnterCustomEvents.h"

namespace Qelvo {

void RegisterToolTypes(engine::TypeRegistry& registry)
{
    // Records first: the component descriptions below read fields of these types.
    registry.Record<CustomEventsForActions>("CustomEventsForActions");

    // Also attached from code: SceneDataSaver makes its own through Timer::CreateNew.
    registry.Component<Timer>("Qelvo.Timer");

    registry.Component<EzPoolObject>("EzPoolObject");
    registry.Component<EzPool>("EzPool");
    registry.Component<Velloran::PoolManager>("Velloran.PoolManager");
    // Registered as an asset, since it derives from engine::Installer and not from
    // engine::Component.
    registry.Asset<PoolSystemInstaller>("PoolSystemInstaller");
    registry.Component<Velloran::CarriableObject>("Velloran.CarriableObject");

    registry.Asset<LevelValueMapper>("Qelvo.LevelValueMapper");

    registry.Asset<CustomAction>("CustomAction");
    registry.Component<CustomActionInvoker>("CustomActionInvoker");
    registry.Component<CustomActionReceiver>("CustomActionReceiver");
    registry.Component<DelayedCustomEvent>("DelayedCustomEvent");
    registry.Component<DoAfterTimerStopped>("DoAfterTimerStopped");
    registry.Component<TriggerEnterCustomEvents>("TriggerEnterCustomEvents");

    registry.Component<FollowParent>("FollowParent");
    registry.Component<LookAtXZUI>("LookAtXZUI");
    registry.Component<PingPongMotion>("PingPongMotion");
    registry.Component<PlayAnimation>("PlayAnimation");
    registry.Component<LogMan>("Qelvo.LogMan");

    // SceneDataSaver's objectActiveStateData field holds handles to this component, so the two are
    // used together.
    registry.Component<ObjectActiveDataHandler>("Qelvo.ObjectActiveDataHandler");
    registry.Component<SceneDataSaver>("Qelvo.SceneDataSaver");

    registry.Component<EZTween_Transform>("Qelvo.EZTween_Transform");
    // The numbers are written by hand, so a change to Ease has to be repeated here. Up to
    // EaseInOutCirc each family takes three values in the order in, out, in-out, so family n
    // starts at 3n: Circ, n = 6, starts at 18. Linear and Spring then take 21 and 22, which moves
    // Bounce to 23 instead of 21.
    registry.EnumNames<Ease>({
        {"EaseInQuad", 0},      {"EaseOutQuad", 1},     {"EaseInOutQuad", 2},    {"EaseInCubic", 3},
        {"EaseOutCubic", 4},    {"EaseInOutCubic", 5},  {"EaseInQuart", 6},      {"EaseOutQuart", 7},
        {"EaseInOutQuart", 8},  {"EaseInQuint", 9},     {"EaseOutQuint", 10},    {"EaseInOutQuint", 11},
        {"EaseInSine", 12},     {"EaseOutSine", 13},    {"EaseInOutSine", 14},   {"EaseInExpo", 15},
        {"EaseOutExpo", 16},    {"EaseInOutExpo", 17},  {"EaseInCirc", 18},      {"EaseOutCirc", 19},
        {"EaseInOutCirc", 20},  {"Linear", 21},         {"Spring", 22},          {"EaseInBounce", 23},
        {"EaseOutBounce", 24},  {"EaseInOutBounce", 25}, {"EaseInBack", 26},     {"EaseOutBack", 27},
        {"EaseInOutBack", 28},  {"EaseInElastic", 29},  {"EaseOutElastic", 30},  {"EaseInOutElastic", 31},
        {"Step", 32},
    });
}

} // namespace Qelvo
