#pragma once
// The scene's game manager component.

#include "engine/core/Component.h"

class GameManager final : public engine::Component
{
};
