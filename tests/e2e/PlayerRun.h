#pragma once
// Runs the real skarrow player as a child process and collects what it printed.

#include <string>
#include <vector>

namespace e2e {

struct PlayerOutput
{
    int exitCode = -1;
    std::vector<std::string> out;   // standard output, line by line
    std::vector<std::string> err;   // standard error, line by line

    bool OutHas(const std::string& line) const;
};

// A player still running after `timeoutSeconds` is killed; its exit code is then -1.
PlayerOutput RunPlayer(const std::vector<std::string>& arguments, unsigned timeoutSeconds = 120);

} // namespace e2e
