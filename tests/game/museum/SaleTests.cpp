// Selling a complete skeleton through the sale popup, headless through the real runtime: a
// customer waits at the stall, the stall offers the skeleton, the player walks into the sale
// trigger, and the scripted finger sells, cancels or watches the rewarded video. The popup
// announces itself on the popup bus in pairs whatever the player does.

#include <algorithm>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/ads/RvButton.h"
#include "game/gameplay/SkeletonAssembler.h"
#include "game/museum/CustomerStall.h"
#include "game/museum/SellUIPopup.h"
#include "tests/game/museum/SaleFixture.h"

using namespace museum_tests;

namespace {

constexpr float TriggerX = -2, TriggerZ = 10;
constexpr float AwayX = 10, AwayZ = -10;

// What a sale connects: pay the price, reset the skeleton, let the customers go, close the
// trigger; each sale also records "sold".
std::string SaleActions()
{
    return Call("@Cashier:Qelvo.ResourceAdder", "AddToResource", std::to_string(SalePrice)) + "," +
           Call("@Pedestal:Velloran.SkeletonAssembler", "ResetSkeleton") + "," + Call("@Stall:CustomerStall", "ReleaseAll") +
           "," + Call("@SaleTrigger", "SetSelfActive", "false") + "," + Call("@Log:MuseumTest.Recorder", "Record", "\"sold\"");
}

class Sale : public SaleFixture
{
protected:
    void SetUp() override
    {
        SaleFixture::SetUp();
        WriteStandardStates();
    }

    // The stall of StandardMuseum-like layout whose offer opens the sale trigger, one customer
    // on its way to the stall, the popup and the player standing away from the trigger.
    void StartStallScene(const std::string& extraObjects = "")
    {
        StartSale(Floor() + "," + LogObject() + "," +
                  Point("StallPoint", "Stall_A", -6, 10, Call("@Stall:CustomerStall", "OfferMoney")) + "," +
                  Pedestal("Pedestal", "PedestalA") + "," +
                  R"({"name": "Stall", "components": [{"type": "CustomerStall", "skeletonAssembler": "@Pedestal",
                      "destinationPoint": ["@StallPoint"], "OfferingMoney": [)" +
                  Call("@SaleTrigger", "SetSelfActive", "true") + "," + Call("@Log:MuseumTest.Recorder", "Record", "\"offer\"") +
                  "]}]}," + Point("ExitPoint", "Exit", 17, 0) + "," + Customer("C", -12, 4, "T/Stall", "T/Leave") + "," +
                  CanvasWith(SalePopup("Sale", SaleActions(), Call("@Log:MuseumTest.Recorder", "Record", "\"cancelled\""))) +
                  "," + SaleTrigger("SaleTrigger", "Canvas/Sale", TriggerX, TriggerZ, false) + "," +
                  PlayerObject(AwayX, AwayZ) + extraObjects);
    }

    SellUIPopup& Popup(const std::string& name = "Sale") { return Get<SellUIPopup>("Canvas/" + name); }
    engine::SceneObject& Panel(const std::string& name = "Sale") { return Object("Canvas/" + name + "/Panel"); }
    Velloran::SkeletonAssembler& Assembler() { return Get<Velloran::SkeletonAssembler>("Pedestal"); }
    int Records(const std::string& text)
    {
        return static_cast<int>(std::count(Log().records.begin(), Log().records.end(), text));
    }
    bool PanelIsUp(const std::string& name = "Sale")
    {
        return Panel(name).IsSelfActive() && Panel(name).GetTransform().LocalPosition() == engine::Vector3();
    }
    bool PanelIsDown(const std::string& name = "Sale")
    {
        return !Panel(name).IsSelfActive() &&
               Panel(name).GetTransform().LocalPosition() == engine::Vector3(0, -SellUIPopup::HiddenDrop, 0);
    }

