// Customers walking their state graph on the navigation mesh of a scene: the first decision,
// arrivals and lingering, waiting at the entry and at a stall, the long wait, the commands and
// the walk blend.

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "game/gameplay/SkeletonAssembler.h"
#include "game/museum/CustomerStall.h"
#include "game/tools/Timer.h"
#include "tests/game/museum/MuseumFixture.h"

using namespace museum_tests;

namespace {

// A timer raises Finished in the step after the one that ran it down, and float sums of frame
// times may need one step more: two frames of 0.02 s, and a little.
constexpr double TimerSlack = 0.041;

class Customers : public MuseumFixture
{
protected:
    void SetUp() override
    {
        MuseumFixture::SetUp();
        WriteStandardStates();
    }

    // The standard museum with these customers (the inside of a JSON list, may be empty).
    void StartMuseum(const std::string& customers)
    {
        Start(Floor() + "," + LogObject() + "," + StandardMuseum() + (customers.empty() ? "" : "," + customers));
        TraceStandardGraph();
    }
    void CompleteSkeleton()
    {
        auto& pedestal = Get<Velloran::SkeletonAssembler>("Pedestal");
        pedestal.RevealBone();
        pedestal.RevealBone();
        ASSERT_TRUE(pedestal.IsComplete());
    }
    engine::Vector3 Position(const std::string& path) { return Object(path).GetTransform().Position(); }
    CustomerState* S(const std::string& name) { return &Asset<CustomerState>("T/" + name); }
    int HandlersAt(const std::string& point)
    {
        DestinationPoint& p = Get<DestinationPoint>(point);
        return p.ReleasingAllFromThisPoint.Count() + p.GoToNextRandomState.Count() + p.DropMoney.Count();
    }
};

TEST_F(Customers, ACustomerWalksItsGraphFromPointToPointPayingAtTheEntryAndSentAwayFromAnIncompleteStall)
{
    StartMuseum(Customer("C1", -18, 0, "T/Enter", "T/Leave"));
    AiAgentTest& customer = CustomerAt("C1");
    engine::NavWalker& walker = WalkerOf("C1");
    const engine::Vector3 start = Position("C1");

    // It stands for the whole of its first second.
    ASSERT_TRUE(RunUntil(
        [&] {
            if (Traced("EnterStarted") == 0)
            {
                EXPECT_FALSE(walker.HasDestination());
                EXPECT_LT(FlatDistance(Position("C1"), start), 1e-4f);
            }
            return Traced("EnterStarted") > 0;
        },
        2.0));
    EXPECT_NEAR(TracedAt("EnterStarted"), 1.0, TimerSlack);
    EXPECT_EQ(customer.CurrentState(), S("Enter"));

    // Where it is at each arrival, and how it walks in between.
    std::vector<std::pair<std::string, engine::Vector3>> arrivals;
    size_t seen = trace.size();
    float fastest = 0.0f;
    bool lingeredInNextState = true;
    ASSERT_TRUE(RunUntil(
        [&] {
            for (; seen < trace.size(); ++seen)
            {
                const std::string& what = trace[seen].what;
                if (!what.ends_with("Ended"))
                    continue;
                arrivals.push_back({what, Position("C1")});
                if (what == "BrowseEnded" || what == "LeaveEnded")
                {
                    EXPECT_EQ(customer.WalkBlend(), 0.0f) << "standing at " << what;
                }
            }
            fastest = std::max(fastest, customer.WalkBlend());
            EXPECT_LE(customer.WalkBlend(), 1.0001f);
            // Lingering after the exhibit: the current state is already the stall.
            const double sinceBrowse = SinceStart() - TracedAt("BrowseEnded");
            if (Traced("BrowseEnded") == 1 && Traced("StallStarted") == 0 && sinceBrowse > 0.1)
                lingeredInNextState = lingeredInNextState && customer.CurrentState() == S("Stall") &&
                                      customer.RunningJourneyCount() == 0 && walker.Velocity().Length() < 0.05f;
            return Traced("EnterStarted") == 2;
        },
        90.0))
        << "the round never came back to the entry";

    // One round: pays at the entry and moves on with no start signal, lingers at an exhibit,
    // is sent away at once by the incomplete stall, lingers at the exit and comes in again.
    EXPECT_EQ(TraceNames(), (std::vector<std::string>{"EnterStarted", "EnterEnded", "C1", "BrowseEnded", "StallStarted",
                                                      "StallEnded", "LeaveStarted", "LeaveEnded", "EnterStarted"}));
    EXPECT_EQ(TracedAt("C1"), TracedAt("EnterEnded"));
    EXPECT_NEAR(TracedAt("StallStarted") - TracedAt("BrowseEnded"), 2.5, TimerSlack);
    EXPECT_EQ(TracedAt("LeaveStarted"), TracedAt("StallEnded")) << "released in the frame it arrived";
    EXPECT_NEAR(TracedAt("EnterStarted", 1) - TracedAt("LeaveEnded"), 2.5, TimerSlack);
    EXPECT_TRUE(lingeredInNextState);
    EXPECT_GT(fastest, 0.9f) << "full speed on the way";

    // Each arrival is at a point of the state's kind, within the scatter of one unit per axis.
    auto nearest = [&](std::initializer_list<const char*> points, engine::Vector3 at) {
        float best = std::numeric_limits<float>::max();
        for (const char* point : points)
            best = std::min(best, FlatDistance(at, Position(point)));
        return best;
    };
    ASSERT_EQ(arrivals.size(), 4u);
    const float scatter = std::sqrt(2.0f) + 0.1f;
    EXPECT_LT(nearest({"EntryPoint"}, arrivals[0].second), scatter);
    EXPECT_LT(nearest({"Exhibit1", "Exhibit2"}, arrivals[1].second), scatter);
    EXPECT_LT(nearest({"StallPoint"}, arrivals[2].second), scatter);
    EXPECT_LT(nearest({"ExitPoint"}, arrivals[3].second), scatter);

    // Nothing of the visits is left on the points.
    for (const char* point : {"EntryPoint", "StallPoint", "Exhibit1", "Exhibit2", "ExitPoint"})
        EXPECT_EQ(HandlersAt(point), 0) << point;
}

TEST_F(Customers, ACustomerWaitsAtACompleteStallWhichOffersOnEachArrivalUntilReleased)
{
    StartMuseum(Customer("C1", -8, 8, "T/Stall", "T/Leave") + "," + Customer("C2", 10, -10, "T/Stall", "T/Leave"));
    CompleteSkeleton();
    AiAgentTest& c1 = CustomerAt("C1");
    AiAgentTest& c2 = CustomerAt("C2");

    ASSERT_TRUE(RunUntil([&] { return c1.IsWaitingAtPoint() && c2.IsWaitingAtPoint(); }, 20.0));
    EXPECT_EQ(Log().records, (std::vector<std::string>{"offer", "offer"})) << "one offer per arrival";
    Seconds(15.0);
    EXPECT_TRUE(c1.IsWaitingAtPoint() && c2.IsWaitingAtPoint()) << "without the long-wait timer they wait on";
    DestinationPoint& point = Get<DestinationPoint>("StallPoint");
    EXPECT_EQ(point.ReleasingAllFromThisPoint.Count(), 2);
    EXPECT_EQ(point.GoToNextRandomState.Count(), 2);
    EXPECT_EQ(point.DropMoney.Count(), 2);

    // A sale sends the buyer on through its state again: back to a stall point, another offer.
    {
        engine::LogCapture log;
        c1.SellSkeleton();
        EXPECT_EQ(log.Texts(engine::LogLevel::Info), (std::vector<std::string>{"<color=#78FF00>Sold Skeleton!</color>"}));
    }
    EXPECT_EQ(Traced("StallStarted"), 3);
    EXPECT_FALSE(c1.IsWaitingAtPoint());
    EXPECT_EQ(point.ReleasingAllFromThisPoint.Count(), 1) << "the buyer left nothing behind";
    ASSERT_TRUE(RunUntil([&] { return c1.IsWaitingAtPoint(); }, 10.0));
    EXPECT_EQ(Log().records.size(), 3u);

    // Releasing the stall sends every waiting customer to its forced exit, each once.
    const int leaving = Traced("LeaveStarted");
    Get<CustomerStall>("Stall").ReleaseAll();
    EXPECT_EQ(Traced("LeaveStarted"), leaving + 2);
    EXPECT_EQ(c1.CurrentState(), S("Leave"));
    EXPECT_EQ(c2.CurrentState(), S("Leave"));
    EXPECT_EQ(HandlersAt("StallPoint"), 0);
    ASSERT_TRUE(RunUntil([&] { return Traced("LeaveEnded") == 2; }, 20.0));
}

TEST_F(Customers, TheLongWaitTimerSendsAWaitingCustomerAwayTenSecondsAfterItsLastLingeringLegBegan)
{
    StartMuseum(Customer("C1", -4, -10, "T/Browse", "T/Leave", R"(, "enableLongWaitPreventor": true)", 7.0f));
    CompleteSkeleton();
    AiAgentTest& customer = CustomerAt("C1");
    engine::LogCapture log;

    ASSERT_TRUE(RunUntil([&] { return customer.IsWaitingAtPoint(); }, 11.0));
    const double began = TracedAt("BrowseStarted");
    ASSERT_NEAR(began, 1.0, TimerSlack);
    EXPECT_FALSE(log.Contains("<color=#FF0030>Offer Denied!</color>"));

    ASSERT_TRUE(RunUntil([&] { return log.Contains("<color=#FF0030>Offer Denied!</color>"); }, 12.0));
    EXPECT_NEAR(SinceStart() - began, 10.0, TimerSlack);
    EXPECT_EQ(log.Count("<color=#FF0030>Offer Denied!</color>"), 1);
    EXPECT_EQ(customer.CurrentState(), S("Leave"));
    EXPECT_EQ(Traced("LeaveStarted"), 1);
    EXPECT_FALSE(customer.IsWaitingAtPoint());
    EXPECT_EQ(HandlersAt("StallPoint"), 0);
    ASSERT_TRUE(RunUntil([&] { return Traced("LeaveEnded") == 1; }, 15.0));
}

TEST_F(Customers, WithoutTheLongWaitTimerACustomerWaitsUntilThePointReleasesIt)
{
    StartMuseum(Customer("C1", -4, -10, "T/Browse", "T/Leave", "", 7.0f));
    CompleteSkeleton();
    AiAgentTest& customer = CustomerAt("C1");
    engine::LogCapture log;
    ASSERT_TRUE(RunUntil([&] { return customer.IsWaitingAtPoint(); }, 11.0));
    Seconds(30.0);
    EXPECT_TRUE(customer.IsWaitingAtPoint());
    EXPECT_FALSE(log.Contains("<color=#FF0030>Offer Denied!</color>"));
    EXPECT_TRUE(customer.LongWaitTimer()->IsFinished) << "never armed";
}

TEST_F(Customers, AllowEntryStartsTheStateAgainAndDenyOfferSendsTheCustomerOut)
{
    StartMuseum(Customer("C1", -8, 8, "T/Stall", "T/Leave"));
    CompleteSkeleton();
    AiAgentTest& customer = CustomerAt("C1");
    ASSERT_TRUE(RunUntil([&] { return customer.IsWaitingAtPoint(); }, 10.0));

    engine::LogCapture log;
    customer.AllowEntry();
    EXPECT_EQ(log.Texts(engine::LogLevel::Info), (std::vector<std::string>{"<color=#00B4FF>Allowed Entry.</color>"}));
    EXPECT_EQ(Traced("StallStarted"), 2);
    EXPECT_EQ(customer.CurrentState(), S("Stall"));
    EXPECT_EQ(customer.RunningJourneyCount(), 1);
    EXPECT_EQ(HandlersAt("StallPoint"), 0);
    ASSERT_TRUE(RunUntil([&] { return customer.IsWaitingAtPoint(); }, 10.0));

    log.Clear();
    customer.DenyOffer();
    EXPECT_EQ(log.Texts(engine::LogLevel::Info), (std::vector<std::string>{"<color=#FF0030>Offer Denied!</color>"}));
    EXPECT_EQ(customer.CurrentState(), S("Leave"));
    EXPECT_EQ(Traced("LeaveStarted"), 1);
    EXPECT_EQ(HandlersAt("StallPoint"), 0);
    ASSERT_TRUE(RunUntil([&] { return Traced("LeaveEnded") == 1; }, 20.0));
}

TEST_F(Customers, TheWalkBlendIsTheSquareOfTheSpeedRatioAndReachesTheAnimator)
{
    StartMuseum(Customer("C1", -18, 0, "T/Leave", "T/Leave", "", 2.0f));
    engine::NavWalker& walker = WalkerOf("C1");
    walker.SetAcceleration(200.0f);
    AiAgentTest& customer = CustomerAt("C1");
    ASSERT_TRUE(RunUntil([&] { return Traced("LeaveStarted") == 1; }, 2.0));
    Seconds(1.0);
    ASSERT_NEAR(walker.Velocity().Length(), 2.0f, 0.05f) << "walking at full speed";
    EXPECT_NEAR(customer.WalkBlend(), 1.0f, 0.05f);

    // At half the maximum speed: the step reads the velocity before the crowd speeds it up.
    const float speed = walker.Velocity().Length();
    walker.SetMaxSpeed(4.0f);
    Frame();
    EXPECT_NEAR(customer.WalkBlend(), speed * speed / 16.0f, 1e-4f);
    EXPECT_NEAR(customer.WalkBlend(), 0.25f, 0.02f);
    EXPECT_EQ(Get<engine::Animator>("C1").GetFloat("StandWalkBlend"), customer.WalkBlend());

    ASSERT_TRUE(RunUntil([&] { return Traced("LeaveEnded") == 1; }, 20.0));
    EXPECT_EQ(Get<engine::Animator>("C1").GetFloat("StandWalkBlend"), 0.0f);
}

} // namespace
