#pragma once
// Runs the real skarrow player as a child process and collects what it printed.

#include <string>
#include <vector>

#include "tests/support/PlayerProcess.h"

namespace e2e {

using PlayerOutput = testing_support::PlayerResult;

// A player still running after `timeoutSeconds` is killed; its exit code is then -1.
inline PlayerOutput RunPlayer(const std::vector<std::string>& arguments, unsigned timeoutSeconds = 120)
{
    return testing_support::RunProcess(SKARROW_PLAYER, arguments, {}, "", timeoutSeconds);
}

} // namespace e2e
