#pragma once
// A museum customer: walks on its navigation agent through a graph of customer states, from
// one destination point to the next, and waits at stalls and at the entry until they tell it
// what to do. It never touches money or skeletons: it raises signals and designer events.

#include <cstdint>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/nav/NavWalker.h"
#include "engine/scene/DesignerEvent.h"
#include "engine/scene/TypeRegistry.h"
#include "game/museum/CustomerState.h"

class DestinationPoint;
class DestinationPointsManager;

namespace Qelvo {
class Timer;
}

// Life of a customer: one second after creation it makes its first decision (raise the state's
// start signal, then a journey to a random point of the state's kind). On arrival it either
// lingers 2.5 s and makes a decision in a random next state, or, in a state that pauses at its
// end, subscribes to the point and raises its StoppedAtThisPoint, and waits for the point's
// commands: drop money, move on to a random next state, or leave (the forced exit).
//
// Filled from a scene file (the object also needs an engine.NavWalker):
//   "enableLongWaitPreventor" : arms the long-wait timer, 10 s, at the start of each journey
//                               whose state does not pause at its end (false)
//   "DroppingMoney"           : designer event raised when the point tells it to drop money
//   "animator"                : receives the float "StandWalkBlend" (null: none)
//   "startingState"           : the first state, "asset:Path"
//   "forcedExitState"         : the state of a customer that gives up or is sent away
// Injected: "_destinationPointsManager".
//
// Design note: I keep one journey at a time. Every way into a new journey (a decision, a move
// on, a forced exit) first ends the running journey, the pending decision and this customer's
// subscriptions at its point; the alternative, letting journeys run side by side, has two
// routines steer one agent and handle one arrival twice. The point subscriptions are tokens
// held here rather than handlers removed by name, so moving on by any way (a denied offer, a
// sale, the long-wait timer) leaves nothing behind on the point that could later reach this
// customer while it is somewhere else, and the points' lists never grow with old visits.
class AiAgentTest final : public engine::Component
{
public:
    // Inspector buttons, each running the public operation of the same name.
    static constexpr const char* AllowEntryLabel = "Allow Entry";
    static constexpr const char* SellSkeletonLabel = "Sell Skeleton";
    static constexpr const char* DenyOfferLabel = "Deny Offer";

    static constexpr float FirstDecisionSeconds = 1.0f;
    static constexpr float LingerSeconds = 2.5f;
    static constexpr float LongWaitSeconds = 10.0f;

    // Designer data ------------------------------------------------------------------------------
    bool enableLongWaitPreventor = false;
    engine::DesignerEvent DroppingMoney;
    engine::Handle<engine::Animator> animator;   // may be empty
    CustomerState* startingState = nullptr;
    CustomerState* forcedExitState = nullptr;

    // Lifecycle ----------------------------------------------------------------------------------
    // Takes the agent, makes both timers and starts the first decision's 1 s.
    void OnCreate() override;

    // Commands (inspector buttons and designer events) ----------------------------------------------
    // Logs, then starts the current state again with a new random point.
    void AllowEntry();
    void SellSkeleton();
    // Logs, then makes a decision in the forced-exit state. Also the long-wait timer's handler.
    void DenyOffer();

    // State --------------------------------------------------------------------------------------
    // The state being walked or waited in; the next one already while lingering. May be null
    // before creation.
    CustomerState* CurrentState() const { return _currentState; }
    // The point of the current journey; null when it found none or the point is gone.
    DestinationPoint* CurrentDestinationPoint() const;
    // Subscribed at its point, waiting for the stall or the entry.
    bool IsWaitingAtPoint() const;
    // Journeys running now: 1 while walking, 0 otherwise.
    int RunningJourneyCount() const { return runningJourneys; }
    // Stopped for good because the data leaves it nowhere to go (logged); a command starts it again.
    bool IsStranded() const { return stranded; }
    // "StandWalkBlend" as last set: (speed / maxSpeed)^2 while walking, 0 standing.
    float WalkBlend() const { return walkBlend; }
    Qelvo::Timer* DecisionTimer() const;
    Qelvo::Timer* LongWaitTimer() const;

    static void Describe(engine::TypeBuilder<AiAgentTest>& type);

private:
    void MakeDecision();
    // Ends the running journey and starts one to a random point of `state`'s kind.
    void StartJourney(CustomerState* state);
    engine::Routine Journey(CustomerState* state, uint64_t ticket);
    void ReachedDestination();

    // The point's commands, subscribed while waiting there.
    void DropMoney();
    void GoToNextRandomState();
    void ForceExit();

    // Ends the running journey and the pending decision.
    void StopJourney();
    // Ends this customer's three subscriptions at its point.
    void LeavePoint();
    // A random next state of the current one; none: the customer strands (see Strand) and null.
    CustomerState* PickNextState();
    // Stands still for good with a warning: the data leaves this customer nowhere to go.
    void Strand(const std::string& why);
    void SetWalkBlend(float value);
    float SpeedRatioSquared() const;
    std::string Who() const;   // "AiAgentTest on 'Path'", for messages

    CustomerState* _currentState = nullptr;
    int standWalkBlend = engine::Animator::StateHash("StandWalkBlend");
    engine::Handle<DestinationPointsManager> _destinationPointsManager;   // injected
    engine::Handle<engine::NavWalker> _navigationAgent;                   // the agent on our object; may be empty
    engine::Handle<Qelvo::Timer> _decisionTimer;                          // one-shot, on our object
    engine::Handle<Qelvo::Timer> _longWaitPreventor;                      // one-shot, on our object
    engine::Handle<DestinationPoint> _currentDestinationPoint;            // may be empty

    // This customer's subscriptions at the point it waits at; inactive while not waiting.
    engine::Subscription droppingMoneyAtPoint;
    engine::Subscription goingOnFromPoint;
    engine::Subscription releasedFromPoint;

    engine::RoutineId journey = 0;   // the running journey; 0 when none
    uint64_t journeyTicket = 0;      // counts journey starts; an older journey sees a newer ticket and ends
    int runningJourneys = 0;
    bool stranded = false;
    float walkBlend = 0.0f;
};
