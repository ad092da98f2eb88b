/*
 * Runs a program from the PATH and reports its end without blocking the caller. Start checks the
 * name with OnPath, spawns the child and leaves a detached thread waiting for it; that thread
 * posts the exit code to the main loop, where the callback runs.
 */
#include "Platform/Desktop/ChildProcess.h"

#include "Platform/RunLoop/RunLoop.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace Platform {

bool ChildProcess::OnPath(const std::string& program)
{
    if (program.empty() || program.find('/') != std::string::npos)
        return false;
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "";
    size_t start = 0;
    // With "/bin:/usr/bin" (13 characters) start goes 0, 5, 14, and 14 ends the loop. Empty
    // entries are skipped.
    while (start <= folders.size()) {
        const size_t end = std::min(folders.find(':', start), folders.size());
        const std::string folder = folders.substr(start, end - start);
        if (!folder.empty()) {
            const std::filesystem::path candidate = std::filesystem::path(folder) / program;
            std::error_code error;
            if (std::filesystem::is_regular_file(candidate, error) && ::access(candidate.c_str(), X_OK) == 0)
                return true;
        }
        start = end + 1;
    }
    return false;
}

bool ChildProcess::Start(const std::vector<std::string>& arguments, Exited exited)
{
    if (arguments.empty() || !OnPath(arguments.front()))
        return false;
    // argv needs writable strings, and its pointers lead into these copies, so they must live
    // until the spawn returns.
    std::vector<std::string> copies = arguments;
    std::vector<char*> argv;
    for (auto& argument : copies)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    // A weak pointer, so the waiting thread does not keep the loop alive; if the loop is gone, the
    // exit code is dropped.
    std::weak_ptr<RunLoop> loop = RunLoop::main().weak_from_this();
    std::thread([pid, loop, exited = std::move(exited)]() mutable {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (const auto main = loop.lock())
            main->postFromAnyThread([code, exited = std::move(exited)] { exited(code); });
    }).detach();
    return true;
}

} // namespace Platform
