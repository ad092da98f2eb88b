#include "Platform/UIWindow/PrivateDisplay.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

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
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, kServer, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (spawned != 0) {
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
