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

PlayerOutput RunPlayer(const std::vector<std::string>& arguments);

} // namespace e2e
