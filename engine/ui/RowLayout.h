#pragma once
// A row of interface objects that code can switch off to keep them where they are.

#include "engine/core/Component.h"

namespace engine {

// Layout is immediate here: the designer's data already places each child where the row puts
// it, so the group never moves anything. What code relies on is its switch (the component's
// enabled flag), turned off before it records the children's positions.
class RowLayout final : public Component
{
public:
};

} // namespace engine
