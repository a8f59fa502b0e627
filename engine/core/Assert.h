#pragma once
// Checks for programmer mistakes. Debug builds stop at a failed check; release builds skip it.

#include <string_view>

namespace engine {

using AssertHandler = void (*)(const char* condition, std::string_view message, const char* file, int line);

// Replaces what a failed check does (tests install one that throws). Returns the old handler.
AssertHandler SetAssertHandler(AssertHandler handler);
void AssertFailed(const char* condition, std::string_view message, const char* file, int line);

} // namespace engine

#ifdef NDEBUG
#define CORE_ASSERT(cond, message) ((void)0)
#else
#define CORE_ASSERT(cond, message) \
    ((cond) ? (void)0 : ::engine::AssertFailed(#cond, (message), __FILE__, __LINE__))
#endif
