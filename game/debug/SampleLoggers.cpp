/*
 * Sends a message either to the engine's log or to standard output, behind one interface.
 */
#include "game/debug/SampleLoggers.h"

#include <cstdio>

#include "engine/core/Log.h"

namespace Ombrix::Lite::Samples {

void EngineLog::Log(const std::string& message)
{
    engine::Log::Info(message);
}

void ConsoleLog::Log(const std::string& message)
{
    std::fwrite(message.data(), 1, message.size(), stdout);
    std::fputc('\n', stdout);
    // Flushed per message, so a line isn't left waiting in the stdout buffer.
    std::fflush(stdout);
}

} // namespace Ombrix::Lite::Samples
