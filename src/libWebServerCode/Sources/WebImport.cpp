/*
 * Runs the HTTP server that takes songs from a browser and passes their progress to a delegate.
 * start binds the port, announces the address, registers the observers and then listens on a
 * thread of its own; stop undoes this and may be called at any stage. A POST to the upload path
 * first passes refusal, which judges the declared length, and then streams through a
 * MyHTTPConnection, whose notices come back through the observers to the delegate. The access code
 * is part of the route patterns, so it has to be drawn before addRoutes runs.
 */
#include "libWebServerCode/Sources/WebImport.h"

#include "libWebServerCode/Sources/AccessCode.h"
#include "libWebServerCode/Sources/IndexPage.h"
#include "libWebServerCode/Sources/MyHTTPConnection.h"
#include "libWebServerCode/Sources/UploadNotices.h"
#include "libWebServerCode/Sources/localhostAddresses.h"
#include "Platform/Net/ServicePublisher.h"

#include <httplib.h>

#include <any>
#include <chrono>
#include <charconv>
#include <fstream>
#include <iterator>
#include <regex>

namespace fs = std::filesystem;

namespace {

std::string Contents(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Covers the extensions in AssetNames; whatever is neither .html nor .gif is sent as an icon.
const char* ContentType(const std::string& name)
{
    const std::string extension = fs::path(name).extension().string();
    if (extension == ".html")
        return "text/html; charset=utf-8";
    if (extension == ".gif")
        return "image/gif";
    return "image/x-icon";
}

std::optional<std::uint64_t> DeclaredLength(const httplib::Request& request)
{
    if (!request.has_header("Content-Length"))
        return std::nullopt;
    const std::string text = request.get_header_value("Content-Length");
    std::uint64_t length = 0;
    // The whole text must be digits that fit 64 bits: "12x", "-1" and an overflowing number all
    // count as no length.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), length);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return length;
}

} // namespace

const std::vector<std::string>& WebImport::AssetNames()
{
    static const std::vector<std::string> names = {"indexBottom.html", "indexHead.html", "header.gif", "loader.gif",
                                                   "favicon.ico"};
    return names;
}

WebImport::WebImport(Platform::NotificationCenter& notices, WebImportSetup setup)
    : notices_(notices), setup_(std::move(setup))
{
    // Uploads the task never took over are dropped: the songs folder starts empty.
    std::error_code error;
    // Parents first, since create_directory makes a single level. The error_code overloads report
    // failures without throwing, and the result is not looked at here.
    fs::create_directories(setup_.webRoot, error);
    fs::remove_all(songsFolder(), error);
    fs::create_directory(songsFolder(), error);
}

// The listener must be joined before the members go: destroying a joinable std::thread ends the
// program.
WebImport::~WebImport() { stop(); }

fs::path WebImport::songsFolder() const { return setup_.webRoot / "songs"; }

std::uint64_t WebImport::freeSpace() const
{
    if (setup_.freeSpace)
        return setup_.freeSpace();
    std::error_code error;
    const auto space = fs::space(songsFolder(), error);
    // An unknown amount counts as no room, so refusal answers 413.
    return error ? 0 : space.available;
}

bool WebImport::start()
{
    // A second start replaces the running server, and the address with the old code stops working.
    stop();
    const auto address = localhostAddresses::getWiFiIPAddress(setup_.interfaces, setup_.preferredInterface);
    if (!address)
        return false;
    server_ = std::make_unique<httplib::Server>();
    code_ = AccessCode::Draw();
    addRoutes();
    // Binding is separate from listening so that the real port is known before the address is
    // shown and published.
    if (setup_.port == 0)
        port_ = server_->bind_to_any_port(*address);
    else
        port_ = server_->bind_to_port(*address, setup_.port) ? setup_.port : -1;
    // The delegate hears the address even when binding failed; port_ is then not positive and the
    // configured port is shown instead.
    if (delegate_)
        delegate_->visibleWebAddress("http://" + *address + ":" + std::to_string(port_ > 0 ? port_ : setup_.port) +
                                     "/" + code_);
    if (port_ <= 0) {
        server_.reset();
        return false;
    }
    observe();
    // The thread holds a plain pointer, which stays valid because stop joins the thread before it
    // resets server_.
    listener_ = std::thread([server = server_.get()] { server->listen_after_bind(); });
    // A stop before the loop runs would go unheard and leave it running for good.
    while (!server_->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (setup_.publisher)
        setup_.publisher->publish("_http._tcp", port_, "");
    return true;
}

void WebImport::stop()
{
    if (!server_)
        return;
    // The observers go first, so notices from uploads that are still running no longer reach the
    // delegate.
    observers_.clear();
    if (setup_.publisher)
        setup_.publisher->withdraw();
    server_->stop();
    if (listener_.joinable())
        listener_.join();
    server_.reset();
}

void WebImport::observe()
{
    // delegate_ is read when a notice arrives, so a delegate set or cleared after start takes
    // effect at once.
    observers_.push_back(notices_.AddObserver(UploadNotices::kStarted, [this](const Platform::Notification&) {
        if (delegate_)
            delegate_->transferStarts();
    }));
    observers_.push_back(notices_.AddObserver(UploadNotices::kPercentage, [this](const Platform::Notification& n) {
        // The type must match what MyHTTPConnection posts, a float; any_cast throws on anything
        // else.
        if (delegate_)
            delegate_->transferProgress(std::any_cast<float>(n.userInfo));
    }));
    observers_.push_back(notices_.AddObserver(UploadNotices::kEnded, [this](const Platform::Notification&) {
        if (delegate_)
            delegate_->transferEnds();
    }));
    observers_.push_back(notices_.AddObserver(UploadNotices::kSuccessful, [this](const Platform::Notification& n) {
        const auto& success = std::any_cast<const UploadNotices::Success&>(n.userInfo);
        if (delegate_)
            delegate_->transferredSuccessful(success.storedPath, success.uploadedName);
    }));
}

int WebImport::refusal(const httplib::Request& request) const
{
    // Zero lets the request go on to the routes, so pages and assets are not judged by size.
    if (request.method != "POST" || request.path != "/" + code_ + "/")
        return 0;
    const auto length = DeclaredLength(request);
    if (!length)
        return 400;
    const std::uint64_t room = freeSpace();
    // Room is compared with the spare space before the subtraction, which would wrap round in
    // unsigned arithmetic. With 150 MiB free, 50 MiB remain for the body, so one of 60 MiB gets
    // 413.
    if (*length > setup_.maxBody || room < WebImportSetup::kSpareSpace || *length > room - WebImportSetup::kSpareSpace)
        return 413;
    return 0;
}

void WebImport::addRoutes()
{
    httplib::Server& server = *server_;
    const std::string root = "/" + code_;
    server.set_payload_max_length(setup_.maxBody);
    // A refused body is answered before the client sends it (also to "Expect: 100-continue").
    server.set_expect_100_continue_handler([this](const httplib::Request& request, httplib::Response& response) {
        const int status = refusal(request);
        if (status == 0)
            return 100;
        response.status = status;
        return status;
    });
    // Catches clients that send a body without asking first.
    server.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        const int status = refusal(request);
        if (status == 0)
            return httplib::Server::HandlerResponse::Unhandled;
        response.status = status;
        // The body was not read, so the connection cannot be used for another request: the
        // leftover bytes would be taken for its start.
        response.set_header("Connection", "close");
        return httplib::Server::HandlerResponse::Handled;
    });
    // With the trailing slash, relative references in the page resolve below the code.
    server.Get(root,
               [root](const httplib::Request&, httplib::Response& response) { response.set_redirect(root + "/"); });
    // Captures root by value, since the handlers outlive this function.
    const auto page = [this, root](httplib::Response& response) {
        response.set_content(IndexPage::Build(setup_.resources, setup_.language, root + "/"),
                             "text/html; charset=utf-8");
    };
    server.Get(root + "/", [page](const httplib::Request&, httplib::Response& response) { page(response); });
    for (const std::string& name : AssetNames()) {
        // Route patterns are expressions: the dot before the extension is meant literally.
        const std::string pattern = root + "/" + std::regex_replace(name, std::regex("\\."), "\\.");
        server.Get(pattern, [this, name](const httplib::Request&, httplib::Response& response) {
            std::error_code error;
            const fs::path file = setup_.webRoot / name;
            if (fs::is_regular_file(file, error))
                response.set_content(Contents(file), ContentType(name));
            else
                response.status = 404;
        });
    }
    // The ContentReader form of the handler hands the body over in pieces instead of holding it in
    // memory. A body that fails gets no page.
    server.Post(root + "/", [this, page](const httplib::Request& request, httplib::Response& response,
                                         const httplib::ContentReader& reader) {
        // Made again when something removed it while the server ran.
        std::error_code error;
        fs::create_directory(songsFolder(), error);
        MyHTTPConnection connection(songsFolder(), notices_, DeclaredLength(request).value_or(0));
        if (connection.receive(reader))
            page(response);
    });
}
