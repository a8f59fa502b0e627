/*
 * Passes log lines to one process-wide sink that can be swapped at run time. LogCapture puts its
 * own sink there and hands back the earlier one when destroyed, so nested captures must end in
 * reverse order of creation.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {

void DefaultSink(LogLevel level, std::string_view text)
{
    std::FILE* out = level == LogLevel::Info ? stdout : stderr;
    std::fwrite(text.data(), 1, text.size(), out);
    std::fputc('\n', out);
    if (level != LogLevel::Info)
        std::fflush(out);
}

Log::Sink& CurrentSink()
{
    // Built on first use, so code that logs during static initialisation still finds a sink.
    static Log::Sink sink = &DefaultSink;
    return sink;
}

} // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text)
{
    if (Sink& sink = CurrentSink())
        sink(level, text);
}

Log::Sink Log::SetSink(Sink sink)
{
    Sink old = std::move(CurrentSink());
    // An empty sink selects the default one, so Write normally has something to call.
    CurrentSink() = sink ? std::move(sink) : Sink(&DefaultSink);
    return old;
}

LogCapture::LogCapture(bool alsoForward)
{
    // Installing the default for a moment is how the old sink is fetched, since the new one needs
    // it for forwarding. The lambda holds this, so the capture must stay at one address.
    previous = Log::SetSink({});
    Log::Sink forward = alsoForward ? previous : Log::Sink{};
    Log::SetSink([this, forward](LogLevel level, std::string_view text) {
        lines.push_back({level, std::string(text)});
        if (forward)
            forward(level, text);
    });
}

LogCapture::~LogCapture()
{
    Log::SetSink(std::move(previous));
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const
{
    std::vector<std::string> result;
    for (const Line& line : lines)
        if (line.level == level)
            result.push_back(line.text);
    return result;
}

bool LogCapture::Contains(std::string_view text) const
{
    return Count(text) > 0;
}

int LogCapture::Count(std::string_view text) const
{
    // Compares whole lines: "load" does not count "load failed".
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const Line& line) { return line.text == text; }));
}

} // namespace engine
