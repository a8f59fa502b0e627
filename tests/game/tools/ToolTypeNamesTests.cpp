// The tool library's designer types stand in no namespace: in C++ and in designer data alike.

#include <gtest/gtest.h>

#include <string>
#include <typeindex>

#include "engine/scene/TypeRegistry.h"
#include "game/tools/CustomAction.h"
#include "game/tools/DelayedEvents.h"
#include "game/tools/EZMath.h"
#include "game/tools/MotionTools.h"
#include "game/tools/ToolTypes.h"
#include "game/tools/TriggerEnterCustomEvents.h"

// Checks each type from both sides: its bare name in designer data must lead to the C++ type, and
// that type's readable name must be the same bare name.
TEST(ToolTypeNames, ChannelsRelaysAndMotionToolsHaveNoNamespace)
{
    engine::TypeRegistry& registry = engine::TypeRegistry::Global();
    // ToolsFixture registers into the same global registry before each of its tests, so this call
    // may repeat an earlier registration.
    Qelvo::RegisterToolTypes(registry);
    struct Case
    {
        const char* name;
        std::type_index type;
    };
    const Case cases[] = {
        {"CustomAction", typeid(CustomAction)},
        {"CustomActionInvoker", typeid(CustomActionInvoker)},
        {"CustomActionReceiver", typeid(CustomActionReceiver)},
        {"CustomEventsForActions", typeid(CustomEventsForActions)},
        {"DelayedCustomEvent", typeid(DelayedCustomEvent)},
        {"DoAfterTimerStopped", typeid(DoAfterTimerStopped)},
        {"TriggerEnterCustomEvents", typeid(TriggerEnterCustomEvents)},
        {"FollowParent", typeid(FollowParent)},
        {"LookAtXZUI", typeid(LookAtXZUI)},
        {"PingPongMotion", typeid(PingPongMotion)},
        {"PlayAnimation", typeid(PlayAnimation)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const engine::TypeEntry* entry = registry.Find(c.name);
        // Stops the test here, since the next check reads through the entry.
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->type, c.type);
        // A second entry under the prefixed name would let scene data use both spellings, so it
        // must find nothing.
        EXPECT_EQ(registry.Find("Qelvo." + std::string(c.name)), nullptr);
        EXPECT_EQ(engine::ReadableTypeName(c.type), c.name);   // declared in the global namespace
    }
    // EZMath is checked by its C++ name alone, without a registry lookup.
    EXPECT_EQ(engine::ReadableTypeName(typeid(EZMath)), "EZMath");
    // Its neighbours keep theirs.
    EXPECT_NE(registry.Find("Qelvo.Timer"), nullptr);
    EXPECT_NE(registry.Find("Qelvo.LogMan"), nullptr);
}
