#pragma once
// An empty marker for the arrow that points the way outside: no fields, no behaviour.

#include "engine/core/Component.h"

namespace Velloran {

class OutsideArrow final : public engine::Component
{
};

} // namespace Velloran
