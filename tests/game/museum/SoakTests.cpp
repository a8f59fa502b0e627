// Many simulated minutes of a museum with the shipped customer states: several customers, an
// entry, three stalls (two with complete skeletons, whose customers a clerk lets go after a
// few seconds, as a sale would) and obstacles on the floor. Handler lists, walkers, routines
// and delayed calls stay flat, every entry visit pays once, and no customer is ever stuck.

#include <algorithm>
#include <map>

#include "engine/core/Log.h"
#include "game/gameplay/SkeletonAssembler.h"
#include "game/museum/CustomerStall.h"
#include "game/tools/Timer.h"
#include "tests/game/museum/MuseumFixture.h"

using namespace museum_tests;

namespace {

// Steps one museum scene frame by frame for 600 simulated seconds, checking customers, points and
// walkers after each frame and the accumulated totals at the end. The scene text is built from the
// helpers below, and the test itself plays the clerk by calling ReleaseAll on the two stalls whose
// skeletons it completed. Peaks of routines and delayed calls from the warm-up become the ceiling
// for the rest of the run. Arrivals are tracked per customer, which is how a stuck one shows up.
constexpr int CustomerCount = 8;
constexpr double SoakSeconds = 10 * 60.0;
// Must be long enough for the counts to reach their normal peak, since the remaining 540 seconds
// may not exceed what was seen in this span.
constexpr double WarmUpSeconds = 60.0;
constexpr double ClerkSeconds = 4.0;          // a complete stall's customers are let go this long after one waits
// In seconds, for a single customer; the stretch before the first arrival and the one after the
// last count too.
constexpr double LongestWithoutArrival = 60.0;

std::string Obstacle(const std::string& name, float x, float z, float width, float depth)
{
    return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", 1, " + std::to_string(z) +
           R"(], "components": [{"type": "engine.BoxCollider", "size": [)" + std::to_string(width) + ", 2, " +
           std::to_string(depth) + "]}]}";
}

// Builds one stall with two points 3 units apart and its pedestal. For letter A and x -8 the
// points are StallAPoint1 at -9.5 and StallAPoint2 at -6.5, both of kind Stall_A and both wired to
// the stall's OfferMoney. The clerk in the test finds a stall's customers by this name prefix, so
// the point names must keep starting with the stall's name.
std::string StallObjects(const std::string& letter, float x)
{
    const std::string stall = "Stall" + letter;
    const std::string wired = Call("@" + stall + ":CustomerStall", "OfferMoney");
    const std::string kind = "Stall_" + letter;
    return Point(stall + "Point1", kind, x - 1.5f, 9, wired) + "," + Point(stall + "Point2", kind, x + 1.5f, 9, wired) +
           "," + Pedestal("Pedestal" + letter, "Pedestal" + letter) + "," + R"({"name": ")" + stall +
           R"(", "components": [{"type": "CustomerStall", "skeletonAssembler": "@Pedestal)" + letter +
           R"(", "destinationPoint": ["@)" + stall + R"(Point1", "@)" + stall + R"(Point2"], "OfferingMoney": [)" +
           Call("@Log:MuseumTest.Recorder", "Count") + "]}]}";
}

class MuseumSoak : public MuseumFixture
{
protected:
    // Lays out 14 points: 2 at the entry, 4 exhibits, 2 at each of 3 stalls and 2 exits. The test
    // asserts that total, so a point added here changes it there. The relay turns each
    // CustomerLeft signal into a "left" record, which is counted at the end.
    std::string Scene()
    {
        const std::string toEntry = Call("@Entry:ExhibitionEntry", "OfferMoney");
        std::string objects = Floor() + "," + LogObject() + "," + Obstacle("ExhibitNorth", -3, -4, 4, 2) + "," +
                              Obstacle("ExhibitSouth", 4, 2, 2, 4) + "," + Point("EntryPoint1", "Entry", -17, -3, toEntry) +
                              "," + Point("EntryPoint2", "Entry", -17, 3, toEntry) + "," +
                              R"({"name": "Entry", "components": [{"type": "ExhibitionEntry", "destinationPoint": ["@EntryPoint1", "@EntryPoint2"]}]},)" +
                              Point("Exhibit1", "Exhibition", -8, -10) + "," + Point("Exhibit2", "Exhibition", 8, -10) + "," +
                              Point("Exhibit3", "Exhibition", -3, -7) + "," + Point("Exhibit4", "Exhibition", 7, 2) + "," +
                              StallObjects("A", -8) + "," + StallObjects("B", 0) + "," + StallObjects("C", 8) + "," +
                              Point("ExitPoint1", "Exit", -17, -10) + "," + Point("ExitPoint2", "Exit", -17, 10) + "," +
                              R"({"name": "Relay", "components": [{"type": "AiSignalReceiver", "SignalWiseEvents": [
                                  {"AiSignal": "asset:Museum/Signals/CustomerLeft", "FiredSignal": [[)" +
                              Call("@Log:MuseumTest.Recorder", "Record", "\"left\"") + "]]}]}]}";
        for (int i = 0; i < CustomerCount; ++i)
        {
            // Customers 0, 2, 4 and 6 get the long-wait option, so the run mixes both kinds. They
            // start in a column at x -19, with z from -6 to 4.5.
            const std::string fields = i % 2 == 0 ? R"(, "enableLongWaitPreventor": true)" : "";
            objects += "," + Customer("Customer" + std::to_string(i), -19.0f, -6.0f + 1.5f * static_cast<float>(i),
                                      "Museum/States/Entering", "Museum/States/Leaving", fields);
        }
        return objects;
    }
};

TEST_F(MuseumSoak, TenMinutesOfCustomersKeepEveryCountFlatAndNobodyStuck)
{
    // Capturing begins before the scene starts, so warnings and errors from loading count in the
    // final checks as well.
    engine::LogCapture log;
    Start(Scene(), 2024);
    // Stall B gets no bones, and the clerk below never serves it.
    for (const char* letter : {"A", "C"})
    {
        Get<Velloran::SkeletonAssembler>(std::string("Pedestal") + letter).RevealBone();
        Get<Velloran::SkeletonAssembler>(std::string("Pedestal") + letter).RevealBone();
    }
    // Has to come before the handler baseline below, so that a handler added for this counting is
    // part of the baseline. The pointer is read once the run is over.
    int* entered = CountRaises("Museum/Signals/CustomerEntered");

    std::vector<AiAgentTest*> customers;
    std::vector<engine::NavWalker*> walkers;
    for (int i = 0; i < CustomerCount; ++i)
    {
        // The pointers are kept for the whole run, which works because the test neither reloads
        // the scene nor destroys a customer.
        customers.push_back(&CustomerAt("Customer" + std::to_string(i)));
        walkers.push_back(&WalkerOf("Customer" + std::to_string(i)));
    }
    std::vector<DestinationPoint*> points;
    for (engine::SceneObject* root : runtime->ActiveScene()->RootObjects())
        if (DestinationPoint* point = root->FindComponent<DestinationPoint>())
            points.push_back(point);
    ASSERT_EQ(points.size(), 14u);

    // Each shipped signal keeps the handlers it had once the scene and the test were set up.
    std::map<std::string, int> signalHandlers;
    for (const char* name : {"CustomerEntered", "CustomerHeadingToStall", "CustomerAtStall", "CustomerLeft"})
        signalHandlers[name] = Asset<AiSignal>(std::string("Museum/Signals/") + name).signal.Count();

    // Starting at zero makes the time up to the first arrival count as a gap.
    std::vector<double> lastArrival(CustomerCount, 0.0);
    std::vector<bool> wasArrived(CustomerCount, false);
    std::vector<int> arrivals(CustomerCount, 0);
    double longestGap = 0.0;
    std::map<std::string, double> waitingSince;   // complete stall -> when its first customer began waiting
    size_t warmRoutines = 0, warmCalls = 0;
    size_t mostRoutines = 0, mostCalls = 0;
    int releases = 0;

    const int frames = static_cast<int>(SoakSeconds / FrameTime);
    for (int frame = 0; frame < frames; ++frame)
    {
        Frame();
        const double now = SinceStart();

        // Arrivals, and the longest any customer went without one.
        for (int i = 0; i < CustomerCount; ++i)
        {
            const bool arrived = walkers[i]->HasArrived();
            // Counts only the change from walking to arrived, so a customer standing at a point
            // for a hundred frames scores one arrival. A gap therefore runs from one arrival to
            // the next and includes the time spent waiting.
            if (arrived && !wasArrived[i])
            {
                longestGap = std::max(longestGap, now - lastArrival[i]);
                lastArrival[i] = now;
                ++arrivals[i];
            }
            wasArrived[i] = arrived;
            // Zero is fine between journeys; two would mean an older journey kept running beside
            // the new one.
            ASSERT_LE(customers[i]->RunningJourneyCount(), 1) << "customer " << i << " at " << now;
            ASSERT_FALSE(customers[i]->IsStranded()) << "customer " << i;
        }

        // Each point holds exactly the subscriptions of the customers waiting there.
        for (DestinationPoint* point : points)
        {
            int waiting = 0;
            // Both conditions must hold, so a customer still walking towards the point is not
            // counted.
            for (AiAgentTest* customer : customers)
                waiting += customer->IsWaitingAtPoint() && customer->CurrentDestinationPoint() == point ? 1 : 0;
            ASSERT_EQ(point->ReleasingAllFromThisPoint.Count(), waiting) << point->GetObject().GetName() << " at " << now;
            ASSERT_EQ(point->GoToNextRandomState.Count(), waiting) << point->GetObject().GetName();
            // Only an upper bound, unlike the two exact counts above: a waiting customer need not
            // be subscribed here.
            ASSERT_LE(point->DropMoney.Count(), waiting) << point->GetObject().GetName();
        }

        // The clerk: a sale at a complete stall lets its customers go.
        for (const char* letter : {"A", "C"})
        {
            const std::string stall = std::string("Stall") + letter;
            bool anyWaiting = false;
            // A customer can be without a current point, so the pointer is tested before its name
            // is read.
            for (AiAgentTest* customer : customers)
                if (DestinationPoint* at = customer->CurrentDestinationPoint(); at && customer->IsWaitingAtPoint())
                    anyWaiting = anyWaiting || at->GetObject().GetName().starts_with(stall);
            // The clock belongs to the stall, not to a customer. If one starts waiting at 70 s and
            // a second joins at 72 s, both are let go on the first frame at or after 74 s. If the
            // stall empties sooner, the entry is erased and the next customer starts a fresh wait.
            if (!anyWaiting)
                waitingSince.erase(stall);
            else if (!waitingSince.contains(stall))
                waitingSince[stall] = now;
            else if (now - waitingSince[stall] >= ClerkSeconds)
            {
                Get<CustomerStall>(stall).ReleaseAll();
                // Without this the old start time could survive into the next wait and cut it
                // short.
                waitingSince.erase(stall);
                ++releases;
            }
        }

        // Walkers, routines and delayed calls: as many as after the first minute, never more.
        ASSERT_EQ(Nav().WalkerCount(), static_cast<size_t>(CustomerCount));
        ASSERT_EQ(Nav().CrowdAgentCount(), CustomerCount);
        // Both phases keep the highest value seen, not the last, so a brief spike after the
        // warm-up is caught too.
        if (now <= WarmUpSeconds)
        {
            warmRoutines = std::max(warmRoutines, runtime->RunningRoutineCount());
            warmCalls = std::max(warmCalls, runtime->PendingDelayedCallCount());
        }
        else
        {
            mostRoutines = std::max(mostRoutines, runtime->RunningRoutineCount());
            mostCalls = std::max(mostCalls, runtime->PendingDelayedCallCount());
        }
    }

    EXPECT_LE(mostRoutines, warmRoutines);
    // An absolute ceiling of 3 * 8 + 3 = 27, so a warm-up peak that was already too high cannot
    // pass unnoticed.
    EXPECT_LE(mostRoutines, static_cast<size_t>(3 * CustomerCount + 3)) << "a journey and two timers each, and the pedestals";
    EXPECT_LE(mostCalls, warmCalls);
    for (const auto& [name, count] : signalHandlers)
        EXPECT_EQ(Asset<AiSignal>("Museum/Signals/" + name).signal.Count(), count) << name;
    for (AiAgentTest* customer : customers)
    {
        // One handler on each timer after many waits shows that they do not pile up. This holds
        // for all customers, including those without the long-wait option.
        EXPECT_EQ(customer->DecisionTimer()->Finished.Count(), 1);
        EXPECT_EQ(customer->LongWaitTimer()->Finished.Count(), 1);
    }

    // Nobody stuck: every customer kept arriving, never long without.
    for (int i = 0; i < CustomerCount; ++i)
    {
        // The loop closes a gap only on an arrival, so the last open one is added here. A customer
        // who last arrived at 500 s would give a gap of 100 s and fail the limit.
        longestGap = std::max(longestGap, SinceStart() - lastArrival[i]);
        // Twenty arrivals in 600 seconds is one every 30 seconds on average.
        EXPECT_GE(arrivals[i], 20) << "customer " << i;
    }
    EXPECT_LE(longestGap, LongestWithoutArrival);

    // Every visit to the entry paid once; the stalls were visited and customers left.
    int paid = 0;
    int left = 0;
    for (const std::string& record : Log().records)
    {
        // Payments are recognised by a record that begins with "Customer", departures by the exact
        // text "left", so no record is counted as both.
        paid += record.starts_with("Customer") ? 1 : 0;
        left += record == "left" ? 1 : 0;
    }
    EXPECT_EQ(paid, *entered);
    // More than 24 entry payments, and below likewise more than 24 departures, so that the
    // equality above cannot pass on an idle museum.
    EXPECT_GT(paid, CustomerCount * 3);
    EXPECT_GT(left, CustomerCount * 3);
    EXPECT_GT(Log().count, 10) << "offers at the complete stalls";
    EXPECT_GT(releases, 5);
    EXPECT_GT(log.Count("<color=#FF0030>Offer Denied!</color>"), 0) << "the long-wait timer gave up now and then";
    // Warnings from other sources are tolerated; only those beginning with AiAgentTest fail the
    // run, while a single error of any origin does.
    for (const std::string& text : log.Texts(engine::LogLevel::Warning))
        EXPECT_FALSE(text.starts_with("AiAgentTest")) << text;
    EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
}

} // namespace
