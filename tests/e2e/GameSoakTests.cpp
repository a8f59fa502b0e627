// An hour of the game scene as shipped, played by a scripted finger: it steers the player with
// the on-screen stick between the dig site and the first pedestal, waits in the hall with a full
// bag, walks into the sale spot when a customer offers for the complete skeleton and taps Sell.
// Customers come and go on their own all along. Handler lists, walkers, routines, delayed calls,
// objects and the heap stay flat, every sale pays exactly its price, and no customer goes long
// without reaching a destination.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/HeadlessRun.h"
#include "app/Runtime.h"
#include "engine/audio/AudioService.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/PointerInput.h"
#include "engine/nav/NavWalker.h"
#include "engine/nav/NavWorld.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/DataPaths.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/StoreDatabase.h"
#include "game/economy/ResourceData.h"
#include "game/economy/ResourceManager.h"
#include "game/gameplay/CarriableObjectSink.h"
#include "game/gameplay/Joystick.h"
#include "game/gameplay/ObjectCarrier.h"
#include "game/gameplay/SkeletonAssembler.h"
#include "game/gameplay/UIPopupManager.h"
#include "game/museum/AiAgentTest.h"
#include "game/museum/AiSignal.h"
#include "game/museum/DestinationPoint.h"
#include "game/museum/SellUIPopup.h"
#include "game/tools/Timer.h"
#include "tests/support/TempDir.h"
#include "tests/support/SceneLookup.h"

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer's runtime; its header does not come with the compiler here.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace {

constexpr int SoakMinutes = 60;
constexpr int WarmUpMinutes = 5;
constexpr double LongestWithoutArrival = 90.0;   // seconds a customer may go between arrivals
constexpr double SellAfterSeconds = 0.7;        // the popup's slide-in is over by then
constexpr double HandOverSeconds = 0.3;         // between two bones handed over by the sink
constexpr size_t PoolSlack = 16;                // objects pools may still add: two bags full
constexpr size_t HeapSlack = 256 * 1024;         // bytes the heap may wander after the warm-up

