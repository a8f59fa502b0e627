#pragma once
// The engine's log: info, warning and error lines, sent to one replaceable sink.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log
{
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // The default sink writes info to standard output and the rest to standard error,
    // each line exactly as logged. Returns the sink that was in place.
    static Sink SetSink(Sink sink);
};

// Collects every line logged while it lives (tests read them), and restores the old sink after.
class LogCapture
{
public:
    struct Line
    {
        LogLevel level;
        std::string text;
    };

    explicit LogCapture(bool alsoForward = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return lines; }
    std::vector<std::string> Texts(LogLevel level) const;
    bool Contains(std::string_view text) const;          // any level, whole line
    int Count(std::string_view text) const;              // whole-line matches
    void Clear() { lines.clear(); }

private:
    std::vector<Line> lines;
    Log::Sink previous;
};

} // namespace engine
