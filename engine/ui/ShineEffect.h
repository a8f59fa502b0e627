#pragma once
// A sweeping shine over an interface object, switched on and off by code.

#include "engine/core/Component.h"

namespace engine {

// Its only state is the component's enabled flag; the look is the window backend's.
class ShineEffect final : public Component
{
public:
};

} // namespace engine
