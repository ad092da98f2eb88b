/*
 * Runs an FTP server script as a child process for the length of a test. The constructor turns the
 * mode into a command line, spawns it and polls a port file until a number can be read from it;
 * the destructor ends the child. The other methods work from that port and from the log in the
 * temporary folder. A server that does not come up shows as a port_ of -1.
 */
#include "Support/Net/FtpFixture.h"

#include "Support/Net/TestCertificates.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace TestSupport {

FtpFixture::FtpFixture(Mode mode) : home_(folder_ / "home"), implicit_(mode == Mode::ImplicitTls)
{
    std::filesystem::create_directories(home_);
    const std::string portFile = (folder_ / "port").string();
    std::vector<std::string> arguments = {TONEWELL_DEBIAN_PYTHON,
                                          TONEWELL_FTP_SERVER_SCRIPT,
                                          "--home",
                                          home_.string(),
                                          "--user",
                                          kUser,
                                          "--password",
                                          kPassword,
                                          "--port-file",
                                          portFile,
                                          "--log",
                                          (folder_ / "commands.log").string()};
    if (mode == Mode::RejectStor)
        arguments.push_back("--reject-stor");
    if (mode == Mode::Throttle)
        arguments.push_back("--throttle");
    if (mode == Mode::Tls || mode == Mode::ImplicitTls) {
        const auto& certificates = TestCertificates::Get();
        // Nothing has been spawned at this point, so pid_ and port_ both keep -1 and the
        // destructor has no child to stop.
        if (!certificates.made)
            return;
        arguments.insert(arguments.end(), {"--tls", "--cert", certificates.serverCertificate.string(), "--key",
                                           certificates.serverKey.string()});
        if (implicit_)
            arguments.push_back("--implicit");
    }
    // argv points into the strings of arguments, so it is built only after the last argument is
    // added: a later push_back could move the strings.
    std::vector<char*> argv;
    for (auto& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    if (::posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        pid_ = -1;
        return;
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    // waitpid with WNOHANG gives 0 while the child runs, so a script that exits early ends the
    // wait before the 15 seconds are up.
    while (std::chrono::steady_clock::now() < end && ::waitpid(pid_, nullptr, WNOHANG) == 0) {
        std::ifstream in(portFile);
        if (in >> port_)
            return;
        // A failed read can store 0 in port_, so the value for "not running" is put back before
        // the next try.
        port_ = -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

FtpFixture::~FtpFixture()
{
    if (pid_ <= 0)
        return;
    ::kill(pid_, SIGTERM);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Each pass also reaps the child if it has exited. After 5 seconds SIGKILL is sent, and the
    // blocking waitpid then collects the child, so no zombie stays.
    while (::waitpid(pid_, nullptr, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= end) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

std::string FtpFixture::url(const std::string& path) const
{
    return std::string(implicit_ ? "ftps" : "ftp") + "://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<std::string> FtpFixture::commands() const
{
    std::vector<std::string> lines;
    std::ifstream in(folder_.Path() / "commands.log");
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

} // namespace TestSupport
