#pragma once
// Runs the real skarrow player as a child process, in the virtual display when there is one,
// and collects what it printed.

#include <string>
#include <utility>
#include <vector>

#include "tests/support/PlayerProcess.h"

namespace window_tests {

using testing_support::PlayerResult;

// `executable` defaults to the player of this build. `environment` sets variables (an empty
// value removes one); `folder`, when not empty, is where it runs.
inline PlayerResult RunPlayer(const std::vector<std::string>& arguments, const std::string& executable = SKARROW_PLAYER,
                              const std::vector<std::pair<std::string, std::string>>& environment = {},
                              const std::string& folder = "", unsigned timeoutSeconds = 120)
{
    return testing_support::RunProcess(executable, arguments, environment, folder, timeoutSeconds);
}

} // namespace window_tests
