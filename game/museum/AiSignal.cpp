/*
 * Carries a raised signal asset through to designer events: raising the asset runs the handler
 * that Init subscribed, and that handler fires the entry's list. Receivers subscribe their entries
 * at creation and release them at teardown. In between, each handler holds the address of its
 * entry.
 */
#include "game/museum/AiSignal.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

void AiSignalInvoker::InvokeAiSignal()
{
    if (aiSignal && aiSignal->signal.HasListeners())
        aiSignal->signal.Invoke();
}

void SignalWiseEvent::Init(const engine::Trackable* owner)
{
    // Dropped before the null check, so an entry whose AiSignal has been cleared stops listening
    // too.
    subscription.Reset();
    if (!AiSignal)
        return;
    subscription = AiSignal->signal.Subscribe([this] { OnAiSignalFired(); }, owner);
}

void SignalWiseEvent::OnAiSignalFired()
{
    // Indexed: a designer event may reach code that reads this entry, never one that resizes it.
    for (size_t i = 0; i < FiredSignal.size(); ++i)
        if (FiredSignal[i].HasCalls())
            FiredSignal[i].Invoke();
}

void AiSignalReceiver::OnCreate()
{
    for (size_t i = 0; i < SignalWiseEvents.size(); ++i)
    {
        // A reference, since Init captures the entry's address; a copy would leave the handler
        // pointing at a dead local.
        SignalWiseEvent& entry = SignalWiseEvents[i];
        if (!entry.AiSignal)
        {
            engine::Log::Warning("AiSignalReceiver on '" + GetObject().Path() + "': SignalWiseEvents[" +
                                 std::to_string(i) + "] has no AiSignal; the entry is skipped");
            continue;
        }
        entry.Init(this);
    }
}

void AiSignalReceiver::OnTeardown()
{
    for (SignalWiseEvent& entry : SignalWiseEvents)
        entry.Release();
}

void AiSignalReceiver::DebugMessage(std::string message)
{
    engine::Log::Info(message);
}

void AiSignalReceiver::Describe(engine::TypeBuilder<AiSignalReceiver>& type)
{
    type.Field("SignalWiseEvents", &AiSignalReceiver::SignalWiseEvents)
        .Operation("DebugMessage", &AiSignalReceiver::DebugMessage);
}
