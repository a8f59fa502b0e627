#pragma once
// The museum's runtime (MuseumFixture) with what a sale needs besides the customers: the
// sound-effect player, the resource store over money, the popup bus, the advertising manager
// with the simulated mediation service and the interstitial pacing, an event system and a
// canvas, all bound by the game's installers. Restart() ends the run (teardown saves included)
// and starts a new one over the same folders.

#include <string>
#include <vector>

#include "engine/audio/AudioService.h"
#include "engine/input/PointerInput.h"
#include "engine/store/PersistentData.h"
#include "engine/store/SaveStore.h"
#include "game/economy/ResourceData.h"
#include "game/economy/ResourceManager.h"
#include "game/gameplay/UIPopupManager.h"
#include "tests/game/museum/MuseumFixture.h"
#include "tests/support/GameSceneJson.h"

namespace museum_tests {

constexpr int StartingMoney = 100;
constexpr int SalePrice = 250;

// A rewarded-video offer named `name` under the object at `parentPath`, at local (x, y):
// picture, button, press feedback, shine, the button and its connection to the manager.
inline std::string RvOffer(const std::string& parentPath, const std::string& name, float x, float y)
{
    const std::string at = "@" + parentPath + "/" + name;
    return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", " + std::to_string(y) +
           R"(, 0], "components": [
          {"type": "engine.UiRect", "size": [300, 150]}, {"type": "engine.Image", "sprite": "asset:Ui/RvInactive"},
          {"type": "engine.Button"}, {"type": "ButtonFeedback"}, {"type": "engine.ShineEffect"},
          {"type": "Velloran.RvButton", "placementName": "Sale", "confirmButton": ")" +
           at + R"(", "buttonImage": ")" + at + R"(", "confirmButtonFeedback": ")" + at +
           R"(", "activeButtonSprite": "asset:Ui/RvActive", "inactiveButtonSprite": "asset:Ui/RvInactive",
           "hideAfterGrant": false},
          {"type": "Velloran.Monetization.RvButtonVN"}]})";
}

// Where a popup's buttons sit on screen once its panel is up, for a popup whose object is at
// (offsetX, 0): Sell and Cancel side by side, the rewarded video above them.
struct PopupLayout
{
    float offsetX = 0;
    engine::Vector2 Sell() const { return {offsetX + 150, 600}; }
    engine::Vector2 Cancel() const { return {offsetX + 400, 600}; }
    engine::Vector2 Rv() const { return {offsetX + 275, 1000}; }
};

