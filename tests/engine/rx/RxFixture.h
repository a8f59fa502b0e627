/*
 * Gives stream tests a fresh engine per test, with the stream service and one scene in place, and
 * lets them advance time by hand. Time moves only when a test runs frames, so results don't depend
 * on the wall clock.
 */
#pragma once
// An engine with the RxService, frames of a fixed length, and a component to bind lifetimes to.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/rx/MessageBroker.h"
#include "engine/rx/RxService.h"
#include "engine/rx/Streams.h"
#include "engine/rx/Subject.h"

namespace rx_tests {

struct Owner : engine::Component
{
};

class RxFixture : public ::testing::Test
{
protected:
    RxFixture() : engine(std::make_unique<engine::Engine>())
    {
        service = &engine->AddService<engine::RxService>(*engine);
        scene = &engine->CreateScene("Test");
    }

    // At the default length ten frames make one second of unscaled time.
    void Frames(int count, float seconds = 0.1f)
    {
        for (int i = 0; i < count; ++i)
            engine->Frame(seconds);
    }
    Owner& MakeOwner(const std::string& name = "Owner")
    {
        return scene->CreateObject(name).AttachComponent<Owner>();
    }
    double Now() const { return engine->GetClock().scaledTime; }

    std::unique_ptr<engine::Engine> engine;
    // This pointer and scene point into the engine, so neither may be used after a test resets it.
    engine::RxService* service = nullptr;
    engine::Scene* scene = nullptr;
};

} // namespace rx_tests
