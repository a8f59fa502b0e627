#include "game/museum/AiAgentTest.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/museum/DestinationPoint.h"
#include "game/museum/DestinationPointsManager.h"
#include "game/tools/EZMath.h"
#include "game/tools/Timer.h"

namespace {

std::string StateName(const CustomerState* state)
{
    if (!state)
        return "(none)";
    return state->ResourcePath().empty() ? std::string("(unnamed state)") : "'" + state->ResourcePath() + "'";
}

// Counts a journey while its routine lives, however it ends (a stopped routine is destroyed
// where it waits, which runs this destructor too).
struct JourneyCount
{
    int& count;
    explicit JourneyCount(int& counter) : count(counter) { ++count; }
    ~JourneyCount() { --count; }
    JourneyCount(const JourneyCount&) = delete;
    JourneyCount& operator=(const JourneyCount&) = delete;
};

} // namespace

// Lifecycle ----------------------------------------------------------------------------------------

void AiAgentTest::OnCreate()
{
    _navigationAgent = GetObject().FindComponent<engine::NavWalker>();
    if (_navigationAgent.IsEmpty())
        engine::Log::Warning(Who() + " has no engine.NavWalker on its object; it cannot walk");

    Qelvo::Timer& decision = Qelvo::Timer::CreateNew(GetObject(), 1.0f, true);
    decision.Finished.Add([this] { MakeDecision(); }, this);
    _decisionTimer = &decision;
    decision.StartTimer(FirstDecisionSeconds);

    Qelvo::Timer& longWait = Qelvo::Timer::CreateNew(GetObject(), 1.0f, true);
    longWait.Finished.Add([this] { DenyOffer(); }, this);
    _longWaitPreventor = &longWait;

    _currentState = startingState;
}

// Commands -------------------------------------------------------------------------------------------

void AiAgentTest::AllowEntry()
{
    engine::Log::Info("<color=#00B4FF>Allowed Entry.</color>");
    MakeDecision();
}

void AiAgentTest::SellSkeleton()
{
    engine::Log::Info("<color=#78FF00>Sold Skeleton!</color>");
    MakeDecision();
}

void AiAgentTest::DenyOffer()
{
    engine::Log::Info("<color=#FF0030>Offer Denied!</color>");
    _currentState = forcedExitState;
    MakeDecision();
}

// Decisions and journeys -------------------------------------------------------------------------------

void AiAgentTest::MakeDecision()
{
    if (!_currentState)
    {
        Strand("it has no state to walk in (startingState or forcedExitState is not set)");
        return;
    }
    stranded = false;
    // The start signal reaches designer events, which may send this customer elsewhere at once.
    const uint64_t ticket = journeyTicket;
    _currentState->StartState();
    if (ticket != journeyTicket)
        return;
    StartJourney(_currentState);
}

void AiAgentTest::StartJourney(CustomerState* state)
{
    StopJourney();
    LeavePoint();
    stranded = false;
    const uint64_t ticket = ++journeyTicket;
    engine::RoutineId id = StartRoutine(Journey(state, ticket));
    // A journey whose first step already started the next one (a forced exit for want of a
    // point) has handed over; the newer journey keeps its own id.
    if (ticket == journeyTicket)
        journey = id;
}

engine::Routine AiAgentTest::Journey(CustomerState* state, uint64_t ticket)
{
    JourneyCount counted(runningJourneys);

    DestinationPointsManager* manager = _destinationPointsManager.Get();
    DestinationPoint* point = manager ? manager->GetRandomDestinationPoint(state->DestinationType) : nullptr;
    _currentDestinationPoint = point;
    if (!point)
    {
        // Leaving is the answer to a missing point, so a missing way out ends here rather than
        // asking for the forced exit again and again.
        const std::string missing = "no destination point of kind " + DestinationTypeName(state->DestinationType);
        if (state == forcedExitState)
            Strand(missing + " for its forced exit");
        else if (!forcedExitState)
            Strand(missing + ", and no forcedExitState to leave by");
        else
            ForceExit();
        co_return;
    }

    engine::NavWalker* agent = _navigationAgent.Get();
    if (!agent)
    {
        Strand("it has no engine.NavWalker");
        co_return;
    }
    agent->SetDestination(point->GetTransform().Position() +
                          EZMath::ScatteredVector3({1.0f, 0.0f, 1.0f}, engine::Vector3::Zero()));

    if (enableLongWaitPreventor && !state->WillPauseAtEnd)
        if (Qelvo::Timer* longWait = _longWaitPreventor.Get())
            longWait->StartTimer(LongWaitSeconds);

    for (;;)
    {
        agent = _navigationAgent.Get();
        if (!agent)
        {
            Strand("its engine.NavWalker is gone");
            co_return;
        }
        if (agent->HasArrived())
        {
            ReachedDestination();
            co_return;
        }
        if (agent->IsDestinationUnreachable())
        {
            // The agent logged why. Waiting would never end, so the customer leaves instead.
            if (state == forcedExitState || !forcedExitState)
                Strand("its destination of kind " + DestinationTypeName(state->DestinationType) +
                       " cannot be reached");
            else
                ForceExit();
            co_return;
        }
        SetWalkBlend(SpeedRatioSquared());
        co_await engine::NextFrame();
        if (ticket != journeyTicket)
            co_return;
    }
}

