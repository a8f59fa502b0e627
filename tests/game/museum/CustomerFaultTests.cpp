// Customers where the straightforward reading goes wrong: subscriptions left on a point after
// the customer moved on, a pending decision or a second journey beside a new one, data that
// leaves a customer nowhere to go, a standing walker, and destinations that cannot be reached
// or vanish on the way.

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/gameplay/SkeletonAssembler.h"
#include "game/tools/Timer.h"
#include "tests/game/museum/MuseumFixture.h"

using namespace museum_tests;

namespace {

// Puts customers into awkward situations on the simulated clock and checks that each ends in one
// clear outcome: one journey, one arrival, or standing still with one warning. A test writes any
// extra states, starts a scene joined from JSON fragments, runs frames until a condition holds,
// and then reads the evidence. That evidence is the traced state events, the recorder's log, the
// captured warnings and the handler counts on the points. States have to be written before the
// scene starts, because customers name them by asset path, and tracing is attached only after the
// start.
class CustomerFaults : public MuseumFixture
{
protected:
    void SetUp() override
    {
        MuseumFixture::SetUp();
        WriteStandardStates();
    }
    // Both strings are pasted into a JSON list: customers must not be empty, since a comma always
    // precedes it, and extra must bring its own leading comma.
    void StartMuseum(const std::string& customers, const std::string& extra = "")
    {
        Start(Floor() + "," + LogObject() + "," + StandardMuseum() + "," + customers + extra);
        TraceStandardGraph();
    }
    // Two reveals complete the standard pedestal. Without them the stall sends a customer away on
    // arrival, so a test that needs one waiting there calls this first.
    void CompleteSkeleton()
    {
        Get<Velloran::SkeletonAssembler>("Pedestal").RevealBone();
        Get<Velloran::SkeletonAssembler>("Pedestal").RevealBone();
    }
    CustomerState* S(const std::string& name) { return &Asset<CustomerState>("T/" + name); }
    // Counts cannot be negative, so a sum of zero shows that all three signals are without
    // handlers.
    static int HandlersAt(DestinationPoint& point)
    {
        return point.ReleasingAllFromThisPoint.Count() + point.GoToNextRandomState.Count() + point.DropMoney.Count();
    }
    // The AiAgentTest warnings logged, in order.
    static std::vector<std::string> CustomerWarnings(const engine::LogCapture& log)
    {
        std::vector<std::string> found;
        // The prefix drops warnings from other sources, which lets tests compare the whole list
        // exactly.
        for (const std::string& text : log.Texts(engine::LogLevel::Warning))
            if (text.starts_with("AiAgentTest"))
                found.push_back(text);
        return found;
    }
};

TEST_F(CustomerFaults, ACustomerThatMovesOnByACommandLeavesNothingOnThePointThatCouldStillReachIt)
{
    StartMuseum(Customer("C1", -8, 8, "T/Stall", "T/Leave"));
    CompleteSkeleton();
    AiAgentTest& customer = CustomerAt("C1");
    // The customer has to be waiting first; before that the zero counts below would hold without
    // proving any cleanup.
    ASSERT_TRUE(RunUntil([&] { return customer.IsWaitingAtPoint(); }, 10.0));

    customer.DenyOffer();
    // No frame runs between the command and these checks, so the change of state and the
    // unsubscribing must happen inside the call itself.
    ASSERT_EQ(customer.CurrentState(), S("Leave"));
    ASSERT_EQ(Traced("LeaveStarted"), 1);
    DestinationPoint& point = Get<DestinationPoint>("StallPoint");
    EXPECT_EQ(point.ReleasingAllFromThisPoint.Count(), 0);
    EXPECT_EQ(point.GoToNextRandomState.Count(), 0);
    EXPECT_EQ(point.DropMoney.Count(), 0);

    // The stall serving somebody else later must not reach the customer on its way out.
    point.ReleasingAllFromThisPoint.Invoke();
    point.GoToNextRandomState.Invoke();
    point.DropMoney.Invoke();
    EXPECT_EQ(Traced("LeaveStarted"), 1);
    EXPECT_EQ(customer.CurrentState(), S("Leave"));
    EXPECT_EQ(Log().records, (std::vector<std::string>{"offer"})) << "no money dropped on the way out";
    // The walk to the exit is still under way; a handler that had got through would have stopped
    // it or added another.
    EXPECT_EQ(customer.RunningJourneyCount(), 1);
}

TEST_F(CustomerFaults, RepeatedVisitsLeaveThePointsHandlerListsAsShortAsTheQueueWaitingThere)
{
    // Round after round through the entry and the incomplete stall.
    StartMuseum(Customer("C1", -18, 0, "T/Enter", "T/Leave"));
    // The fourth start closes three full rounds, hence three payments below. The customer has only
    // just set off again, so no handler of its own is due on either point.
    ASSERT_TRUE(RunUntil([&] { return Traced("EnterStarted") == 4; }, 200.0));
    for (const char* name : {"EntryPoint", "StallPoint"})
    {
        DestinationPoint& point = Get<DestinationPoint>(name);
        EXPECT_EQ(point.ReleasingAllFromThisPoint.Count(), 0) << name;
        EXPECT_EQ(point.GoToNextRandomState.Count(), 0) << name;
        EXPECT_EQ(point.DropMoney.Count(), 0) << name;
    }
    EXPECT_EQ(Log().records, (std::vector<std::string>{"C1", "C1", "C1"})) << "paid once a round";
}

TEST_F(CustomerFaults, ACommandWhileLingeringCancelsThePendingDecision)
{
    StartMuseum(Customer("C1", -4, -10, "T/Browse", "T/Leave"));
    AiAgentTest& customer = CustomerAt("C1");
    // The end of the browse leg starts a linger of 2.5 s; half a second in, its decision is still
    // pending.
    ASSERT_TRUE(RunUntil([&] { return Traced("BrowseEnded") == 1; }, 10.0));
    Seconds(0.5);
    ASSERT_EQ(customer.CurrentState(), S("Stall")) << "lingering, already in the next state";

    customer.DenyOffer();
    EXPECT_EQ(Traced("LeaveStarted"), 1);
    // The linger's decision was due two seconds later; it must not start the exit over (or
    // send the customer anywhere else).
    Seconds(3.0);
    EXPECT_EQ(Traced("LeaveStarted"), 1);
    // The stall was already the current state while lingering, but its start event comes only with
    // the decision, so zero shows the decision never ran.
    EXPECT_EQ(Traced("StallStarted"), 0);
    EXPECT_EQ(customer.CurrentState(), S("Leave"));
    // Cancelling leaves the timer finished, not merely paused with time left on it.
    EXPECT_TRUE(customer.DecisionTimer()->IsFinished);
}

TEST_F(CustomerFaults, TheLongWaitGivingUpDuringAWalkLeavesOneJourneyAndOneArrival)
{
    // A slow customer whose lingering leg takes longer than the long wait, to the only exit.
    StartMuseum(Customer("C1", 17, -12, "T/Leave", "T/Leave", R"(, "enableLongWaitPreventor": true)", 2.0f),
                "," + Point("FarExit", "Exit", -13, -1));
    // Done before the first decision, so FarExit is the only exit that can be drawn. It lies about
    // 32 units away, some 16 s at speed 2, so the ten-second long wait runs out mid-walk.
    Get<DestinationPoint>("ExitPoint").Unregister();
    AiAgentTest& customer = CustomerAt("C1");
    engine::LogCapture log;
    int most = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            // Sampled at every check, because an overlap of two journeys could be over by the time
            // of the arrival.
            most = std::max(most, customer.RunningJourneyCount());
            return Traced("LeaveEnded") > 0;
        },
        30.0));
    EXPECT_EQ(log.Count("<color=#FF0030>Offer Denied!</color>"), 1) << "the timer gave up once, during the walk";
    // One start from the first decision and one from the forced exit when the timer gave up.
    EXPECT_EQ(Traced("LeaveStarted"), 2);
    EXPECT_EQ(most, 1) << "a second journey ran beside the first";
    // A few more frames give a leftover journey the chance to report a second arrival.
    Frames(5);
    EXPECT_EQ(Traced("LeaveEnded"), 1) << "one arrival, handled once";
}

