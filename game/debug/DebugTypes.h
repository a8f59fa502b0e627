#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the debug cheats' and the framework samples' types for designer data, and gives
// the debug panel the game's options, made once per run after its first scene has loaded.
void RegisterDebugTypes(engine::TypeRegistry& registry);