void AiAgentTest::ReachedDestination()
{
    CustomerState* state = _currentState;
    // The end signal reaches designer events, which may send this customer elsewhere at once.
    const uint64_t ticket = journeyTicket;
    state->EndState();
    if (ticket != journeyTicket)
        return;
    SetWalkBlend(0.0f);

    if (!state->WillPauseAtEnd)
    {
        CustomerState* next = PickNextState();
        if (!next)
            return;
        if (Qelvo::Timer* decision = _decisionTimer.Get())
            decision->StartTimer(LingerSeconds);
        _currentState = next;
        return;
    }

    DestinationPoint* point = _currentDestinationPoint.Get();
    if (!point)
    {
        // The point went while the customer walked to it: nobody would ever serve it there.
        StartJourney(state);
        return;
    }
    // All three in place before the point is told, so a stall that answers at once reaches us.
    droppingMoneyAtPoint = point->DropMoney.Subscribe([this] { DropMoney(); }, this);
    goingOnFromPoint = point->GoToNextRandomState.Subscribe([this] { GoToNextRandomState(); }, this);
    releasedFromPoint = point->ReleasingAllFromThisPoint.Subscribe([this] { ForceExit(); }, this);
    point->StoppedAtThisPoint.Invoke();
}

// The point's commands -----------------------------------------------------------------------------------

void AiAgentTest::DropMoney()
{
    // Only this subscription ends: the customer keeps waiting for the others.
    droppingMoneyAtPoint.Reset();
    DroppingMoney.Invoke();
}

void AiAgentTest::GoToNextRandomState()
{
    LeavePoint();
    CustomerState* next = PickNextState();
    if (!next)
        return;
    _currentState = next;
    StartJourney(next);
}

void AiAgentTest::ForceExit()
{
    if (Qelvo::Timer* longWait = _longWaitPreventor.Get())
        longWait->StopTimer(false);
    LeavePoint();
    _currentState = forcedExitState;
    MakeDecision();
}

// Helpers ------------------------------------------------------------------------------------------------

void AiAgentTest::StopJourney()
{
    if (journey != 0)
    {
        // A journey stopping itself (its arrival led here) ends once its step returns.
        StopRoutine(journey);
        journey = 0;
    }
    if (Qelvo::Timer* decision = _decisionTimer.Get(); decision && !decision->IsFinished)
        decision->StopTimer(false);
}

void AiAgentTest::LeavePoint()
{
    droppingMoneyAtPoint.Reset();
    goingOnFromPoint.Reset();
    releasedFromPoint.Reset();
}

CustomerState* AiAgentTest::PickNextState()
{
    CustomerState* next = _currentState ? _currentState->GetRandomNextState() : nullptr;
    if (!next)
        Strand("state " + StateName(_currentState) + " names no next state");
    return next;
}

void AiAgentTest::Strand(const std::string& why)
{
    StopJourney();
    LeavePoint();
    stranded = true;
    if (engine::NavWalker* agent = _navigationAgent.Get())
        agent->SetDestination(GetTransform().Position());
    SetWalkBlend(0.0f);
    engine::Log::Warning(Who() + ": " + why + "; the customer stands where it is");
}

void AiAgentTest::SetWalkBlend(float value)
{
    walkBlend = value;
    if (engine::Animator* target = animator.Get())
        target->SetFloat(standWalkBlend, value);
}

float AiAgentTest::SpeedRatioSquared() const
{
    const engine::NavWalker* agent = _navigationAgent.Get();
    if (!agent)
        return 0.0f;
    // A walker held at speed 0 stands: no ratio to take.
    const float maxSpeed = agent->MaxSpeed();
    if (!(maxSpeed > 0.0f))
        return 0.0f;
    return agent->Velocity().SquaredLength() / (maxSpeed * maxSpeed);
}

std::string AiAgentTest::Who() const
{
    return "AiAgentTest on '" + GetObject().Path() + "'";
}

// State --------------------------------------------------------------------------------------------------

DestinationPoint* AiAgentTest::CurrentDestinationPoint() const
{
    return _currentDestinationPoint.Get();
}

bool AiAgentTest::IsWaitingAtPoint() const
{
    return goingOnFromPoint.IsActive() || releasedFromPoint.IsActive();
}

Qelvo::Timer* AiAgentTest::DecisionTimer() const
{
    return _decisionTimer.Get();
}

Qelvo::Timer* AiAgentTest::LongWaitTimer() const
{
    return _longWaitPreventor.Get();
}

void AiAgentTest::Describe(engine::TypeBuilder<AiAgentTest>& type)
{
    type.Field("enableLongWaitPreventor", &AiAgentTest::enableLongWaitPreventor)
        .Field("DroppingMoney", &AiAgentTest::DroppingMoney)
        .Field("animator", &AiAgentTest::animator)
        .Field("startingState", &AiAgentTest::startingState)
        .Field("forcedExitState", &AiAgentTest::forcedExitState)
        .Inject("_destinationPointsManager", &AiAgentTest::_destinationPointsManager)
        .Operation("AllowEntry", &AiAgentTest::AllowEntry)
        .Operation("SellSkeleton", &AiAgentTest::SellSkeleton)
        .Operation("DenyOffer", &AiAgentTest::DenyOffer);
}
