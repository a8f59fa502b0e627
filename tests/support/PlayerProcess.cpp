/*
 * Runs a program in a forked child with its output redirected to files in a temporary folder, then
 * reads those files back as lines. Using files instead of pipes means the child can't block on a
 * full pipe while the parent waits for it to end.
 */
#include "tests/support/PlayerProcess.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "tests/support/TempDir.h"

namespace testing_support {

namespace {

// Blank lines are kept, and a last line without a newline still counts.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

} // namespace

bool PlayerResult::OutHas(const std::string& line) const
{
    return std::find(out.begin(), out.end(), line) != out.end();
}

std::string PlayerResult::All() const
{
    std::string text = "exit " + std::to_string(exitCode) + "\n";
    for (const std::string& line : out)
        text += "out: " + line + "\n";
    for (const std::string& line : err)
        text += "err: " + line + "\n";
    return text;
}

PlayerResult RunProcess(const std::string& executable, const std::vector<std::string>& arguments,
                        const std::vector<std::pair<std::string, std::string>>& environment, const std::string& folder,
                        unsigned timeoutSeconds)
{
    TempDir capture;
    std::string outFile = (capture / "out.txt").string();
    std::string errFile = (capture / "err.txt").string();
    PlayerResult result;
    pid_t child = fork();
    if (child == 0)
    {
        // argv points into these strings, so the list must be complete before the first pointer is
        // taken.
        std::vector<std::string> all{executable};
        all.insert(all.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& argument : all)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        for (const auto& [name, value] : environment)
            if (value.empty())
                unsetenv(name.c_str());
            else
                setenv(name.c_str(), value.c_str(), 1);
        if (!std::freopen(outFile.c_str(), "w", stdout) || !std::freopen(errFile.c_str(), "w", stderr))
            _exit(126);
        // Comes before the exec, so a relative executable path is looked up from `folder`.
        if (!folder.empty() && chdir(folder.c_str()) != 0)
            _exit(126);
        alarm(timeoutSeconds);   // kept across exec: a hanging player ends instead of the test
        execv(argv[0], argv.data());
        // _exit skips the flush of stdio buffers copied from the parent, which would otherwise be
        // written twice.
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // The alarm ends the child by a signal, not an exit, which gives -1.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = Lines(ReadFile(outFile));
    result.err = Lines(ReadFile(errFile));
    return result;
}

} // namespace testing_support