TEST_F(CustomerFaults, AForcedExitWithNoPointOfItsKindStandsTheCustomerStillWithOneWarning)
{
    // No exit anywhere, and the customer's first state has no point either.
    WriteState("T/Lost", State("Stall_E", false, {"T/Browse"}));
    engine::LogCapture log;
    // Built by hand because the standard museum brings an exit point, which would give the forced
    // exit somewhere to go.
    Start(Floor() + "," + LogObject() + "," + Point("Exhibit", "Exhibition", 0, 0) + "," +
          Customer("C1", -10, 0, "T/Lost", "T/Leave"));
    TraceStandardGraph();
    AiAgentTest& customer = CustomerAt("C1");
    // The first decision falls one second after the start, so it has been made by now.
    Seconds(1.5);
    EXPECT_EQ(CustomerWarnings(log),
              (std::vector<std::string>{"AiAgentTest on 'C1': no destination point of kind Exit for its forced exit; "
                                        "the customer stands where it is"}));
    EXPECT_TRUE(customer.IsStranded());
    EXPECT_EQ(customer.CurrentState(), S("Leave"));
    EXPECT_EQ(Traced("LeaveStarted"), 1) << "one try";

    const engine::Vector3 at = Object("C1").GetTransform().Position();
    Seconds(10.0);
    // Ten seconds without movement or a further warning rule out a retry on every frame.
    EXPECT_LT(FlatDistance(Object("C1").GetTransform().Position(), at), 0.01f);
    EXPECT_EQ(CustomerWarnings(log).size(), 1u);

    // Told to leave again it tries once more, and stands again.
    customer.DenyOffer();
    EXPECT_EQ(CustomerWarnings(log).size(), 2u);
    EXPECT_TRUE(customer.IsStranded());
}