// A sale popup "Canvas/<name>" (SellUIPopup, always active) whose panel "Panel" starts hidden
// 2000 units down; `sold` and `cancelled` are the insides of its designer events. The buttons
// are tall, so a second tap a frame after the first still lands on the sliding button.
inline std::string SalePopup(const std::string& name, const std::string& sold, const std::string& cancelled = "",
                             float offsetX = 0)
{
    const std::string path = "Canvas/" + name;
    const PopupLayout layout{offsetX};
    auto button = [&](const std::string& buttonName, engine::Vector2 at, const std::string& call) {
        return R"({"name": ")" + buttonName + R"(", "position": [)" + std::to_string(at.x - offsetX) + ", " +
               std::to_string(at.y) + R"(, 0], "components": [{"type": "engine.UiRect", "size": [200, 600]},
                 {"type": "engine.Image"}, {"type": "engine.Button", "onClick": [)" +
               Call("@" + path + ":SellUIPopup", call) + "]}]}";
    };
    return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(offsetX) +
           R"(, 0, 0], "components": [{"type": "SellUIPopup", "root": "@)" + path + R"(/Panel",
           "rvButton": "@)" + path + R"(/Panel/Rv:Velloran.RvButton", "Sold": [)" + sold + R"(], "Cancelled": [)" +
           cancelled + R"(]}],
        "children": [{"name": "Panel", "active": false, "position": [0, -2000, 0], "children": [)" +
           button("Sell", layout.Sell(), "Sell") + "," + button("Cancel", layout.Cancel(), "CancelSell") + "," +
           RvOffer(path + "/Panel", "Rv", layout.Rv().x - offsetX, layout.Rv().y) + "]}]}";
}

// The managers every sale scene holds.
inline std::string SaleServices()
{
    return testing_support::AudioManagerObject() + R"(,
    {"name": "Economy", "components": [{"type": "Qelvo.ResourceManager", "resourceDatabase": "asset:Economy/Resources"}]},
    {"name": "PopupBus", "components": [{"type": "Velloran.UIPopupManager"}]},
    {"name": "Ads", "components": [{"type": "Velloran.AdsManager", "settings": "asset:Ads/AdsManagerSettings"}]},
    {"name": "Pacing", "components": [{"type": "Velloran.Monetization.InterstitialLoader"}]},
    {"name": "EventSystem", "components": [{"type": "engine.EventSystem"}]},
    {"name": "Cashier", "components": [{"type": "Qelvo.ResourceAdder", "resourceToAdd": "asset:Economy/Money"}]})";
}

// The canvas holding `children` (a comma-separated list of objects).
inline std::string CanvasWith(const std::string& children)
{
    return R"({"name": "Canvas", "components": [{"type": "engine.Canvas"}], "children": [)" + children + "]}";
}

// The player character: a kinematic body with a sphere, tagged "Player", at (x, 0.5, z).
inline std::string PlayerObject(float x, float z)
{
    return R"({"name": "Player", "tag": "Player", "position": [)" + std::to_string(x) + ", 0.5, " + std::to_string(z) +
           R"(], "components": [{"type": "engine.RigidBody", "kinematic": true, "gravity": false},
                                {"type": "engine.SphereCollider", "radius": 0.5}]})";
}

// A sale trigger "<name>" around (x, 0.5, z) that shows the popup at `popupPath`.
inline std::string SaleTrigger(const std::string& name, const std::string& popupPath, float x, float z,
                               bool active = true)
{
    return R"({"name": ")" + name + R"(", "active": )" + (active ? "true" : "false") + R"(, "position": [)" +
           std::to_string(x) + ", 0.5, " + std::to_string(z) + R"(], "components": [
        {"type": "engine.BoxCollider", "isTrigger": true, "size": [3, 1, 3]},
        {"type": "SellUIPopupTrigger", "sellUIPopup": "@)" + popupPath + R"(:SellUIPopup"}]})";
}

// What the player controller does with the popup bus: counts shows up and hides down.
struct LockCounter
{
    explicit LockCounter(Velloran::UIPopupManager& bus)
    {
        subs.push_back(bus.ShowedPopup.Subscribe([this] { ++shows, ++locks; }));
        subs.push_back(bus.HidPopup.Subscribe([this] { ++hides, --locks; }));
    }
    int shows = 0, hides = 0, locks = 0;
    std::vector<engine::Subscription> subs;
};

class SaleFixture : public MuseumFixture
{
protected:
    static constexpr const char* TestKey = "test_account_key_Zq7N";

