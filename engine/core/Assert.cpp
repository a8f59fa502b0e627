/*
 * Sends failed checks to one replaceable handler shared by the whole program; the default prints
 * the check and aborts.
 */
#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {

void DefaultAssertHandler(const char* condition, std::string_view message, const char* file, int line)
{
    // The message need not end in a null character, so its length is passed along.
    std::fprintf(stderr, "%s:%d: check failed: %s: %.*s\n", file, line, condition,
                 static_cast<int>(message.size()), message.data());
    std::abort();
}

AssertHandler currentHandler = &DefaultAssertHandler;

} // namespace

AssertHandler SetAssertHandler(AssertHandler handler)
{
    AssertHandler old = currentHandler;
    // Null restores the default, so there is always a handler to call.
    currentHandler = handler ? handler : &DefaultAssertHandler;
    return old;
}

void AssertFailed(const char* condition, std::string_view message, const char* file, int line)
{
    currentHandler(condition, message, file, line);
}

} // namespace engine