TEST_F(CustomerFaults, AStateWithNoNextStateEndsTheWalkWithAWarning)
{
    WriteState("T/DeadEnd", State("Exhibition", false, {}));
    WriteState("T/Waiting", State("Entry", true, {}));
    engine::LogCapture log;
    StartMuseum(Customer("C1", -4, -10, "T/DeadEnd", "T/Leave") + "," + Customer("C2", -18, 0, "T/Waiting", "T/Leave"));
    AiAgentTest& lingering = CustomerAt("C1");
    AiAgentTest& waiting = CustomerAt("C2");
    ASSERT_TRUE(RunUntil([&] { return lingering.IsStranded() && waiting.IsStranded(); }, 15.0));
    std::vector<std::string> warnings = CustomerWarnings(log);
    // The two customers get stranded at different moments; sorting makes the comparison
    // independent of which came first.
    std::sort(warnings.begin(), warnings.end());
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "AiAgentTest on 'C1': state 'T/DeadEnd' names no next state; the customer stands where it is",
                            "AiAgentTest on 'C2': state 'T/Waiting' names no next state; the customer stands where it is"}));
    EXPECT_EQ(Log().records, (std::vector<std::string>{"C2"})) << "it paid, then had nowhere to go";
    Seconds(5.0);
    EXPECT_EQ(lingering.RunningJourneyCount() + waiting.RunningJourneyCount(), 0);
    EXPECT_EQ(CustomerWarnings(log).size(), 2u);
    EXPECT_EQ(HandlersAt(Get<DestinationPoint>("EntryPoint")), 0);
}

TEST_F(CustomerFaults, AWalkerHeldAtSpeedZeroGivesAWalkBlendOfZero)
{
    StartMuseum(Customer("C1", -18, 0, "T/Leave", "T/Leave", "", 0.0f));
    AiAgentTest& customer = CustomerAt("C1");
    ASSERT_TRUE(RunUntil([&] { return Traced("LeaveStarted") == 1; }, 2.0));
    for (int i = 0; i < 30; ++i)
    {
        Frame();
        // The blend is the squared ratio of speed to maximum speed, which here would be 0/0. A NaN
        // compares unequal to everything, so this check would catch it.
        ASSERT_EQ(customer.WalkBlend(), 0.0f);
        ASSERT_EQ(Get<engine::Animator>("C1").GetFloat("StandWalkBlend"), 0.0f);
    }
}

TEST_F(CustomerFaults, ADestinationThatCannotBeReachedSendsTheCustomerOut)
{
    // The only exhibit stands on an island of floor nobody can walk to.
    engine::LogCapture log;
    Start(Floor() + "," + LogObject() + "," + Point("ExitPoint", "Exit", 17, 0) + "," +
          R"({"name": "Island", "position": [0, 0, 40], "components": [{"type": "engine.NavFloor", "center": [0, -0.1, 0], "size": [8, 0.2, 8]}]},)" +
          Point("Exhibit", "Exhibition", 0, 40) + "," + Customer("C1", -10, 0, "T/Browse", "T/Leave"));
    TraceStandardGraph();
    // Only an exit can end the leave state, so this arrival shows that the customer gave up on the
    // island and walked out.
    ASSERT_TRUE(RunUntil([&] { return Traced("LeaveEnded") == 1; }, 20.0)) << "stuck on the way to the island";
    EXPECT_EQ(Traced("BrowseEnded"), 0);
    // An exit exists, so the forced exit succeeds and nothing is logged; the warning is kept for
    // customers left standing.
    EXPECT_TRUE(CustomerWarnings(log).empty());
}

TEST_F(CustomerFaults, APointDestroyedWhileACustomerWalksToItSendsItToAnotherPointOfItsKind)
{
    StartMuseum(Customer("C1", 10, -10, "T/Stall", "T/Leave"),
                "," + Point("StallPoint2", "Stall_A", 6, 10, Call("@Stall:CustomerStall", "OfferMoney")));
    CompleteSkeleton();
    AiAgentTest& customer = CustomerAt("C1");
    ASSERT_TRUE(RunUntil([&] { return customer.CurrentDestinationPoint() != nullptr; }, 2.0));
    // The draw between the two stall points is random, so the test reads which one was picked. The
    // name is copied because the point is about to be destroyed.
    const std::string target = customer.CurrentDestinationPoint()->GetObject().GetName();
    const std::string other = target == "StallPoint" ? "StallPoint2" : "StallPoint";
    // Lets the walk get under way, so that the point vanishes during the journey and not before
    // it.
    Seconds(1.0);
    engine::Destroy(Object(target));

    ASSERT_TRUE(RunUntil([&] { return customer.IsWaitingAtPoint(); }, 20.0));
    EXPECT_EQ(customer.CurrentDestinationPoint(), &Get<DestinationPoint>(other));
    // Both points are wired to the same stall offer, so a single record means a single arrival, at
    // the surviving point.
    EXPECT_EQ(Log().records, (std::vector<std::string>{"offer"}));
}

} // namespace