    void SetUp() override
    {
        MuseumFixture::SetUp();
        for (const char* name : {"Cash", "Dig", "BoneOut", "UiButton", "Unlock", "BonePut"})
            Write(std::string("assets/Audio/") + name + ".json", R"({"type": "engine.AudioClip", "duration": 0.3})");
        for (const char* name : {"AudioManagerInstaller", "EconomySystemInstaller", "UIPopupManagerInstaller",
                                 "MonetizationInstaller"})
            Write(std::string("assets/Installers/") + name + ".json", std::string(R"({"type": ")") + name + "\"}");
        Write("assets/Economy/Money.json", R"({"type": "Qelvo.ResourceData", "Name": "Money", "startingAmount": )" +
                                               std::to_string(StartingMoney) + "}");
        Write("assets/Economy/Resources.json",
              R"({"type": "Qelvo.ResourceDatabase", "idWiseResource": ["asset:Economy/Money"]})");
        Write("assets/Ads/AdsManagerSettings.json",
              std::string(R"({"type": "Velloran.AdsManagerSettings", "SdkKey": ")") + TestKey +
                  R"(", "BannerAdUnitId": "b0b0b0b0b0b0b0b0", "InterstitialAdUnitId": "1111aaaa2222bbbb",
                  "RewardedAdUnitId": "3333cccc4444dddd"})");
        Write("assets/Ads/AdSimulation.json",
              R"({"type": "engine.AdSimulation", "startSeconds": 0.2, "loadSeconds": 0.5, "displaySeconds": 4})");
        Write("assets/Ui/RvActive.json", R"({"type": "engine.Sprite", "image": "ui/rv_active.png"})");
        Write("assets/Ui/RvInactive.json", R"({"type": "engine.Sprite", "image": "ui/rv_inactive.png"})");
    }

    // Starts the runtime and loads a scene of these objects (the inside of a JSON list) besides
    // SaleServices(), with the game's installers. The first frame has run.
    void StartSale(const std::string& objects, uint64_t seed = 7)
    {
        Write("scenes/Museum.json", R"({"name": "Museum", "installers": ["asset:Installers/PointsTestInstaller",
            "asset:Installers/AudioManagerInstaller", "asset:Installers/EconomySystemInstaller",
            "asset:Installers/UIPopupManagerInstaller", "asset:Installers/MonetizationInstaller"],
            "objects": [)" + SaleServices() + "," + objects + "]}");
        Write("build.json", R"({"scenes": ["scenes/Museum.json"]})");
        this->seed = seed;
        Boot();
    }

    // Ends the run, teardown saves included, and starts a new one over the same folders.
    void Restart()
    {
        runtime.reset();
        engine::AssetDatabase::Global().Clear();
        Boot();
    }

    // Stores a record before the run starts, as an earlier run would have left it.
    void Preset(const std::string& key, const std::string& jsonText)
    {
        engine::PersistentData::SetFolder(folder / "saves");
        ASSERT_TRUE(engine::SaveStore::SaveText(key, jsonText));
    }
    static std::string Stored(const std::string& key) { return engine::SaveStore::LoadText(key).value_or(""); }

    int Money() { return Get<Qelvo::ResourceManager>("Economy").GetRemainingResource(0); }
    Velloran::UIPopupManager& Bus() { return Get<Velloran::UIPopupManager>("PopupBus"); }

    double Unscaled() const { return runtime->GetClock().unscaledTime; }
    // A tap (press and release in one frame) at the start of the next frame; returns after it.
    void Tap(engine::Vector2 at)
    {
        engine::ScriptedPointer& finger = runtime->GetService<engine::InputService>()->Script();
        const double when = Unscaled() + 0.001;
        finger.PressAt(when, at);
        finger.ReleaseAt(when, at);
        Frame();
    }
    // Moves the player character to (x, 0.5, z) and runs two frames, so the physics step that
    // sees the move has reported its trigger entries and exits.
    void MovePlayer(float x, float z)
    {
        Object("Player").GetTransform().SetPosition({x, 0.5f, z});
        Frames(2);
    }

    // Plays of a kind of sound effect so far.
    int Played(const std::string& clip) const
    {
        int count = 0;
        for (const engine::PlayRecord& record : runtime->GetService<engine::AudioService>()->Recorder()->played)
            count += record.clipName == clip ? 1 : 0;
        return count;
    }

private:
    void Boot()
    {
        skarrow::RuntimeOptions options;
        options.dataFolder = folder / "data";
        options.persistentFolder = folder / "saves";
        options.seed = seed;
        runtime = skarrow::CreateRuntime(options);
        if (!runtime)
            throw std::runtime_error("the runtime did not start");
        if (!engine::SceneManager::Current().LoadNow(0))
            throw std::runtime_error("the scene did not load");
        Frame();
        startTime = Now();
    }

    uint64_t seed = 7;
};

} // namespace museum_tests
