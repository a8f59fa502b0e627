// Every folder's types, registered once at start-up. A new folder adds its line here.

#include "app/Runtime.h"
#include "engine/scene/TypeRegistry.h"

namespace skarrow {

void RegisterAllTypes()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    [[maybe_unused]] engine::TypeRegistry& registry = engine::TypeRegistry::Global();
}

} // namespace skarrow
