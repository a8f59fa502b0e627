#pragma once
// The game runtime over a data folder and a save folder of the test's own, with the
// advertising settings, the simulation and the monetization installer written; scenes are
// loaded through the scene manager, so installers and injected fields work as in the game.
// Restart() ends the runtime and starts a new one over the same folders.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Runtime.h"
#include "engine/ads/AdService.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/PointerInput.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/DataPaths.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PersistentData.h"
#include "engine/store/SaveStore.h"
#include "engine/store/StoreDatabase.h"
#include "game/ads/AdsManager.h"
#include "tests/support/TempDir.h"
#include "tests/support/SceneLookup.h"

namespace ads_tests {

// The test account: sixteen hexadecimal digits per ad unit.
inline const std::string TestKey = "test_account_key_Zq7N";
inline const std::string BannerUnit = "b0b0b0b0b0b0b0b0";
inline const std::string InterstitialUnit = "1111aaaa2222bbbb";
inline const std::string RewardedUnit = "3333cccc4444dddd";
// The panel's.
inline const std::string PanelInterstitialUnit = "5555eeee6666ffff";
inline const std::string PanelRewardedUnit = "7777000088881111";
inline const std::string PanelRewardedInterstitialUnit = "ENTER_ANDROID_REWARD_INTER_AD_UNIT_ID_HERE";
inline const std::string PanelBannerUnit = "9999222233334444";
inline const std::string PanelMRecUnit = "ENTER_ANDROID_MREC_AD_UNIT_ID_HERE";

// The manager, reading the test account.
inline std::string ManagerObject(const std::string& extraFields = "")
{
    return R"({"name": "Ads", "components": [{"type": "Velloran.AdsManager", "settings": "asset:Ads/AdsManagerSettings")" +
           extraFields + "}]}";
}

class AdsFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        skarrow::RegisterAllTypes();
        previousRoot = engine::DataPaths::Root();
        engine::AssetDatabase::Global().Clear();
        Write("assets/Installers/MonetizationInstaller.json", R"({"type": "MonetizationInstaller"})");
        Write("assets/Ads/AdsManagerSettings.json", R"({"type": "Velloran.AdsManagerSettings", "SdkKey": ")" + TestKey +
                                                        R"(", "BannerAdUnitId": ")" + BannerUnit +
                                                        R"(", "InterstitialAdUnitId": ")" + InterstitialUnit +
                                                        R"(", "RewardedAdUnitId": ")" + RewardedUnit + R"("})");
        Write("assets/Ads/VNAdTestPanelSettings.json",
              R"({"type": "Velloran.VNAdTestPanelSettings", "InterstitialAdUnitId": ")" + PanelInterstitialUnit +
                  R"(", "RewardedAdUnitId": ")" + PanelRewardedUnit + R"(", "RewardedInterstitialAdUnitId": ")" +
                  PanelRewardedInterstitialUnit + R"(", "BannerAdUnitId": ")" + PanelBannerUnit +
                  R"(", "MRecAdUnitId": ")" + PanelMRecUnit + R"("})");
        Simulate(R"("startSeconds": 0.2, "loadSeconds": 0.5, "displaySeconds": 4)");
    }
    void TearDown() override
    {
        // Teardown hooks save, so the scenes go while the store's folder exists.
        runtime.reset();
        engine::AssetDatabase::Global().Clear();
        engine::DataPaths::SetRoot(previousRoot);
        engine::StoreDatabase::CloseCurrent();
    }

    void Write(const std::string& relative, const std::string& text)
    {
        std::filesystem::create_directories((folder / "data" / relative).parent_path());
        testing_support::WriteFile(folder / "data" / relative, text);
    }

    // The simulation's fields (the inside of its JSON object), read when the next run starts.
    void Simulate(const std::string& fields)
    {
        Write("assets/Ads/AdSimulation.json", R"({"type": "engine.AdSimulation", )" + fields + "}");
    }

    // Starts the runtime and loads a scene of these objects (the inside of a JSON list) as build
    // scene 0, with `moreScenes` (whole scene files) after it. The first frame is run.
    void Start(const std::string& objects, const std::string& installers = R"(["asset:Installers/MonetizationInstaller"])",
               const std::vector<std::string>& moreScenes = {})
    {
        StartScene(R"({"name": "Test", "installers": )" + installers + R"(, "objects": [)" + objects + "]}", moreScenes);
    }
    // The same with a whole scene file.
    void StartScene(const std::string& sceneText, const std::vector<std::string>& moreScenes = {})
    {
        Write("scenes/Test.json", sceneText);
        std::string list = R"("scenes/Test.json")";
        for (size_t i = 0; i < moreScenes.size(); ++i)
        {
            std::string name = "scenes/Next" + std::to_string(i) + ".json";
            Write(name, moreScenes[i]);
            list += ", \"" + name + "\"";
        }
        Write("build.json", R"({"scenes": [)" + list + "]}");
        Boot();
    }

    // Stores a value before the run starts, as an earlier run would have left it.
    void Preset(const std::string& key, const std::string& jsonText)
    {
        engine::PersistentData::SetFolder(folder / "saves");
        ASSERT_TRUE(engine::SaveStore::SaveText(key, jsonText));
    }

    // Ends the run (teardown saves included) and starts a new one over the same folders.
    void Restart()
    {
        runtime.reset();
        engine::AssetDatabase::Global().Clear();
        Boot();
    }

    template <class T>
    T& Get(const std::string& path)
    {
        return testing_support::ComponentAt<T>(runtime->ActiveScene(), path);
    }
    engine::SceneObject& Object(const std::string& path)
    {
        return testing_support::ObjectAt(runtime->ActiveScene(), path);
    }
    Velloran::AdsManager& Manager() { return Get<Velloran::AdsManager>("Ads"); }
    engine::AdService& Service() { return *runtime->GetService<engine::AdService>(); }

    void Frame() { runtime->Frame(frameTime); }
    // Runs frames until the unscaled clock reaches `seconds` since the run began.
    void RunUntil(double seconds)
    {
        while (Now() < seconds - 1e-6)
            Frame();
    }
    void RunFor(double seconds) { RunUntil(Now() + seconds); }
    double Now() { return runtime->GetClock().unscaledTime; }

    // The service's calls of a kind for one ad unit, in order.
    std::vector<engine::AdServiceCall> CallsOf(engine::AdServiceCall::Kind kind, const std::string& adUnitId)
    {
        std::vector<engine::AdServiceCall> found;
        for (const engine::AdServiceCall& call : Service().Calls())
            if (call.kind == kind && call.adUnitId == adUnitId)
                found.push_back(call);
        return found;
    }
    size_t CountOf(engine::AdServiceCall::Kind kind, const std::string& adUnitId)
    {
        return CallsOf(kind, adUnitId).size();
    }

    // A tap on a screen point, starting at the next frame; the click dispatch presses whatever
    // button is under it. Returns once the callbacks the press caused have been delivered.
    void Tap(float x, float y)
    {
        engine::ScriptedPointer& script = runtime->GetService<engine::InputService>()->Script();
        double at = Now() + 0.001;
        script.PressAt(at, {x, y});
        script.ReleaseAt(at + 0.05, {x, y});
        RunFor(0.05 + 3 * frameTime);
    }

    // The stored text of a value of the save store, or "" when there is none.
    static std::string Stored(const std::string& key) { return engine::SaveStore::LoadText(key).value_or(""); }

    float frameTime = 0.05f;
    testing_support::TempDir folder;
    std::filesystem::path previousRoot;
    std::unique_ptr<engine::Engine> runtime;

private:
    void Boot()
    {
        skarrow::RuntimeOptions options;
        options.dataFolder = folder / "data";
        options.persistentFolder = folder / "saves";
        runtime = skarrow::CreateRuntime(options);
        if (!runtime)
            throw std::runtime_error("the runtime did not start");
        if (!engine::SceneManager::Current().LoadNow(0))
            throw std::runtime_error("the scene did not load");
        Frame();
    }
};

} // namespace ads_tests
