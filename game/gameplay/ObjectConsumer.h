#pragma once
// Marks the point that flying consumables home in on; it has no fields and no behaviour.

#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace Velloran {

class ObjectConsumer final : public engine::Component
{
public:
    static void Describe(engine::TypeBuilder<ObjectConsumer>&) {}
};

} // namespace Velloran
