#pragma once
// The game's runtime over the shipped designer data and a save folder of the test's own, for
// runs of the samples scenes: they are started by build index, as nothing in the game's flow
// leads to them. Restart() ends the run (quit hooks included) and starts a new one over the
// same save folder, as a second start of the player would.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "app/Runtime.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/DataPaths.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/StoreDatabase.h"
#include "game/boot/ServiceLocator.h"
#include "tests/support/TempDir.h"

namespace debug_tests {

class SamplesFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        skarrow::RegisterAllTypes();
        previousRoot = engine::DataPaths::Root();
        engine::AssetDatabase::Global().Clear();
    }
    void TearDown() override
    {
        EndRun();
        engine::DataPaths::SetRoot(previousRoot);
    }

    void Boot()
    {
        skarrow::RuntimeOptions options;
        options.dataFolder = SKARROW_DATA_DIR;
        options.persistentFolder = folder / "saves";
        runtime = skarrow::CreateRuntime(options);
        if (!runtime)
            throw std::runtime_error("the runtime did not start");
    }

    // Boots and starts the samples' start scene, then runs until the samples scene is active
    // and has had its first frame, so the samples have done their work.
    void StartSamples()
    {
        Boot();
        engine::SceneManager& scenes = engine::SceneManager::Current();
        int start = scenes.BuildIndexOf("SamplesStart");
        ASSERT_GE(start, 0) << "the build has no samples start scene";
        ASSERT_TRUE(scenes.LoadNow(start));
        ASSERT_TRUE(RunUntil([&] { return ActiveSceneName() == "Samples"; }, 10.0)) << "the samples never started";
        Frames(1);
    }

    void EndRun()
    {
        if (runtime)
            runtime->NotifyQuit();
        runtime.reset();
        engine::AssetDatabase::Global().Clear();
        engine::StoreDatabase::CloseCurrent();
        Ombrix::Lite::AntiPattern::ServiceLocator::Instance().Clear();
    }

    void Restart()
    {
        EndRun();
        StartSamples();
    }

    std::string ActiveSceneName() const
    {
        engine::Scene* active = runtime->ActiveScene();
        return active ? active->GetName() : std::string();
    }

    engine::SceneObject* Find(const std::string& path) const
    {
        engine::Scene* active = runtime->ActiveScene();
        return active ? active->FindObject(path) : nullptr;
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            runtime->Frame(FrameTime);
    }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / FrameTime + 0.5)); }

    // Frames until `done`, at most `simulatedSeconds` of them.
    bool RunUntil(const std::function<bool()>& done, double simulatedSeconds)
    {
        for (int i = 0; i < static_cast<int>(simulatedSeconds / FrameTime); ++i)
        {
            if (done())
                return true;
            runtime->Frame(FrameTime);
        }
        return done();
    }

    // Frames with a pause between them, until `done` or `wallSeconds` of real time: a worker
    // task's result arrives in real time, whatever the simulated clock says.
    bool WaitUntil(const std::function<bool()>& done, double wallSeconds)
    {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
        while (std::chrono::steady_clock::now() < end)
        {
            if (done())
                return true;
            runtime->Frame(FrameTime);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return done();
    }

    static constexpr double FrameTime = 1.0 / 60.0;

    testing_support::TempDir folder;
    std::filesystem::path previousRoot;
    std::unique_ptr<engine::Engine> runtime;
};

} // namespace debug_tests
