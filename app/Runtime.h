#pragma once
// Sets up an engine with every service the game needs and the game's types registered.
// The player and the end-to-end tests start the game the same way.

#include <filesystem>
#include <memory>

#include "engine/core/Engine.h"

namespace skarrow {

struct RuntimeOptions
{
    std::filesystem::path dataFolder;        // designer data; empty: the built-in data folder
    std::filesystem::path persistentFolder;  // saves; empty: the user's data folder
    uint64_t seed = 1;
};

// Registers every engine and game type with the type registry (idempotent).
void RegisterAllTypes();

// An engine with its services, the build list read; no scene loaded yet.
// Null (problems logged) when the build list can't be read.
std::unique_ptr<engine::Engine> CreateRuntime(const RuntimeOptions& options);

} // namespace skarrow
