// The private X server must not outlive a test program that crashes: a stray server per
// failed run would pile up on a shared machine.

#include "Platform/UIWindow/PrivateDisplay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Gone or a zombie waiting for whoever inherited it.
bool processIsGone(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return true;
    const auto close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'Z';
}

} // namespace

TEST(PrivateDisplay, TheServerDiesWithAProgramThatIsKilled)
{
    UI_WINDOW_TEST_NEEDS_DISPLAY();
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t program = ::fork();
    ASSERT_GE(program, 0);
    if (program == 0) {
        ::close(fds[0]);
        UiWindowTest::PrivateDisplay own;
        const int server = own.pid();
        if (::write(fds[1], &server, sizeof server) != static_cast<ssize_t>(sizeof server))
            ::_exit(1);
        // Killed as a crash kills it: no destructor runs.
        ::kill(::getpid(), SIGKILL);
    }
    ::close(fds[1]);
    int server = -1;
    const auto got = ::read(fds[0], &server, sizeof server);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(program, &status, 0);
    ASSERT_EQ(got, static_cast<ssize_t>(sizeof server));
    ASSERT_GT(server, 0) << "the program's own server did not start";
    ASSERT_TRUE(WIFSIGNALED(status));

    // The server is given a few seconds to shut down, which it does in well under one.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!processIsGone(server) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const bool gone = processIsGone(server);
    if (!gone)
        ::kill(server, SIGKILL);
    EXPECT_TRUE(gone) << "Xvfb " << server << " outlived its program";
}
