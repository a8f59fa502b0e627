#pragma once
// Signal assets: broadcast channels that live outside any scene. Customer states raise them,
// and receivers in the scene turn each into designer events.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/Asset.h"
#include "engine/scene/DesignerEvent.h"
#include "engine/scene/TypeRegistry.h"

// The channel. It keeps no value; only its handler list changes, and since the asset outlives
// every scene, whoever subscribes takes the handler out again at its teardown.
class AiSignal final : public engine::Asset
{
public:
    static constexpr const char* AssetMenu = "Skarrow/Create Ai Signal";
    static constexpr const char* DefaultFileName = "New Ai Signal";

    // Raising calls every handler subscribed at that moment, in subscription order.
    engine::Event<> signal;

    static void Describe(engine::TypeBuilder<AiSignal>&) {}
};

// Raises a signal from code. Nothing in the game holds one yet; it is here for designers'
// components to embed.
//   "aiSignal" : the signal asset (null)
struct AiSignalInvoker
{
    AiSignal* aiSignal = nullptr;

    // Raises the signal when it holds a handler.
    void InvokeAiSignal();

    static void Describe(engine::TypeBuilder<AiSignalInvoker>& type)
    {
        type.Field("aiSignal", &AiSignalInvoker::aiSignal);
    }
};

// One entry of a receiver: the signal to listen to and the designer events it fires.
//   "AiSignal"    : the signal asset, "asset:Path" (null: the entry is skipped, with a warning)
//   "FiredSignal" : designer events raised in list order when the signal is raised ([])
class SignalWiseEvent
{
public:
    ::AiSignal* AiSignal = nullptr;
    std::vector<engine::DesignerEvent> FiredSignal;

    // Subscribes the relay to the asset; `owner` binds the handler to the receiver's lifetime.
    // Without an asset nothing happens. Calling it again replaces the earlier subscription.
    void Init(const engine::Trackable* owner = nullptr);
    // Takes the relay off the asset again.
    void Release() { subscription.Reset(); }
    bool IsListening() const { return subscription.IsActive(); }

    static void Describe(engine::TypeBuilder<SignalWiseEvent>& type)
    {
        type.Field("AiSignal", &SignalWiseEvent::AiSignal).Field("FiredSignal", &SignalWiseEvent::FiredSignal);
    }

private:
    void OnAiSignalFired();

    engine::Subscription subscription;
};

// Relays signal assets to designer events: every entry subscribes at creation, in list order,
// and every subscription ends at teardown, so an asset never calls into a destroyed receiver.
//   "SignalWiseEvents" : the entries ([])
class AiSignalReceiver final : public engine::Component
{
public:
    // Not resized once the component is created: the assets' handlers point into the entries.
    std::vector<SignalWiseEvent> SignalWiseEvents;

    void OnCreate() override;
    void OnTeardown() override;

    // A target for designer events: writes `message` to the log at info level.
    void DebugMessage(std::string message);

    static void Describe(engine::TypeBuilder<AiSignalReceiver>& type);
};
