/*
 * Raises the events of a channel asset and relays the payload-free one to designer events. An
 * invoker raises an event on its channel, and the entries of a receiver, which have added their
 * own handler there, each fire their designer event in turn. The receiver ties both ends together:
 * it subscribes its entries at creation and removes them at teardown, so the channel isn't left
 * with pointers to a dead receiver.
 */
#include "game/tools/CustomAction.h"

#include <utility>

// CustomActionInvoker ------------------------------------------------------------------------------

void CustomActionInvoker::InvokeCustomAction()
{
    if (CustomAction* channel = customAction.Get(); channel && channel->action.HasListeners())
        channel->action.Invoke();
}

void CustomActionInvoker::InvokeCustomActionInt(int value)
{
    if (CustomAction* channel = customAction.Get(); channel && channel->actionInt.HasListeners())
        channel->actionInt.Invoke(value);
}

void CustomActionInvoker::InvokeCustomActionFloat(float value)
{
    if (CustomAction* channel = customAction.Get(); channel && channel->actionFloat.HasListeners())
        channel->actionFloat.Invoke(value);
}

void CustomActionInvoker::InvokeCustomActionString(std::string value)
{
    // The parameter is this method's own copy and isn't used again, so it can be moved into the
    // event.
    if (CustomAction* channel = customAction.Get(); channel && channel->actionString.HasListeners())
        channel->actionString.Invoke(std::move(value));
}

void CustomActionInvoker::Describe(engine::TypeBuilder<CustomActionInvoker>& type)
{
    type.Field("customAction", &CustomActionInvoker::customAction)
        .Operation("InvokeCustomAction", &CustomActionInvoker::InvokeCustomAction)
        .Operation("InvokeCustomActionInt", &CustomActionInvoker::InvokeCustomActionInt)
        .Operation("InvokeCustomActionFloat", &CustomActionInvoker::InvokeCustomActionFloat)
        .Operation("InvokeCustomActionString", &CustomActionInvoker::InvokeCustomActionString);
}

// CustomEventsForActions ----------------------------------------------------------------------------

void CustomEventsForActions::Subscribe()
{
    // The handler is bound to this entry's address, so two entries on the same channel each fire
    // their own designer event.
    if (CustomAction* channel = customAction.Get())
        channel->action.Add<&CustomEventsForActions::InvokeCustomEvents>(this);
}

void CustomEventsForActions::Unsubscribe()
{
    // The channel must still be the one Subscribe used; after a Set in between, the handler would
    // stay on the old channel.
    if (CustomAction* channel = customAction.Get())
        channel->action.Remove<&CustomEventsForActions::InvokeCustomEvents>(this);
}

void CustomEventsForActions::InvokeCustomEvents()
{
    FiredCustomAction.Invoke();
}

void CustomEventsForActions::Describe(engine::TypeBuilder<CustomEventsForActions>& type)
{
    type.Field("customAction", &CustomEventsForActions::customAction)
        .Field("FiredCustomAction", &CustomEventsForActions::FiredCustomAction);
}

// CustomActionReceiver -------------------------------------------------------------------------------

void CustomActionReceiver::OnCreate()
{
    // The entries must be taken by reference, since a copy would subscribe an address that dies
    // with the loop step.
    for (CustomEventsForActions& entry : customEventsForActions)
        entry.Subscribe();
}

void CustomActionReceiver::OnTeardown()
{
    for (CustomEventsForActions& entry : customEventsForActions)
        entry.Unsubscribe();
}
