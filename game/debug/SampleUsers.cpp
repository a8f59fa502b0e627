/*
 * Three components that exercise the save system, the factories and the reactive streams, and log
 * what happens. The container passes their services to Construct, which must have run before
 * OnStart because the pointers are used there unchecked. In the reactive sample, subscriptions are
 * made before the matching events are sent, and those tied to the component with AddTo end along
 * with it.
 */
#include "game/debug/SampleUsers.h"

#include <chrono>
#include <thread>
#include <vector>

#include "engine/inject/Container.h"
#include "engine/rx/MessageBroker.h"
#include "engine/rx/Streams.h"
#include "game/boot/ISaveSystem.h"
#include "game/debug/SampleLoggers.h"

namespace Ombrix::Lite::Samples {

namespace {

const char* BoolText(bool value)
{
    return value ? "True" : "False";
}

} // namespace

// SampleSaveSystemUser -------------------------------------------------------------------------------

void SampleSaveSystemUser::Construct(Utils::ISaveSystem* saveSystem, ILogger* logger)
{
    _saveSystem = saveSystem;
    _logger = logger;
}

void SampleSaveSystemUser::OnStart()
{
    _logger->Log("[SampleSaveSystemUser]: Logger is working/bind correctly");
    // The callback captures a copy of the logger pointer instead of this, so it doesn't touch the
    // component whenever it runs. The logger itself must still exist then.
    ILogger* logger = _logger;
    _saveSystem->SetValue<bool>(BooleanKey, true, Utils::SaveMode::Force, [logger](bool saved) {
        logger->Log(std::string("[SampleSaveSystemUser]: Sample boolean saved:") + BoolText(saved));
    });
    // The fallback is false, so "True" in the log shows that the value just set was found, not the
    // default.
    _logger->Log(std::string("[SampleSaveSystemUser]: Sample boolean get: ") +
                 BoolText(_saveSystem->GetValue<bool>(BooleanKey, false)));
    // Removing the key makes the last line report "False" and leaves no sample value behind for
    // the next run.
    _saveSystem->RemoveKey(BooleanKey, Utils::SaveMode::Force);
    _logger->Log(std::string("[SampleSaveSystemUser]: Sample boolean is saved: ") + BoolText(_saveSystem->HasKey(BooleanKey)));
}

void SampleSaveSystemUser::Describe(engine::TypeBuilder<SampleSaveSystemUser>& type)
{
    type.InjectMethod(engine::MethodInjection(&SampleSaveSystemUser::Construct));
}

// SampleFactoriesUser --------------------------------------------------------------------------------

void SampleFactoriesUser::Construct(ILogger* logger, SpawnableFactory* spawnableFactory,
                                    SpawnableHero::Factory* spawnableHeroFactory)
{
    _logger = logger;
    _spawnableFactory = spawnableFactory;
    _spawnableHeroFactory = spawnableHeroFactory;
}

void SampleFactoriesUser::OnStart()
{
    // The monster belongs to the scene; the hero is ours for this step only.
    engine::Handle<ISpawnable> spawnable = _spawnableFactory->Create();
    // The handle may be empty, in which case the monster's steps are skipped and the hero's still
    // run.
    if (ISpawnable* monster = spawnable.Get())
    {
        monster->Hit();
        monster->Heal(50);
    }
    std::unique_ptr<SpawnableHero> hero = _spawnableHeroFactory->Create(5.0f);
    hero->Hit();
    // Health is read from the save system, so it builds up over runs once it has been stored: 120
    // after the first, 140 after the second. The hero object itself is destroyed when this method
    // returns.
    hero->Heal(20);
}

void SampleFactoriesUser::Describe(engine::TypeBuilder<SampleFactoriesUser>& type)
{
    type.InjectMethod(engine::MethodInjection(&SampleFactoriesUser::Construct));
}

// SampleReactiveUser ---------------------------------------------------------------------------------

void SampleReactiveUser::Construct(engine::MessageBroker* messageBroker, ILogger* logger)
{
    _messageBroker = messageBroker;
    _logger = logger;
}

void SampleReactiveUser::Say(const std::string& text)
{
    _logger->Log("[SampleReactiveUser]: " + text);
}

void SampleReactiveUser::OnStart()
{
    ObserveMessageBroker();
    ObserveLocalStreams();
    ObserveFurtherFeatures();
}

void SampleReactiveUser::ObserveMessageBroker()
{
    // The broker outlives every scene, so its subscriptions end with this component: a message
    // published after it is gone reaches nobody.
    _messageBroker->Receive<SampleEvent2>()
        .Subscribe([this](const SampleEvent2& message) {
            // The space in the logged "1000 asdfg" comes from arg2; nothing is put between the two
            // values here.
            Say("Sample Message broker received: " + std::to_string(message.arg1) + message.arg2);
        })
        .AddTo(*this);
    _messageBroker->Receive<SampleEvents>()
        .Subscribe([this](const SampleEvents& value) { StartTimedReport(value); })
        .AddTo(*this);
    // A second subscription beside the unfiltered one above, so Test2 reaches both and starts two
    // timed reports, while Test1 and Test3 start one.
    _messageBroker->Receive<SampleEvents>()
        .Where([](const SampleEvents& value) { return value == SampleEvents::Test2; })
        .Subscribe([this](const SampleEvents& value) { StartTimedReport(value); })
        .AddTo(*this);

    // Delivered at once: one report for Test1, two for Test2.
    _messageBroker->Publish(SampleEvent2{1000, " asdfg"});
    _messageBroker->Publish(SampleEvents::Test1);
    _messageBroker->Publish(SampleEvents::Test2);
}

void SampleReactiveUser::StartTimedReport(SampleEvents value)
{
    // The name is made once and copied into both callbacks, which run long after this call has
    // returned.
    std::string name = NameOf(value);
    engine::Streams::Timer(3.0f)
        .Subscribe([this, name] { Say("event from message broker + timer: Showed this after 3 seconds: " + name); })
        .AddTo(*this);
    // Unlike the timer, this repeats until the component is gone. The Test1 and Test2 messages
    // sent at start set up three such intervals, so three lines are logged per second.
    engine::Streams::Interval(1.0f)
        .Subscribe([this, name] { Say("event from message broker + Interval: " + name); })
        .AddTo(*this);
}

void SampleReactiveUser::ObserveLocalStreams()
{
    // Our own subject goes with us, so this one needs no binding.
    (void)onReactiveEvent.Subscribe(
        [this](const int& value) { Say("Observing local subject, received event: " + std::to_string(value)); });
    // Sent after subscribing, so the handler above is in place to log the 5.
    onReactiveEvent.OnNext(5);

    engine::Streams::FromEvent(onReactiveEvent2)
        .Subscribe([this] { Say("Observing local action, received event"); })
        .AddTo(*this);
    // The event takes no arguments, so the handler has only the fact of the call to report. It too
    // must come after its subscription.
    onReactiveEvent2.Invoke();
}

void SampleReactiveUser::ObserveFurtherFeatures()
{
    // The task touches nothing shared; its result comes back on the main thread, and is dropped
    // when this component is gone by then.
    std::vector<engine::Observable<int>> tasks{engine::Streams::StartOnWorker<int>([] {
        // The wait runs on a worker, so the main thread isn't held up for that second.
        std::this_thread::sleep_for(std::chrono::seconds(1));
        return 10;
    })};
    engine::Streams::WhenAll(std::move(tasks))
        .Subscribe([this](const std::vector<int>& values) {
            // front() needs at least one element. With the single task above, the list holds one
            // value and the line ends in 10.
            if (!values.empty())
                Say("Finished all tasks in threads, logging their return values: " + std::to_string(values.front()));
        })
        .AddTo(*this);

    // Lets through the frame counts that divide by 10, such as 10, 20 and 30, so the log gets one
    // line per ten frames instead of one per frame.
    engine::Streams::EveryUpdate()
        .Where([](const int64_t& frame) { return frame % 10 == 0; })
        .Subscribe([this] { Say("Observing frame update"); })
        .AddTo(*this);
    engine::Streams::ApplicationPaused().Subscribe([this] { Say("Observing Application pause"); }).AddTo(*this);
    engine::Streams::ApplicationFocused().Subscribe([this] { Say("Observing Application resume"); }).AddTo(*this);
    engine::Streams::ApplicationQuitting().Subscribe([this] { Say("Observing Application quit"); }).AddTo(*this);
}

void SampleReactiveUser::Describe(engine::TypeBuilder<SampleReactiveUser>& type)
{
    type.InjectMethod(engine::MethodInjection(&SampleReactiveUser::Construct));
}

} // namespace Ombrix::Lite::Samples
