#pragma once
// An HTTP server inside the test process, on a free port of 127.0.0.1, plain or TLS (with
// the test authority's server certificate). The test adds its routes before start(); the
// server stops, and its thread ends, when the fixture goes. Its reads and writes time out,
// and stalls() routes wait at most a few seconds, so no test can hang on it.

#include <httplib.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace TestSupport {

class LoopbackHttpServer {
public:
    enum class Security { Plain, Tls };

    explicit LoopbackHttpServer(Security security = Security::Plain);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    httplib::Server& routes() { return *server_; }
    // False when the server could not be made (no certificate) or bound.
    bool start();
    int port() const { return port_; }
    // "http://127.0.0.1:PORT/path", or https for a TLS server.
    std::string url(const std::string& path) const;

    // Blocks a handler until the fixture stops or `seconds` pass: an answer that stalls.
    void stall(double seconds);

private:
    std::unique_ptr<httplib::Server> server_;
    bool tls_;
    int port_ = -1;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
};

} // namespace TestSupport
