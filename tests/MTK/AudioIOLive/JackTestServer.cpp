#include "JackTestServer.h"

#include <chrono>
#include <cstdlib>
#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <jack/jack.h>

extern char** environ;

namespace AudioIOTest {

namespace {
constexpr int kNice = -20;
}

JackTestServer::JackTestServer(int sampleRate, int periodFrames)
    : rate_(sampleRate), period_(periodFrames),
      name_("tonewell-test-" + std::to_string(getpid()) + "-" + std::to_string(sampleRate))
{
}

JackTestServer::~JackTestServer()
{
    Kill();
    if (lockFd_ >= 0)
        close(lockFd_); // releases the turn
}

bool JackTestServer::JackdInstalled() { return access("/usr/bin/jackd", X_OK) == 0; }

bool JackTestServer::Required()
{
    const char* require = std::getenv("TONEWELL_REQUIRE_JACK");
    const char* ci = std::getenv("CI");
    return (require && *require && std::string(require) != "0") || (ci && std::string(ci) == "true");
}

bool JackTestServer::Start(std::string& error)
{
    lockFd_ = open("/tmp/tonewell-jack-tests.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    const auto turnDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (lockFd_ >= 0 && flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
        if (std::chrono::steady_clock::now() > turnDeadline) {
            error = "another JACK test held its turn for over 120 s";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return Launch(error);
}

bool JackTestServer::Restart(std::string& error)
{
    Kill();
    return Launch(error);
}

bool JackTestServer::Launch(std::string& error)
{
    const std::string rate = std::to_string(rate_), period = std::to_string(period_);
    // Real-time scheduling is asked for, so that a busy machine (a parallel test run) does
    // not starve the server's clock; without the right to it jackd runs on without it.
    std::vector<std::string> args = {"jackd", "-R", "-n", name_, "-d", "dummy", "-r", rate, "-p", period};
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    // Where real-time scheduling is refused (containers often have no budget for it), a
    // high CPU share keeps the server and the clients this thread creates next (the
    // device's, the test's) on time while a parallel test run loads every core. Without
    // the right to it, both run at the normal share.
    setpriority(PRIO_PROCESS, 0, kNice);
    const std::string log = "/tmp/" + name_ + ".log";
    pid_ = fork();
    if (pid_ == 0) {
        // The server dies with the test, even when the test crashes.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        setpriority(PRIO_PROCESS, 0, kNice);
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out >= 0) {
            dup2(out, STDOUT_FILENO);
            dup2(out, STDERR_FILENO);
        }
        execve("/usr/bin/jackd", argv.data(), environ);
        _exit(127);
    }
    if (pid_ < 0) {
        pid_ = -1;
        error = "cannot start /usr/bin/jackd";
        return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        jack_status_t status{};
        jack_client_t* probe = jack_client_open(
            "tonewell-probe", static_cast<jack_options_t>(JackNoStartServer | JackServerName), &status, name_.c_str());
        if (probe) {
            jack_client_close(probe);
            setenv("JACK_DEFAULT_SERVER", name_.c_str(), 1);
            return true;
        }
        int state = 0;
        if (waitpid(pid_, &state, WNOHANG) == pid_) {
            pid_ = -1;
            error = "jackd exited at start (see " + log + ")";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    error = "jackd did not accept clients within 10 s (see " + log + ")";
    Kill();
    return false;
}

void JackTestServer::Kill()
{
    if (pid_ <= 0)
        return;
    kill(pid_, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    int state = 0;
    while (waitpid(pid_, &state, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &state, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    pid_ = -1;
}

} // namespace AudioIOTest
