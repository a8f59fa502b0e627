#pragma once
// Runs a program (the real skarrow player, as a rule) as a child process and collects what it
// printed.

#include <string>
#include <utility>
#include <vector>

namespace testing_support {

struct PlayerResult
{
    int exitCode = -1;              // -1: killed (it ran past its time) or did not start
    std::vector<std::string> out;   // standard output, line by line
    std::vector<std::string> err;   // standard error, line by line

    bool OutHas(const std::string& line) const;
    std::string All() const;        // both, for failure messages
};

// `environment` sets variables (an empty value removes one); `folder`, when not empty, is where
// it runs. A program still running after `timeoutSeconds` is killed.
PlayerResult RunProcess(const std::string& executable, const std::vector<std::string>& arguments,
                        const std::vector<std::pair<std::string, std::string>>& environment = {},
                        const std::string& folder = "", unsigned timeoutSeconds = 120);

} // namespace testing_support
