/*
 * Gives a test its own session bus and keyring, both as child processes working in a temporary
 * folder. The constructor checks that the programs exist, starts the bus, points this process at
 * it, then starts the keyring and polls until the credential store answers. Each step needs the
 * one before it. An empty reason_ means that all of them worked; the destructor stops the children
 * and sets the bus address again.
 */
#include "Support/Net/SecretServiceFixture.h"

#include "Platform/Credentials/SecretServiceCredentialStore.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace TestSupport {

namespace {

bool OnPath(const std::string& program)
{
    // The shell's exit status is 0 only when it finds the program on the PATH.
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// How long the bus and the keyring live at most.
constexpr const char* kLifetime = "120";

// Asks with SIGTERM, polls for up to 5 seconds, then forces the end with SIGKILL. Both ways out
// reap the child.
void Stop(pid_t pid)
{
    // A pid of -1 means never spawned, and kill() with -1 would signal every process the user may
    // signal.
    if (pid <= 0)
        return;
    ::kill(pid, SIGTERM);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (::waitpid(pid, nullptr, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= end) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Spawns `arguments` with the environment given; `input` (when not null) becomes its
// standard input, written and closed at once.
pid_t Spawn(std::vector<std::string> arguments, std::vector<std::string> environment, const char* input)
{
    // Both arrays point into the by-value parameters, which stay alive and unchanged until this
    // function returns.
    std::vector<char*> argv, envp;
    for (auto& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    for (auto& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    int pipeFds[2] = {-1, -1};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (input != nullptr && ::pipe(pipeFds) == 0) {
        // In the child the pipe's read end becomes standard input. Its copy of the write end must
        // be closed, or it would hold the pipe open itself and never see the end of the input.
        posix_spawn_file_actions_adddup2(&actions, pipeFds[0], 0);
        posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    }
    pid_t pid = -1;
    if (::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    if (pipeFds[0] >= 0) {
        ::close(pipeFds[0]);
        // The input is written in one go, without a loop, so it has to be short enough for the
        // pipe's buffer; the one used here is a short password.
        const std::string text(input);
        [[maybe_unused]] const ssize_t written = ::write(pipeFds[1], text.data(), text.size());
        ::close(pipeFds[1]);
    }
    return pid;
}

} // namespace

SecretServiceFixture::SecretServiceFixture()
{
    for (const char* program : {"dbus-daemon", "gnome-keyring-daemon"})
        if (!OnPath(program)) {
            reason_ = std::string(program) + " is not installed";
            return;
        }
    const std::string home = folder_.Path().string();
    std::filesystem::create_directories(folder_ / "run");
    // The keyring gets this folder as its XDG_RUNTIME_DIR, which is expected to be open to its
    // owner only.
    std::filesystem::permissions(folder_ / "run", std::filesystem::perms::owner_all);
    const std::string address = "unix:path=" + home + "/bus";
    // Under `timeout`: a test that dies before its fixture stops them leaves nothing running
    // for long (timeout passes the fixture's SIGTERM on).
    bus_ = Spawn({"timeout", kLifetime, "dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=" + address},
                 {"PATH=/usr/bin:/bin"}, nullptr);
    // One deadline covers both waits: if the bus socket takes 4 seconds to appear, the keyring has
    // 6 left.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!std::filesystem::exists(folder_ / "bus") && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The flag tells a variable that was not set from one that was set to an empty string.
    if (const char* previous = std::getenv("DBUS_SESSION_BUS_ADDRESS")) {
        hadAddress_ = true;
        previousAddress_ = previous;
    }
    ::setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
    keyring_ = Spawn({"timeout", kLifetime, "gnome-keyring-daemon", "--foreground", "--unlock", "--components=secrets"},
                     {"PATH=/usr/bin:/bin", "HOME=" + home, "XDG_RUNTIME_DIR=" + home + "/run",
                      "XDG_DATA_HOME=" + home + "/data", "DBUS_SESSION_BUS_ADDRESS=" + address},
                     "test-keyring-password");
    while (!Platform::SecretServiceCredentialStore::Answers() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The loop above can end on time alone, so the answer is asked for once more before failure is
    // recorded.
    if (!Platform::SecretServiceCredentialStore::Answers())
        reason_ = "the keyring did not answer on the private session bus";
}

SecretServiceFixture::~SecretServiceFixture()
{
    // The keyring goes first, while the bus it is connected to is still up.
    Stop(keyring_);
    Stop(bus_);
    if (hadAddress_)
        ::setenv("DBUS_SESSION_BUS_ADDRESS", previousAddress_.c_str(), 1);
    else
        ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

} // namespace TestSupport
