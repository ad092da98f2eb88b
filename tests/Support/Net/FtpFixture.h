#pragma once
// The FTP test server (ftp_server.py, on Debian's Python with pyftpdlib) as a child process
// on 127.0.0.1: one user, a temporary home, a log of every command it received. Started by
// the constructor, stopped by its pid when the fixture goes; it also stops by itself after
// two minutes.

#include "Support/TempFolder.h"

#include <string>
#include <sys/types.h>
#include <vector>

namespace TestSupport {

class FtpFixture {
public:
    enum class Mode { Normal, RejectStor, Throttle, Tls, ImplicitTls };
    static constexpr const char* kUser = "player";
    static constexpr const char* kPassword = "Gr33n-Amp!";

    explicit FtpFixture(Mode mode = Mode::Normal);
    ~FtpFixture();
    FtpFixture(const FtpFixture&) = delete;
    FtpFixture& operator=(const FtpFixture&) = delete;

    bool running() const { return port_ > 0; }
    int port() const { return port_; }
    // "ftp://127.0.0.1:PORT/path" (ftps:// for ImplicitTls).
    std::string url(const std::string& path) const;
    // The user's home on the server.
    const std::filesystem::path& home() const { return home_; }
    // Every command received so far, in order.
    std::vector<std::string> commands() const;

private:
    TempFolder folder_;
    std::filesystem::path home_;
    bool implicit_ = false;
    pid_t pid_ = -1;
    int port_ = -1;
};

} // namespace TestSupport
