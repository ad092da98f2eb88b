#pragma once
// The built tonewell program run as a child process: its own environment additions, its
// standard output and error in files, waited for with a timeout (killed when it overruns).

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace AppTest {

class ProgramProcess {
public:
    // Output files go into `folder` (which must exist).
    ProgramProcess(std::vector<std::string> arguments, std::vector<std::string> environment, const std::string& folder)
        : outPath_(folder + "/stdout.txt"), errPath_(folder + "/stderr.txt")
    {
        std::vector<std::string> args = {TONEWELL_PROGRAM};
        args.insert(args.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e)
            env.emplace_back(*e);
        env.insert(env.end(), environment.begin(), environment.end());
        std::vector<char*> envp;
        for (auto& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~ProgramProcess()
    {
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    bool Started() const { return pid_ > 0; }
    pid_t Pid() const { return pid_; }
    void Signal(int signal) const
    {
        if (pid_ > 0 && !exited_)
            kill(pid_, signal);
    }
    // The exit status, or -1 when it did not end in time (it is then killed), -2 when it
    // died from a signal.
    int Wait(std::chrono::milliseconds timeout)
    {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (pid_ > 0 && !exited_) {
            int status = 0;
            const pid_t r = waitpid(pid_, &status, WNOHANG);
            if (r == pid_) {
                exited_ = true;
                code_ = WIFEXITED(status) ? WEXITSTATUS(status) : -2;
                break;
            }
            if (std::chrono::steady_clock::now() > end) {
                kill(pid_, SIGKILL);
                waitpid(pid_, nullptr, 0);
                exited_ = true;
                code_ = -1;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return code_;
    }
    std::string Stdout() const { return Read(outPath_); }
    std::string Stderr() const { return Read(errPath_); }

private:
    static std::string Read(const std::string& path)
    {
        std::ifstream f(path);
        return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }

    std::string outPath_, errPath_;
    pid_t pid_ = -1;
    bool exited_ = false;
    int code_ = -1;
};

// The lines of a text that start with "tonewell: " (the program's own error lines).
inline std::vector<std::string> ErrorLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        if (line.rfind("tonewell: ", 0) == 0)
            lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// One run of the program to its end: exit status and what it printed.
struct ProgramResult {
    int code = -1;
    std::string out, err;
    std::vector<std::string> ErrorLines() const { return AppTest::ErrorLines(err); }
};

inline ProgramResult RunProgram(std::vector<std::string> arguments, std::vector<std::string> environment,
                                const std::string& folder, std::chrono::milliseconds timeout = std::chrono::seconds(60))
{
    ProgramProcess p(std::move(arguments), std::move(environment), folder);
    ProgramResult r;
    r.code = p.Wait(timeout);
    r.out = p.Stdout();
    r.err = p.Stderr();
    return r;
}

} // namespace AppTest