// Bytes the process holds on the heap now.
size_t HeapInUse()
{
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

float FlatDistance(engine::Vector3 a, engine::Vector3 b)
{
    return std::hypot(a.x - b.x, a.z - b.z);
}

// The scene file's object at `path` ("Canvas/SalePopup1"), or null.
const nlohmann::json* FindInScene(const nlohmann::json& objects, const std::string& path)
{
    const size_t slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (const nlohmann::json& object : objects)
        if (object.value("name", "") == head)
        {
            if (slash == std::string::npos)
                return &object;
            return object.contains("children") ? FindInScene(object["children"], path.substr(slash + 1)) : nullptr;
        }
    return nullptr;
}

// What one sale through the popup at `popupPath` pays, read from the scene file's wiring of its
// Sold event: the sum of its AddToResource calls.
int SalePriceInScene(const std::string& popupPath)
{
    std::ifstream file(engine::DataPaths::Root() / "scenes" / "Game.json");
    const nlohmann::json scene = nlohmann::json::parse(file);
    const nlohmann::json* popup = FindInScene(scene["objects"], popupPath);
    int price = 0;
    if (!popup)
        return price;
    for (const nlohmann::json& component : popup->value("components", nlohmann::json::array()))
        if (component.value("type", "") == "SellUIPopup")
            for (const nlohmann::json& entry : component.value("Sold", nlohmann::json::array()))
                if (entry.value("call", "") == "AddToResource")
                    price += entry.value("arg", 0);
    return price;
}

// The finger on the screen: steers the floating stick from the screen's middle, lifts, taps.
// Every event is put on the input's scripted timeline for the next frame.
class Finger
{
public:
    explicit Finger(engine::Engine& runtime) : runtime(runtime) {}

    // Holds the stick toward the world point `target` (the screen's x is the world's x, its y
    // the world's z).
    void Steer(engine::Vector3 from, engine::Vector3 target)
    {
        const engine::Vector2 centre(540, 960);
        engine::Vector2 direction(target.x - from.x, target.z - from.z);
        const float length = std::hypot(direction.x, direction.y);
        if (length > 1e-4f)
            direction = engine::Vector2(direction.x / length, direction.y / length);
        // The stick's base settles where the finger is at the end of the frame of the press, so
        // the press gets a frame of its own and the drag starts in the next one.
        if (!down)
        {
            Script().PressAt(When(), centre);
            down = true;
            at = centre;
            return;
        }
        at = engine::Vector2(centre.x + 60 * direction.x, centre.y + 60 * direction.y);
        Script().MoveAt(When(), at);
    }
    void Lift()
    {
        if (down)
            Script().ReleaseAt(When(), at);
        down = false;
    }
    void Tap(engine::Vector2 where)
    {
        Lift();
        Script().PressAt(When(), where);
        Script().ReleaseAt(When(), where);
    }
    // Forgets the events already handed out, so an hour of steering does not pile up.
    void Tidy()
    {
        if (Script().IsFinished())
            Script().Clear();
    }

private:
    engine::ScriptedPointer& Script() { return runtime.GetService<engine::InputService>()->Script(); }
    double When() const { return runtime.GetClock().unscaledTime + 0.001; }

    engine::Engine& runtime;
    bool down = false;
    engine::Vector2 at;
};

// Log lines of the run: warnings and errors kept, the rest only counted by text.
struct LogTally
{
    std::vector<std::string> problems;
    std::map<std::string, int> lines;
    engine::Log::Sink previous;
};

class GameSoak : public ::testing::Test
{
protected:
    void SetUp() override
    {
        skarrow::RegisterAllTypes();
        engine::AssetDatabase::Global().Clear();
        previous = engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
            if (level != engine::LogLevel::Info)
                tally.problems.emplace_back(text);
            else if (tally.lines.size() < 200)
                ++tally.lines[std::string(text)];
        });
    }
    void TearDown() override
    {
        runtime.reset();
        engine::AssetDatabase::Global().Clear();
        engine::StoreDatabase::CloseCurrent();
        engine::Log::SetSink(previous);
    }

    // The player's way in: the splash, then the game scene. False when it never got there.
    bool Boot()
    {
        skarrow::RuntimeOptions options;
        options.persistentFolder = folder / "saves";
        options.seed = 2027;
        runtime = skarrow::CreateRuntime(options);
        if (!runtime || !engine::SceneManager::Current().LoadNow(0))
            return false;
        for (int frame = 0; frame < 1200; ++frame)
        {
            // The player's headless frame, as the game asks for it.
            frameTime = skarrow::HeadlessFrameSeconds(runtime->GetClock().targetFrameRate);
            runtime->Frame(frameTime);
            if (runtime->ActiveScene() && runtime->ActiveScene()->GetName() == "Game")
                return true;
        }
        return false;
    }

    engine::SceneObject& Object(const std::string& path)
    {
        engine::SceneObject* object = runtime->ActiveScene()->FindObject(path);
        if (!object)
            throw std::runtime_error("the game scene has no object " + path);
        return *object;
    }
    template <class T>
    T& Get(const std::string& path)
    {
        return testing_support::ComponentAt<T>(runtime->ActiveScene(), path);
    }

    testing_support::TempDir folder;
    std::unique_ptr<engine::Engine> runtime;
    double frameTime = 1.0 / 60.0;   // seconds
    LogTally tally;
    engine::Log::Sink previous;
};

