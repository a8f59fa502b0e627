#pragma once
// Runs the real skarrow player as a child process, in the virtual display when there is one,
// and collects what it printed.

#include <string>
#include <utility>
#include <vector>

namespace window_tests {

struct PlayerResult
{
    int exitCode = -1;              // -1: killed (it ran past its time) or did not start
    std::vector<std::string> out;   // standard output, line by line
    std::vector<std::string> err;   // standard error, line by line

    bool OutHas(const std::string& line) const;
    std::string All() const;        // both, for failure messages
};

// `executable` defaults to the player of this build. `environment` sets variables (an empty
// value removes one); `folder`, when not empty, is where it runs.
PlayerResult RunPlayer(const std::vector<std::string>& arguments, const std::string& executable = SKARROW_PLAYER,
                       const std::vector<std::pair<std::string, std::string>>& environment = {},
                       const std::string& folder = "", unsigned timeoutSeconds = 120);

} // namespace window_tests
