#pragma once
// Designer event channels: a data asset that any component can raise, and the components that
// raise it and relay it to designer events anywhere in the loaded scenes.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/Asset.h"
#include "engine/scene/DesignerEvent.h"
#include "engine/scene/TypeRegistry.h"

// The channel. Its callbacks live only at run time; they hold the receivers of every loaded
// scene, so each receiver takes its handlers out again at its teardown.
class CustomAction final : public engine::Asset
{
public:
    static constexpr const char* AssetMenu = "Qelvo/Create Custom Action";
    static constexpr const char* DefaultFileName = "CustomAction";
    static constexpr int MenuOrder = 1;

    engine::Event<> action;
    engine::Event<int> actionInt;
    engine::Event<float> actionFloat;
    engine::Event<std::string> actionString;

    static void Describe(engine::TypeBuilder<CustomAction>&) {}
};

// Raises its channel from designer events. Without a channel every call does nothing.
class CustomActionInvoker final : public engine::Component
{
public:
    void InvokeCustomAction();
    void InvokeCustomActionInt(int value);
    void InvokeCustomActionFloat(float value);
    void InvokeCustomActionString(std::string value);

    static void Describe(engine::TypeBuilder<CustomActionInvoker>& type);

private:
    engine::Handle<CustomAction> customAction;
};

// One entry of a receiver: which channel, and what its payload-free `action` fires.
class CustomEventsForActions
{
public:
    // Adds / removes InvokeCustomEvents on the channel's `action` (removing takes out the last
    // subscription of this entry). Without a channel, nothing.
    void Subscribe();
    void Unsubscribe();
    void InvokeCustomEvents();

    static void Describe(engine::TypeBuilder<CustomEventsForActions>& type);

    // Wiring made in code (tests, tools).
    void Set(CustomAction* channel) { customAction = engine::Handle<CustomAction>(channel); }
    engine::DesignerEvent& Fired() { return FiredCustomAction; }

private:
    engine::Handle<CustomAction> customAction;
    engine::DesignerEvent FiredCustomAction;
};

// Relays channels to designer events: subscribes every entry at creation, in list order, and
// unsubscribes them all at teardown. Only `action` is relayed; the payload channels reach only
// handlers that code adds.
class CustomActionReceiver final : public engine::Component
{
public:
    // Not resized once the component is created: the channels hold pointers to the entries.
    std::vector<CustomEventsForActions> customEventsForActions;

    void OnCreate() override;
    void OnTeardown() override;

    static void Describe(engine::TypeBuilder<CustomActionReceiver>& type)
    {
        type.Field("customEventsForActions", &CustomActionReceiver::customEventsForActions);
    }
};