TEST_F(GameSoak, AnHourOfSalesKeepsEveryCountAndTheHeapFlatAndPaysEachSaleItsPrice)
{
    const auto wallStart = std::chrono::steady_clock::now();
    ASSERT_TRUE(Boot()) << "the game scene did not come up";
    const int price = SalePriceInScene("Canvas/SalePopup1");
    ASSERT_GT(price, 0) << "the first sale popup's Sold pays nothing";

    engine::SceneObject& player = Object("Player");
    Velloran::ObjectCarrier& carrier = Get<Velloran::ObjectCarrier>("Player/Carrier");
    Velloran::SkeletonAssembler& pedestal = Get<Velloran::SkeletonAssembler>("Museum/Pedestal1");
    const int boneCount = static_cast<int>(Object("Museum/Pedestal1/Bones").GetTransform().Children().size());
    const engine::Vector3 sink = Object("Museum/Pedestal1/Sink").GetTransform().Position();
    engine::SceneObject& bagFull = Object("Player/Bag/Full");   // shown while the carrier is full
    engine::SceneObject& saleTrigger = Object("Museum/Stall1/SaleTrigger");
    SellUIPopup& popup = Get<SellUIPopup>("Canvas/SalePopup1");
    Joystick& stick = Get<Joystick>("Canvas/Joystick");
    Qelvo::ResourceManager& economy = Get<Qelvo::ResourceManager>("Economy");
    Qelvo::ResourceData& money = *engine::AssetDatabase::Global().Load<Qelvo::ResourceData>("Economy/Money");
    engine::NavWorld& nav = *runtime->GetService<engine::NavWorld>();

    std::vector<AiAgentTest*> customers;
    std::vector<engine::NavWalker*> walkers;
    for (engine::Transform* childTransform : Object("Museum/Customers").GetTransform().Children())
    {
        engine::SceneObject* child = &childTransform->GetObject();
        customers.push_back(child->FindComponent<AiAgentTest>());
        walkers.push_back(child->FindComponent<engine::NavWalker>());
        ASSERT_TRUE(customers.back() && walkers.back()) << child->Path() << " is not a walking customer";
    }
    ASSERT_FALSE(customers.empty()) << "the game scene has no customers";
    std::vector<DestinationPoint*> points;
    for (engine::Transform* child : Object("Museum/Points").GetTransform().Children())
        if (DestinationPoint* point = child->GetObject().FindComponent<DestinationPoint>())
            points.push_back(point);

    // Every change of the money store, one at a time: a sale's, or an unexplained one.
    int last = economy.GetRemainingResource(0);
    const int startMoney = last;
    bool sellingNow = false;
    int sales = 0, sold = 0, spent = 0;
    std::vector<std::string> strayChanges;
    engine::Subscription moneyWatch = money.UpdatedAmount.Subscribe([&] {
        const int now = economy.GetRemainingResource(0);
        const int change = now - last;
        last = now;
        if (sellingNow && change == price)
        {
            sold += change;
            sellingNow = false;   // one payment per tap
        }
        else if (change < 0)
            spent -= change;      // pay-in spots and upgrades take money; nothing here pays it back
        else
            strayChanges.push_back(std::to_string(change) + " at " + std::to_string(runtime->GetClock().scaledTime));
    });

    // The lists that must not gather handlers: name -> count, read now and at every sample.
    auto handlerCounts = [&] {
        std::map<std::string, int> counts;
        for (const char* name : {"CustomerEntered", "CustomerHeadingToStall", "CustomerAtStall", "CustomerLeft"})
            if (AiSignal* signal = engine::AssetDatabase::Global().Load<AiSignal>(std::string("Museum/Signals/") + name))
                counts[name] = signal->signal.Count();
        counts["money updates"] = money.UpdatedAmount.Count();
        counts["stick touched"] = stick.Touched.Count();
        counts["stick dragged"] = stick.Dragged.Count();
        counts["stick released"] = stick.Released.Count();
        Velloran::UIPopupManager& bus = Get<Velloran::UIPopupManager>("Popups");
        counts["popup shows"] = bus.ShowedPopup.Count();
        counts["popup hides"] = bus.HidPopup.Count();
        counts["economy dropping"] = economy.DroppingResource.Count();
        for (size_t i = 0; i < customers.size(); ++i)
        {
            counts["decision timer " + std::to_string(i)] = customers[i]->DecisionTimer()->Finished.Count();
            counts["long-wait timer " + std::to_string(i)] = customers[i]->LongWaitTimer()->Finished.Count();
        }
        return counts;
    };
    std::map<std::string, int> settledHandlers;   // as the warm-up left them

    // How far customers get: raises of the shipped signals, counted by the test's own handlers
    // (subscribed from the start, so the settled counts hold them too).
    std::map<std::string, int> raised;
    std::vector<engine::Subscription> raiseCounters;
    auto countRaises = [&] {
        for (const char* name : {"CustomerEntered", "CustomerAtStall", "CustomerLeft"})
            if (AiSignal* signal = engine::AssetDatabase::Global().Load<AiSignal>(std::string("Museum/Signals/") + name))
                raiseCounters.push_back(signal->signal.Subscribe([&raised, name] { ++raised[name]; }));
    };

    // The finger's walk over the dig site: a loop through its rows of chunks.
    const engine::Vector3 site = Object("DigSite").GetTransform().Position();
    std::vector<engine::Vector3> sweep;
    for (int row = 0; row < 5; ++row)
    {
        const float z = site.z - 1.0f + 0.5f * static_cast<float>(row);
        sweep.push_back({site.x + (row % 2 ? 2.0f : 0.0f), 0, z});
        sweep.push_back({site.x + (row % 2 ? 0.0f : 2.0f), 0, z});
    }
    size_t nextSweep = 0;

    // Where the finger waits with a full bag: in the hall, clear of every trigger.
    const engine::Vector3 waitingSpot(11, 0, 1);
    Velloran::CarriableObjectSink& sinkComponent = Get<Velloran::CarriableObjectSink>("Museum/Pedestal1/Sink");
    auto bonesNeeded = [&] { return boneCount - pedestal.CurrentBone(); };
    bool jammed = false;
    double jammedAt = -1.0, lastHandFed = -1.0;
    int handFed = 0;

    countRaises();
    Finger finger(*runtime);
    std::vector<double> lastArrival(customers.size(), 0.0);
    std::vector<bool> wasArrived(customers.size(), false);
    std::vector<int> arrivals(customers.size(), 0);
    double longestGap = 0.0;
    double openSince = -1.0;
    bool tapped = false;
    int offers = 0;
    bool triggerWasActive = false;

    struct Sample
    {
        size_t routines = 0, calls = 0, hooks = 0, objects = 0, heap = 0;
    };
    Sample warm;                   // the most of each during the warm-up
    std::vector<Sample> settled;   // one a minute after it, room made now so it adds nothing to the heap
    settled.reserve(SoakMinutes);
    std::vector<std::string> grownHandlers;
    engine::NullAudioOutput* sounds = runtime->GetService<engine::AudioService>()->Recorder();

    const double startTime = runtime->GetClock().scaledTime;
    const int framesPerMinute = static_cast<int>(std::lround(60.0 / frameTime));
    for (int minute = 0; minute < SoakMinutes; ++minute)
    {
        for (int frame = 0; frame < framesPerMinute; ++frame)
        {
            // The finger decides on what the last frame left, and acts in the next one.
            const double now = runtime->GetClock().scaledTime - startTime;
            const engine::Vector3 at = player.GetTransform().Position();
            if (!jammed && bagFull.IsSelfActive() && carrier.CarriedCountOf(0) == 0 && !pedestal.IsComplete())
            {
                jammed = true;
                jammedAt = now;
            }
            if (popup.IsOpen())
            {
                if (openSince < 0)
                    openSince = now, tapped = false;
                if (!tapped && now - openSince >= SellAfterSeconds)
                {
                    const engine::Vector3 button = Object("Canvas/SalePopup1/Root/Sell").GetTransform().Position();
                    finger.Tap({button.x, button.y});
                    tapped = true;
                    sellingNow = true;
                    ++sales;
                }
                else
                    finger.Lift();
            }
            else if (!stick.IsInteractable)
                finger.Lift();   // another popup (a tutorial hint) holds the stick for a moment
            else if (saleTrigger.IsActiveInTree())
                finger.Steer(at, saleTrigger.GetTransform().Position());
            else if (jammed && !pedestal.IsComplete())
            {
                // No piece in the bag fits the pedestal and the bag can take no more. A player
                // would take them through the converter and pick its output up; the finger keeps
                // to the pedestal's counts instead: it stands in the sink and the sink hands the
                // pedestal its bones through its own event, at the carrier's pace.
                finger.Steer(at, sink);
                if (carrier.IsInsideSink() && now - lastHandFed >= HandOverSeconds)
                {
                    sinkComponent.ReceivedCarriableObject.Invoke();
                    lastHandFed = now;
                    ++handFed;
                }
            }
            else if (!pedestal.IsComplete() && (bagFull.IsSelfActive() ? carrier.CarriedCountOf(0) > 0
                                                                       : carrier.CarriedCountOf(0) >= bonesNeeded()))
                finger.Steer(at, sink);
            else if (bagFull.IsSelfActive())
            {
                // Nothing to dig for: wait by the stall for a customer, as a player would.
                if (FlatDistance(at, waitingSpot) < 0.5f)
                    finger.Lift();
                else
                    finger.Steer(at, waitingSpot);
            }
            else
            {
                if (FlatDistance(at, sweep[nextSweep]) < 0.3f)
                    nextSweep = (nextSweep + 1) % sweep.size();
                finger.Steer(at, sweep[nextSweep]);
            }
            if (!popup.IsOpen())
                openSince = -1.0;

            runtime->Frame(frameTime);
            ASSERT_FALSE(sellingNow && !popup.IsOpen()) << "a tap on Sell closed the popup without paying";
            if (!popup.IsOpen())
                sellingNow = false;

            offers += saleTrigger.IsActiveInTree() && !triggerWasActive ? 1 : 0;
            triggerWasActive = saleTrigger.IsActiveInTree();

            // Arrivals, and the longest any customer went without one.
            const double after = runtime->GetClock().scaledTime - startTime;
            for (size_t i = 0; i < customers.size(); ++i)
            {
                const bool arrived = walkers[i]->HasArrived();
                if (arrived && !wasArrived[i])
                {
                    longestGap = std::max(longestGap, after - lastArrival[i]);
                    lastArrival[i] = after;
                    ++arrivals[i];
                }
                wasArrived[i] = arrived;
                ASSERT_LE(customers[i]->RunningJourneyCount(), 1) << "customer " << i << " at " << after;
                ASSERT_FALSE(customers[i]->IsStranded()) << "customer " << i << " at " << after;
            }
            ASSERT_EQ(nav.WalkerCount(), customers.size()) << "at " << after;
            ASSERT_EQ(nav.CrowdAgentCount(), static_cast<int>(customers.size())) << "at " << after;
        }

        // Once a simulated minute: each point holds only its waiting customers' subscriptions,
        // and the counts are compared with the warm-up's.
        for (DestinationPoint* point : points)
        {
            int waiting = 0;
            for (AiAgentTest* customer : customers)
                waiting += customer->IsWaitingAtPoint() && customer->CurrentDestinationPoint() == point ? 1 : 0;
            EXPECT_EQ(point->ReleasingAllFromThisPoint.Count(), waiting) << point->GetObject().Path() << " minute " << minute;
            EXPECT_EQ(point->GoToNextRandomState.Count(), waiting) << point->GetObject().Path() << " minute " << minute;
        }
        if (minute == WarmUpMinutes - 1)
            settledHandlers = handlerCounts();
        else if (minute >= WarmUpMinutes)
            for (const auto& [name, count] : handlerCounts())
            {
                // A one-shot listener may leave (the tutorial's cash hint); none may pile up.
                if (count > settledHandlers.at(name))
                    grownHandlers.push_back(name + ": " + std::to_string(settledHandlers.at(name)) + " -> " +
                                            std::to_string(count) + " at minute " + std::to_string(minute));
            }

        // The test's own records go first, so the heap shows only what the game holds: the
        // finger's spent events and the headless sound output's list of every sound played.
        finger.Tidy();
        if (sounds)
            sounds->Clear();
        const Sample sample{runtime->RunningRoutineCount(), runtime->PendingDelayedCallCount(),
                            runtime->UpdateHookCount(), runtime->ActiveScene()->ObjectCount(), HeapInUse()};
        if (minute < WarmUpMinutes)
        {
            warm.routines = std::max(warm.routines, sample.routines);
            warm.calls = std::max(warm.calls, sample.calls);
            warm.hooks = std::max(warm.hooks, sample.hooks);
            warm.objects = std::max(warm.objects, sample.objects);
        }
        else
            settled.push_back(sample);
    }
    const double wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    // The most of each in the first and in the second half of the minutes after the warm-up.
    ASSERT_GE(settled.size(), 2u);
    auto most = [&](size_t from, size_t to) {
        Sample top;
        for (size_t i = from; i < to; ++i)
        {
            top.routines = std::max(top.routines, settled[i].routines);
            top.calls = std::max(top.calls, settled[i].calls);
            top.hooks = std::max(top.hooks, settled[i].hooks);
            top.objects = std::max(top.objects, settled[i].objects);
            top.heap = std::max(top.heap, settled[i].heap);
        }
        return top;
    };
    const Sample early = most(0, settled.size() / 2);
    const Sample late = most(settled.size() / 2, settled.size());

    // What the soak saw, for the record.
    std::cout << "soak: " << SoakMinutes << " simulated minutes in " << wallSeconds << " s; " << sales << " sales ("
              << offers << " offers), money " << startMoney << " -> " << economy.GetRemainingResource(0) << ", spent "
              << spent << "\n";
    std::cout << "soak: most in the warm-up / first / second half after it: routines " << warm.routines << "/"
              << early.routines << "/" << late.routines << ", delayed calls " << warm.calls << "/" << early.calls << "/"
              << late.calls << ", frame hooks " << warm.hooks << "/" << early.hooks << "/" << late.hooks
              << ", objects " << warm.objects << "/" << early.objects << "/" << late.objects << "\n";
    std::cout << "soak: customers entered " << raised["CustomerEntered"] << " times, stood at a stall "
              << raised["CustomerAtStall"] << " times and left " << raised["CustomerLeft"] << " times; offers denied "
              << tally.lines["<color=#FF0030>Offer Denied!</color>"] << "\n";
    if (jammed)
        std::cout << "soak: the bag jammed at " << jammedAt << " s; bones handed over by the sink after that: "
                  << handFed << "\n";
    else
        std::cout << "soak: the bag never jammed\n";
    std::cout << "soak: heap each minute after the warm-up (KiB):";
    for (const Sample& sample : settled)
        std::cout << ' ' << sample.heap / 1024;
    std::cout << "\nsoak: arrivals per customer:";
    for (int count : arrivals)
        std::cout << ' ' << count;
    std::cout << ", longest without " << longestGap << " s\n";

    // Money: every sale paid its price once, nothing else paid in, and the store holds the sum.
    // A complete skeleton meets a customer at its stall every minute or so.
    EXPECT_GE(sales, 30);
    EXPECT_EQ(sold, sales * price);
    EXPECT_TRUE(strayChanges.empty()) << strayChanges.size() << " unexplained changes, first " << strayChanges.front();
    EXPECT_EQ(economy.GetRemainingResource(0), startMoney + sold - spent);
    EXPECT_EQ(offers, sales) << "every offer was taken";
    EXPECT_EQ(tally.lines["skeleton sold: Pedestal1"], sales);

    // Counts: the second half's peaks of routines, delayed calls and frame hooks never pass what
    // the warm-up and the first half reached (a rare coincidence of journeys may top the warm-up
    // once; a leak keeps climbing); objects only by what pools, which fill lazily, may still add;
    // the heap does not grow from the first half to the second.
    EXPECT_LE(late.routines, std::max(warm.routines, early.routines));
    EXPECT_LE(late.calls, std::max(warm.calls, early.calls));
    EXPECT_LE(late.hooks, std::max(warm.hooks, early.hooks));
    EXPECT_LE(std::max(early.objects, late.objects), warm.objects + PoolSlack);
    EXPECT_LE(late.heap, early.heap + HeapSlack) << "the heap grew after the warm-up";
    for (const std::string& grown : grownHandlers)
        ADD_FAILURE() << "handler list grew: " << grown;

    // Nobody stuck.
    for (size_t i = 0; i < customers.size(); ++i)
    {
        longestGap = std::max(longestGap, runtime->GetClock().scaledTime - startTime - lastArrival[i]);
        EXPECT_GE(arrivals[i], SoakMinutes) << "customer " << i;
    }
    EXPECT_LE(longestGap, LongestWithoutArrival);

    for (const std::string& problem : tally.problems)
        ADD_FAILURE() << "logged: " << problem;
}

} // namespace