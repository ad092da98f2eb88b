/*
 * Serves HTTP or HTTPS from a thread of the test process. The constructor makes the server object
 * so that routes can be added, start() binds the port and hands listening to the thread, and the
 * destructor ends both. stopping_, guarded by mutex_, links the destructor to handlers waiting in
 * stall().
 */
#include "Support/Net/LoopbackHttpServer.h"

#include "Support/Net/TestCertificates.h"

#include <chrono>

namespace TestSupport {

LoopbackHttpServer::LoopbackHttpServer(Security security) : tls_(security == Security::Tls)
{
    if (!tls_) {
        server_ = std::make_unique<httplib::Server>();
        return;
    }
    const auto& certificates = TestCertificates::Get();
    // The plain server made without certificates keeps routes() usable; start() then refuses to
    // run it.
    if (certificates.made)
        server_ = std::make_unique<httplib::SSLServer>(certificates.serverCertificate.c_str(),
                                                       certificates.serverKey.c_str());
    else
        server_ = std::make_unique<httplib::Server>();
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // Stalled handlers are woken before the join, which would otherwise last until their waits ran
    // out.
    stopped_.notify_all();
    server_->stop();
    if (thread_.joinable())
        thread_.join();
}

bool LoopbackHttpServer::start()
{
    if (tls_ && !TestCertificates::Get().made)
        return false;
    server_->set_read_timeout(5, 0);
    server_->set_write_timeout(5, 0);
    server_->set_keep_alive_max_count(20);
    // Binding happens on the caller's thread, so url() has the real port as soon as start()
    // returns.
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0)
        return false;
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    return true;
}

std::string LoopbackHttpServer::url(const std::string& path) const
{
    return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackHttpServer::stall(double seconds)
{
    std::unique_lock lock(mutex_);
    // The predicate covers spurious wakeups and a stop that came before the wait began.
    stopped_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return stopping_; });
}

} // namespace TestSupport
