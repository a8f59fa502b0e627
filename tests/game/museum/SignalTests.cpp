// Signal assets and the receivers that relay them to designer events: order, repeats, the
// debug message, an entry without its asset, and what a reload leaves on the assets.

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "tests/game/museum/MuseumFixture.h"

using namespace museum_tests;

namespace {

// Runs a scene whose receiver ties signal assets to calls on a recorder, raises the signals
// straight on the assets and compares what was recorded. Handlers live on the shared assets, not
// in the scene, so the tests also count them after reloads and a destroy. The helper here makes
// the inside of a FiredSignal list, one inner call list per text: a and b become two bracketed
// lists with a comma between.
std::string Records(const std::vector<std::string>& texts)
{
    std::string list;
    for (const std::string& text : texts)
        list += std::string(list.empty() ? "" : ", ") + "[" + Call("@Log:MuseumTest.Recorder", "Record", "\"" + text + "\"") + "]";
    return list;
}

class Signals : public MuseumFixture
{
protected:
    void SetUp() override
    {
        MuseumFixture::SetUp();
        // S1 and S2 get receivers in the tests; S3 is never named in a relay, so it serves as the
        // signal without listeners.
        for (const char* name : {"S1", "S2", "S3"})
            WriteSignal(std::string("T/") + name);
    }

    // A receiver "Relay" with the given entries (the inside of its list).
    void StartRelay(const std::string& entries)
    {
        Start(Floor() + "," + LogObject() + R"(, {"name": "Relay", "components": [{"type": "AiSignalReceiver",
              "SignalWiseEvents": [)" + entries + "]}]}");
    }
    AiSignal& S(const std::string& name) { return Asset<AiSignal>("T/" + name); }
};

TEST_F(Signals, EachEntryRaisesItsDesignerEventsInListOrderAndRepeatsCount)
{
    // S1 has two entries, the first with three events and a doubled b, so one raise must give a,
    // b, b, c: list order within an entry, then entry order.
    StartRelay(R"({"AiSignal": "asset:T/S1", "FiredSignal": [)" + Records({"a", "b", "b"}) + R"(]},
                  {"AiSignal": "asset:T/S1", "FiredSignal": [)" + Records({"c"}) + R"(]},
                  {"AiSignal": "asset:T/S2", "FiredSignal": [)" + Records({"d"}) + "]}");
    EXPECT_EQ(S("S1").signal.Count(), 2) << "two entries on one asset are two handlers";
    EXPECT_EQ(S("S2").signal.Count(), 1);

    S("S1").signal.Invoke();
    EXPECT_EQ(Log().records, (std::vector<std::string>{"a", "b", "b", "c"}));
    Log().records.clear();

    // The invoker raises only a signal somebody listens to.
    AiSignalInvoker invoker;
    invoker.aiSignal = &S("S2");
    invoker.InvokeAiSignal();
    EXPECT_EQ(Log().records, (std::vector<std::string>{"d"}));
    EXPECT_FALSE(S("S3").signal.HasListeners());
    // Neither a signal without handlers nor a null one may record or crash; the single record left
    // is the d from before.
    invoker.aiSignal = &S("S3");
    invoker.InvokeAiSignal();
    invoker.aiSignal = nullptr;
    invoker.InvokeAiSignal();
    EXPECT_EQ(Log().records.size(), 1u);
}

TEST_F(Signals, DebugMessageWritesItsTextToTheLogAtInfoLevel)
{
    StartRelay(R"({"AiSignal": "asset:T/S1", "FiredSignal": [[)" +
               Call("@Relay:AiSignalReceiver", "DebugMessage", "\"A customer left the museum\"") + "]]}");
    // Capturing starts after the scene is up, so the whole Info list can be compared with the one
    // message.
    engine::LogCapture log;
    S("S1").signal.Invoke();
    ASSERT_EQ(log.Texts(engine::LogLevel::Info), (std::vector<std::string>{"A customer left the museum"}));
}

TEST_F(Signals, AnEntryWithoutItsSignalIsSkippedWithAWarningAndTheOthersStillRelay)
{
    // The capture must exist before the scene starts, because the warnings are written while the
    // receiver comes up.
    engine::LogCapture log;
    // The first entry leaves the key out and the second sets it to null; both count as having no
    // signal, and the warnings give their zero-based index.
    StartRelay(R"({"FiredSignal": [)" + Records({"lost"}) + R"(]},
                  {"AiSignal": null, "FiredSignal": []},
                  {"AiSignal": "asset:T/S1", "FiredSignal": [)" + Records({"heard"}) + "]}");
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning),
              (std::vector<std::string>{"AiSignalReceiver on 'Relay': SignalWiseEvents[0] has no AiSignal; the entry is skipped",
                                        "AiSignalReceiver on 'Relay': SignalWiseEvents[1] has no AiSignal; the entry is skipped"}));
    S("S1").signal.Invoke();
    EXPECT_EQ(Log().records, (std::vector<std::string>{"heard"}));
}

TEST_F(Signals, AReloadLeavesEachSignalWithTheReceiversOfTheNewSceneOnly)
{
    StartRelay(R"({"AiSignal": "asset:T/S1", "FiredSignal": [)" + Records({"a"}) + R"(]},
                  {"AiSignal": "asset:T/S2", "FiredSignal": [)" + Records({"b"}) + "]}");
    // If handlers were left behind at each reload, the count would be 4 after three of them
    // instead of 1.
    for (int reload = 0; reload < 3; ++reload)
        ReloadScene();
    EXPECT_EQ(S("S1").signal.Count(), 1);
    EXPECT_EQ(S("S2").signal.Count(), 1);
    S("S1").signal.Invoke();
    EXPECT_EQ(Log().records, (std::vector<std::string>{"a"})) << "the new scene's recorder, once";

    // A receiver destroyed with the scene running takes its handlers with it.
    engine::Destroy(Object("Relay"));
    // One frame runs between the destroy and the checks, so the handlers have to be gone by then,
    // not at the call itself.
    Frame();
    EXPECT_FALSE(S("S1").signal.HasListeners());
    EXPECT_FALSE(S("S2").signal.HasListeners());
    EXPECT_EQ(S("S1").signal.Count(), 0);
}

} // namespace
