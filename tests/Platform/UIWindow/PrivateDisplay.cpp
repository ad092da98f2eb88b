#include "Platform/UIWindow/PrivateDisplay.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace UiWindowTest {

namespace {
constexpr const char* kServer = "/usr/bin/Xvfb";
constexpr int kStartTimeoutMs = 10000;
} // namespace

bool PrivateDisplay::required()
{
    const char* ci = std::getenv("CI");
    const char* require = std::getenv("TONEWELL_REQUIRE_DISPLAY");
    return (ci && std::string(ci) == "true") || (require && *require && std::string(require) != "0");
}

PrivateDisplay& PrivateDisplay::shared()
{
    static PrivateDisplay display;
    return display;
}

PrivateDisplay::PrivateDisplay()
{
    if (::access(kServer, X_OK) != 0) {
        why_ = "no Xvfb (install the xvfb package: scripts/setup)";
        return;
    }
    // Xvfb picks a free display and writes its number to the pipe.
    int fds[2];
    if (::pipe(fds) != 0) {
        why_ = std::string("no pipe for Xvfb: ") + std::strerror(errno);
        return;
    }
    const std::string fd = std::to_string(fds[1]);
    std::vector<std::string> args = {kServer,        "-displayfd", fd,    "-screen", "0",
                                     "2200x2200x24", "-nolisten",  "tcp", "-noreset"};
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const int quiet = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Only async-signal-safe calls until exec. The server goes with the test program even
        // when the program crashes or is killed, so that no stray X server outlives a failed
        // run; the check of the parent covers a parent that died before the request was made.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent)
            ::_exit(127);
        ::close(fds[0]);
        if (quiet >= 0)
            ::dup2(quiet, STDERR_FILENO);
        ::execv(kServer, argv.data());
        ::_exit(127);
    }
    if (quiet >= 0)
        ::close(quiet);
    ::close(fds[1]);
    if (pid < 0) {
        ::close(fds[0]);
        why_ = "Xvfb did not start";
        return;
    }
    std::string number;
    pollfd wait{fds[0], POLLIN, 0};
    while (::poll(&wait, 1, kStartTimeoutMs) > 0) {
        char c = 0;
        if (::read(fds[0], &c, 1) != 1 || c == '\n')
            break;
        number += c;
    }
    ::close(fds[0]);
    if (number.empty()) {
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
        why_ = "Xvfb started but gave no display";
        return;
    }
    pid_ = pid;
    ::setenv("DISPLAY", (":" + number).c_str(), 1);
}

PrivateDisplay::~PrivateDisplay()
{
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
}

} // namespace UiWindowTest