    // Completes the skeleton, lets the customer reach the stall (the stall then opens the
    // trigger) and walks the player in; the popup is up when this returns.
    void BringUpThePopup()
    {
        Assembler().RevealBone();
        Assembler().RevealBone();
        ASSERT_TRUE(Assembler().IsComplete());
        ASSERT_TRUE(RunUntil([&] { return CustomerAt("C").IsWaitingAtPoint(); }, 20.0));
        ASSERT_EQ(Records("offer"), 1);
        ASSERT_TRUE(Object("SaleTrigger").IsSelfActive());
        MovePlayer(TriggerX, TriggerZ);
        ASSERT_TRUE(Popup().IsOpen());
        Seconds(SellUIPopup::SlideSeconds + 0.1);
        ASSERT_TRUE(PanelIsUp());
    }
};

TEST_F(Sale, EachChoiceClosesThePopupOnceAndOnlyASalePaysTheRewardedVideoTwice)
{
    struct Case
    {
        const char* name;
        int sold;        // Sold raises
        bool watch;      // the rewarded video instead of a button
        const char* button;
    };
    const Case cases[] = {
        {"sell", 1, false, "Sell"},
        {"cancel", 0, false, "Cancel"},
        {"rewarded video", 2, true, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        StartStallScene();
        LockCounter bus(Bus());
        BringUpThePopup();
        EXPECT_EQ(bus.shows, 1);
        EXPECT_EQ(bus.locks, 1) << "the joystick is locked while the popup is up";
        const int playedBefore = Played("UiButton");
        const PopupLayout layout;

        if (c.watch)
        {
            ASSERT_TRUE(Get<Velloran::RvButton>("Canvas/Sale/Panel/Rv").IsRvReady());
            Tap(layout.Rv());
            Seconds(3.0);
            EXPECT_EQ(Records("sold"), 0) << "nothing before the video has been watched";
            EXPECT_TRUE(PanelIsUp());
            // The video ends, watched.
            ASSERT_TRUE(RunUntil([&] { return Records("sold") > 0; }, 1.5));
        }
        else
        {
            Tap(std::string(c.button) == "Sell" ? layout.Sell() : layout.Cancel());
        }

        EXPECT_EQ(Records("sold"), c.sold);
        EXPECT_EQ(Records("cancelled"), c.sold == 0 ? 1 : 0);
        EXPECT_EQ(Money(), StartingMoney + c.sold * SalePrice) << "every sale adds exactly its price";
        EXPECT_EQ(bus.hides, 1);
        EXPECT_EQ(bus.locks, 0);
        EXPECT_EQ(Played("UiButton") - playedBefore, 1) << "one button sound, whatever the choice";
        EXPECT_FALSE(Popup().IsOpen());

        if (c.sold > 0)
        {
            EXPECT_FALSE(Assembler().IsComplete());
            EXPECT_EQ(Assembler().CurrentBone(), 0);
            EXPECT_EQ(CustomerAt("C").CurrentState(), &Asset<CustomerState>("T/Leave")) << "released by the sale";
            EXPECT_FALSE(Object("SaleTrigger").IsSelfActive());
        }
        else
        {
            EXPECT_TRUE(Assembler().IsComplete());
            EXPECT_TRUE(CustomerAt("C").IsWaitingAtPoint()) << "declined: the customer keeps waiting";
        }

        // The panel slides 2000 units down in 0.5 s, then goes inactive.
        Seconds(0.3);
        EXPECT_TRUE(Panel().IsSelfActive());
        EXPECT_LT(Panel().GetTransform().LocalPosition().y, -1000.0f);
        Seconds(0.3);
        EXPECT_TRUE(PanelIsDown());

        Seconds(5.0);
        EXPECT_EQ(Records("sold"), c.sold) << "nothing more later";
        EXPECT_EQ(bus.shows, 1);
        EXPECT_EQ(bus.hides, 1);
        runtime.reset();
        engine::AssetDatabase::Global().Clear();
        engine::StoreDatabase::CloseCurrent();
        std::filesystem::remove_all(folder / "saves");
    }
}

TEST_F(Sale, WalkingIntoTheTriggerAgainWhileThePopupIsUpShowsNothingNewSoTheJoystickIsFreedByTheChoice)
{
    StartStallScene();
    LockCounter bus(Bus());
    BringUpThePopup();

    // Out of the trigger and back in, twice, while the popup is up.
    for (int i = 0; i < 2; ++i)
    {
        MovePlayer(AwayX, AwayZ);
        MovePlayer(TriggerX, TriggerZ);
    }
    EXPECT_EQ(bus.shows, 1);
    EXPECT_TRUE(PanelIsUp());

    Tap(PopupLayout{}.Sell());
    EXPECT_EQ(bus.hides, 1);
    EXPECT_EQ(bus.locks, 0) << "a lock left over would keep the joystick locked for good";
    EXPECT_EQ(Records("sold"), 1);
}

TEST_F(Sale, AShowDuringTheSlideOutBringsThePanelBackAndKeepsItUp)
{
    StartStallScene();
    LockCounter bus(Bus());
    BringUpThePopup();

    // Declined; the player steps out and straight back in while the panel is sliding away.
    Tap(PopupLayout{}.Cancel());
    MovePlayer(AwayX, AwayZ);
    MovePlayer(TriggerX, TriggerZ);
    EXPECT_EQ(bus.shows, 2);
    EXPECT_EQ(bus.hides, 1);
    EXPECT_TRUE(Popup().IsOpen());

    // Long past the end of the interrupted slide-out: the panel is up, as the bus was told.
    Seconds(1.0);
    EXPECT_TRUE(PanelIsUp());

    Tap(PopupLayout{}.Sell());
    Seconds(1.0);
    EXPECT_EQ(bus.hides, 2);
    EXPECT_EQ(bus.locks, 0);
    EXPECT_TRUE(PanelIsDown());
    EXPECT_EQ(Records("sold"), 1);
    EXPECT_EQ(Records("cancelled"), 1);
}

TEST_F(Sale, ASecondTapDuringTheSlideOutChoosesNothingMore)
{
    struct Case
    {
        const char* name;
        bool secondOnSell;   // else on Cancel
    };
    for (const Case& c : {Case{"sell, sell", true}, Case{"sell, cancel", false}})
    {
        SCOPED_TRACE(c.name);
        StartStallScene();
        LockCounter bus(Bus());
        BringUpThePopup();
        const int playedBefore = Played("UiButton");

        Tap(PopupLayout{}.Sell());
        ASSERT_TRUE(Panel().IsSelfActive()) << "the second tap lands while the panel is still on screen";
        Tap(c.secondOnSell ? PopupLayout{}.Sell() : PopupLayout{}.Cancel());
        Seconds(1.0);

        EXPECT_EQ(Records("sold"), 1);
        EXPECT_EQ(Records("cancelled"), 0);
        EXPECT_EQ(Money(), StartingMoney + SalePrice) << "paid once";
        EXPECT_EQ(bus.hides, 1);
        EXPECT_EQ(bus.locks, 0);
        EXPECT_EQ(Played("UiButton") - playedBefore, 1);
        runtime.reset();
        engine::AssetDatabase::Global().Clear();
        engine::StoreDatabase::CloseCurrent();
        std::filesystem::remove_all(folder / "saves");
    }
}

TEST_F(Sale, ARewardArrivingAfterThePlayerDeclinedSellsNothing)
{
    StartStallScene();
    LockCounter bus(Bus());
    BringUpThePopup();
    int granted = 0;
    engine::Subscription grants =
        Get<Velloran::RvButton>("Canvas/Sale/Panel/Rv").onRewardGranted.Subscribe([&] { ++granted; });

    // The video is asked for; the player declines just before it ends, so its reward reaches
    // the popup while the panel is still sliding away.
    Tap(PopupLayout{}.Rv());
    Seconds(3.8);
    ASSERT_EQ(granted, 0);
    Tap(PopupLayout{}.Cancel());
    ASSERT_EQ(Records("cancelled"), 1);
    ASSERT_TRUE(RunUntil([&] { return granted > 0; }, 1.0)) << "the reward came during the slide-out";
    ASSERT_TRUE(Panel().IsSelfActive());
    Seconds(1.0);

    EXPECT_EQ(Records("sold"), 0);
    EXPECT_EQ(Money(), StartingMoney);
    EXPECT_TRUE(Assembler().IsComplete());
    EXPECT_EQ(bus.hides, 1);
    EXPECT_EQ(bus.locks, 0);
}

TEST_F(Sale, ARewardedVideoPaysOnlyThePopupWhoseButtonAskedForIt)
{
    StartSale(Floor() + "," + LogObject() + "," +
              CanvasWith(SalePopup("Sale", Call("@Log:MuseumTest.Recorder", "Record", "\"sold\"")) + "," +
                         SalePopup("Other", Call("@Log:MuseumTest.Recorder", "Record", "\"other sold\""), "", 540)));
    LockCounter bus(Bus());
    Popup("Sale").ShowPopup();
    Popup("Other").ShowPopup();
    Seconds(1.0);
    ASSERT_TRUE(PanelIsUp("Sale") && PanelIsUp("Other"));
    ASSERT_TRUE(Get<Velloran::RvButton>("Canvas/Other/Panel/Rv").IsRvReady());

    Tap(PopupLayout{540}.Rv());
    ASSERT_TRUE(RunUntil([&] { return Records("other sold") > 0; }, 5.0));
    Seconds(1.0);
    EXPECT_EQ(Records("other sold"), 2);
    EXPECT_EQ(Records("sold"), 0);
    EXPECT_TRUE(Popup("Sale").IsOpen());
    EXPECT_TRUE(PanelIsUp("Sale"));

    // Its own video doubles its own sale.
    ASSERT_TRUE(RunUntil([&] { return Get<Velloran::RvButton>("Canvas/Sale/Panel/Rv").IsRvReady(); }, 3.0));
    Tap(PopupLayout{}.Rv());
    ASSERT_TRUE(RunUntil([&] { return Records("sold") > 0; }, 5.0));
    EXPECT_EQ(Records("sold"), 2);
    EXPECT_EQ(Records("other sold"), 2);
    EXPECT_EQ(bus.shows, 2);
    EXPECT_EQ(bus.hides, 2);
}

TEST_F(Sale, AGrantReachingADisabledPopupSellsNothing)
{
    StartSale(Floor() + "," + LogObject() + "," +
              CanvasWith(SalePopup("Sale", Call("@Log:MuseumTest.Recorder", "Record", "\"sold\""))));
    Popup().ShowPopup();
    Seconds(1.0);
    Popup().SetEnabled(false);
    Get<Velloran::RvButton>("Canvas/Sale/Panel/Rv").GrantSuccessRv();
    EXPECT_EQ(Records("sold"), 0);

    Popup().SetEnabled(true);
    Get<Velloran::RvButton>("Canvas/Sale/Panel/Rv").GrantSuccessRv();
    EXPECT_EQ(Records("sold"), 2);
}

TEST_F(Sale, APopupKeptOnItsOwnPanelShowsSellsAndShowsAgain)
{
    // The popup sits on the panel it hides, which starts inactive; its rewarded video works
    // again after the panel was hidden and shown.
    const std::string sell = Call("@Canvas/Panel:SellUIPopup", "Sell");
    engine::LogCapture log;
    StartSale(Floor() + "," + LogObject() + "," +
              CanvasWith(R"({"name": "Panel", "active": false, "position": [0, -2000, 0], "components": [
                  {"type": "SellUIPopup", "root": "@Canvas/Panel", "rvButton": "@Canvas/Panel/Rv:Velloran.RvButton",
                   "Sold": [)" + Call("@Log:MuseumTest.Recorder", "Record", "\"sold\"") + R"(]}],
                "children": [{"name": "Sell", "position": [150, 600, 0], "components": [
                    {"type": "engine.UiRect", "size": [200, 600]}, {"type": "engine.Image"},
                    {"type": "engine.Button", "onClick": [)" + sell + "]}]}," +
                         RvOffer("Canvas/Panel", "Rv", 275, 1000) + "]}") +
              "," + SaleTrigger("SaleTrigger", "Canvas/Panel", TriggerX, TriggerZ) + "," + PlayerObject(AwayX, AwayZ));
    LockCounter bus(Bus());
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        MovePlayer(TriggerX, TriggerZ);
        Seconds(1.0);
        ASSERT_TRUE(Object("Canvas/Panel").IsSelfActive());
        if (round == 0)
        {
            Tap(PopupLayout{}.Sell());
        }
        else
        {
            ASSERT_TRUE(Get<Velloran::RvButton>("Canvas/Panel/Rv").IsRvReady());
            Tap(PopupLayout{}.Rv());
            ASSERT_TRUE(RunUntil([&] { return Records("sold") == 3; }, 5.0));
        }
        Seconds(1.0);
        EXPECT_FALSE(Object("Canvas/Panel").IsSelfActive());
        MovePlayer(AwayX, AwayZ);
    }
    EXPECT_EQ(Records("sold"), 3);
    EXPECT_EQ(bus.shows, 2);
    EXPECT_EQ(bus.hides, 2);
    for (const std::string& line : log.Texts(engine::LogLevel::Warning))
        EXPECT_EQ(line.find("SellUIPopup"), std::string::npos) << line;
}

} // namespace
