/*
 * Forks an Xvfb child, waits for the display number it writes to a pipe, and exports that as
 * DISPLAY. Success and failure are both remembered, so later calls answer at once without another
 * start. An exit handler ends the child and reaps it.
 */
#include "tests/window/VirtualDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace window_tests {

namespace {

// Zero means no server; the check before kill matters because kill with pid 0 signals the whole
// process group.
pid_t server = 0;

void StopServer()
{
    if (server > 0)
    {
        kill(server, SIGTERM);
        waitpid(server, nullptr, 0);
        server = 0;
    }
}

} // namespace

bool EnsureVirtualDisplay(std::string& error)
{
    static bool started = false;
    static std::string failure;
    if (started)
        return true;
    if (!failure.empty())
    {
        error = failure;
        return false;
    }
    // Xvfb picks a free display number and writes it to the pipe (-displayfd), so tests that
    // run at the same time never meet on one display.
    int channel[2];
    if (pipe(channel) != 0)
    {
        error = failure = "no pipe for Xvfb";
        return false;
    }
    pid_t child = fork();
    if (child == 0)
    {
        close(channel[0]);
        int devnull = open("/dev/null", O_RDWR);
        dup2(devnull, STDOUT_FILENO);
        dup2(devnull, STDERR_FILENO);
        std::string fd = std::to_string(channel[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x2048x24", "-nolisten", "tcp",
               "-noreset", static_cast<char*>(nullptr));
        // Reached only when exec fails; _exit skips the exit handlers inherited from the parent.
        _exit(127);
    }
    // With the parent's write end closed, a child that dies leaves no writer, so read returns 0
    // and the loop ends without waiting out the timeout.
    close(channel[1]);
    std::string number;
    pollfd wait{channel[0], POLLIN, 0};
    while (poll(&wait, 1, 10000) > 0)
    {
        char c = 0;
        if (read(channel[0], &c, 1) != 1 || c == '\n')
            break;
        number += c;
    }
    close(channel[0]);
    if (child < 0 || number.empty())
    {
        if (child > 0)
        {
            kill(child, SIGTERM);
            waitpid(child, nullptr, 0);
        }
        error = failure = "Xvfb did not start (is the xvfb package installed?)";
        return false;
    }
    server = child;
    std::atexit(StopServer);
    setenv("DISPLAY", (":" + number).c_str(), 1);
    started = true;
    return true;
}

} // namespace window_tests
