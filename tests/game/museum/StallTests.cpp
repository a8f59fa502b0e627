// The exhibition entry and the customer stalls serving customers that wait at their points:
// every waiting customer served once per arrival, in point order, and nothing left behind.

#include "engine/core/Log.h"
#include "game/gameplay/SkeletonAssembler.h"
#include "game/museum/CustomerStall.h"
#include "tests/game/museum/MuseumFixture.h"

using namespace museum_tests;

namespace {

int HandlersAt(DestinationPoint& point)
{
    return point.ReleasingAllFromThisPoint.Count() + point.GoToNextRandomState.Count() + point.DropMoney.Count();
}

class Entry : public MuseumFixture
{
protected:
    void SetUp() override
    {
        MuseumFixture::SetUp();
        WriteStandardStates();
        // Customers queue at a point nobody wired and pay at another of the entry's points.
        WriteState("T/Queue", State("Entry", true, {"T/Browse"}));
        WriteState("T/Pay", State("Stall_F", true, {"T/Browse"}));
    }
};

TEST_F(Entry, OneArrivalServesEveryCustomerWaitingAtEveryEntryPointOnceInPointOrder)
{
    Start(Floor() + "," + LogObject() + "," + Point("Queue", "Entry", -16, -5) + "," +
          Point("Gate", "Stall_F", -16, 5, Call("@Entrance:ExhibitionEntry", "OfferMoney")) + "," +
          R"({"name": "Entrance", "components": [{"type": "ExhibitionEntry", "destinationPoint": ["@Queue", "@Gate"]}]},)" +
          Point("Exhibit", "Exhibition", 4, -8) + "," + Customer("A", -18, -7, "T/Queue", "T/Leave") + "," +
          Customer("B", -18, -3, "T/Queue", "T/Leave") + "," + Customer("C", 12, 12, "T/Pay", "T/Leave"));
    TraceStandardGraph();
    ExhibitionEntry& entrance = Get<ExhibitionEntry>("Entrance");

    // Nobody waiting: nothing to serve.
    entrance.OfferMoney();
    EXPECT_TRUE(Log().records.empty());

    AiAgentTest& a = CustomerAt("A");
    AiAgentTest& b = CustomerAt("B");
    AiAgentTest& c = CustomerAt("C");
    ASSERT_TRUE(RunUntil([&] { return a.IsWaitingAtPoint() && b.IsWaitingAtPoint(); }, 10.0));
    EXPECT_FALSE(c.IsWaitingAtPoint()) << "the payer is still on its way";
    EXPECT_TRUE(Log().records.empty()) << "the queue's point is not wired: they wait";

    ASSERT_TRUE(RunUntil([&] { return !Log().records.empty(); }, 20.0));
    // All in C's arrival frame: the queue first (both, in the order they arrived), then C.
    ASSERT_EQ(Log().records.size(), 3u);
    EXPECT_EQ(Log().records[2], "C");
    EXPECT_NE(Log().records[0], Log().records[1]);
    for (AiAgentTest* customer : {&a, &b, &c})
    {
        EXPECT_EQ(customer->CurrentState(), &Asset<CustomerState>("T/Browse"));
        EXPECT_FALSE(customer->IsWaitingAtPoint());
        EXPECT_EQ(customer->RunningJourneyCount(), 1) << "walking on";
    }
    EXPECT_EQ(Traced("BrowseStarted"), 0) << "moving on raises no start signal";
    EXPECT_EQ(HandlersAt(Get<DestinationPoint>("Queue")), 0);
    EXPECT_EQ(HandlersAt(Get<DestinationPoint>("Gate")), 0);

    // They walk on and arrive in the next state.
    ASSERT_TRUE(RunUntil([&] { return Traced("BrowseEnded") == 3; }, 20.0));
    EXPECT_EQ(Log().records.size(), 3u) << "served once";
}

// Stalls whose customers wait at the bench, where nobody answers, or at the counter, whose
// arrivals ask the stall.
class Stalls : public MuseumFixture
{
protected:
    void SetUp() override
    {
        MuseumFixture::SetUp();
        WriteStandardStates();
        WriteState("T/Bench", State("Stall_B", true, {"T/Leave"}));
        WriteState("T/Counter", State("Stall_C", true, {"T/Leave"}));
    }
};

// A stall with both points; whether the pedestal is complete is the parameter.
class StallWithTwoPoints : public Stalls, public ::testing::WithParamInterface<bool>
{
};

TEST_P(StallWithTwoPoints, AnArrivalAtTheCounterOffersTheCompleteSkeletonOrSendsEveryoneAway)
{
    const bool complete = GetParam();
    Start(Floor() + "," + LogObject() + "," + Point("Bench", "Stall_B", -6, 10) + "," +
          Point("Counter", "Stall_C", 6, 10, Call("@Stall:CustomerStall", "OfferMoney")) + "," +
          Pedestal("Pedestal", "Pedestal") + "," +
          R"({"name": "Stall", "components": [{"type": "CustomerStall", "skeletonAssembler": "@Pedestal",
              "destinationPoint": ["@Bench", "@Counter"], "OfferingMoney": [)" +
          Call("@Log:MuseumTest.Recorder", "Record", "\"offer\"") + "]}]}," + Point("ExitPoint", "Exit", 17, 0) + "," +
          Customer("X", -6, 8, "T/Bench", "T/Leave") + "," + Customer("Y", 6, -12, "T/Counter", "T/Leave"));
    TraceStandardGraph();
    if (complete)
    {
        Get<Velloran::SkeletonAssembler>("Pedestal").RevealBone();
        Get<Velloran::SkeletonAssembler>("Pedestal").RevealBone();
    }
    AiAgentTest& x = CustomerAt("X");
    AiAgentTest& y = CustomerAt("Y");
    ASSERT_TRUE(RunUntil([&] { return x.IsWaitingAtPoint(); }, 5.0));
    ASSERT_FALSE(y.IsWaitingAtPoint());

    // Y's arrival: the frame in which it starts waiting, or is sent away.
    ASSERT_TRUE(RunUntil([&] { return y.IsWaitingAtPoint() || Traced("LeaveStarted") > 0; }, 15.0));
    if (complete)
    {
        EXPECT_EQ(Log().records, (std::vector<std::string>{"offer"}));
        EXPECT_TRUE(x.IsWaitingAtPoint());
        EXPECT_TRUE(y.IsWaitingAtPoint());
        Seconds(5.0);
        EXPECT_TRUE(x.IsWaitingAtPoint() && y.IsWaitingAtPoint());
        // What a sale connects: the stall lets its customers go.
        Get<CustomerStall>("Stall").ReleaseAll();
    }
    else
    {
        EXPECT_TRUE(Log().records.empty());
    }
    EXPECT_EQ(Traced("LeaveStarted"), 2) << "both, the one just arrived included, each once";
    for (AiAgentTest* customer : {&x, &y})
    {
        EXPECT_FALSE(customer->IsWaitingAtPoint());
        EXPECT_EQ(customer->CurrentState(), &Asset<CustomerState>("T/Leave"));
    }
    EXPECT_EQ(HandlersAt(Get<DestinationPoint>("Bench")), 0);
    EXPECT_EQ(HandlersAt(Get<DestinationPoint>("Counter")), 0);

    // With nobody left waiting, the stall's operations do nothing but offer a complete skeleton.
    Log().records.clear();
    Get<CustomerStall>("Stall").OfferMoney();
    Get<CustomerStall>("Stall").ReleaseAll();
    EXPECT_EQ(Log().records.size(), complete ? 1u : 0u);
    EXPECT_EQ(Traced("LeaveStarted"), 2);
}

TEST_F(Stalls, AStallWithoutItsPedestalSendsItsCustomersAwayAndSaysSoOnce)
{
    engine::LogCapture log;
    Start(Floor() + "," + LogObject() + "," + Point("Counter", "Stall_C", 6, 10, Call("@Stall:CustomerStall", "OfferMoney")) +
          "," + R"({"name": "Stall", "components": [{"type": "CustomerStall", "destinationPoint": ["@Counter"],
              "OfferingMoney": [)" + Call("@Log:MuseumTest.Recorder", "Record", "\"offer\"") + "]}]}," +
          Point("ExitPoint", "Exit", 17, 0) + "," + Customer("X", 4, 4, "T/Counter", "T/Leave") + "," +
          Customer("Y", -10, -10, "T/Counter", "T/Leave"));
    TraceStandardGraph();
    ASSERT_TRUE(RunUntil([&] { return Traced("LeaveStarted") == 2; }, 20.0));
    EXPECT_TRUE(Log().records.empty());
    EXPECT_EQ(log.Count("CustomerStall on 'Stall' has no skeletonAssembler; it sends its customers away"), 1);
}

INSTANTIATE_TEST_SUITE_P(Skeleton, StallWithTwoPoints, ::testing::Values(false, true),
                         [](const auto& test) { return test.param ? "Complete" : "Incomplete"; });

} // namespace
