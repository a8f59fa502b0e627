#pragma once
// The samples' logger interface and its two implementations.

#include <string>

namespace Ombrix::Lite::Samples {

class ILogger
{
public:
    virtual ~ILogger() = default;
    virtual void Log(const std::string& message) = 0;
};

// To the engine's log, at info level.
class EngineLog final : public ILogger
{
public:
    void Log(const std::string& message) override;
};

// One line on the standard output console.
class ConsoleLog final : public ILogger
{
public:
    void Log(const std::string& message) override;
};

} // namespace Ombrix::Lite::Samples
