// The HTTP client against a server in this process on 127.0.0.1: what arrives, what is
// refused, what a failing server turns into, and that every answer reaches the main thread.

#include "Platform/Net/HttpClient.h"

#include "Support/Net/LoopbackHttpServer.h"
#include "Support/Net/PumpMainLoop.h"
#include "Support/Net/TestCertificates.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <optional>
#include <thread>

namespace {

using Platform::HttpClient;
using Platform::HttpRequest;
using Platform::HttpResponse;
using TestSupport::LoopbackHttpServer;
using namespace std::chrono_literals;

Platform::NetSettings LoopbackSettings(bool trustTestAuthority)
{
    Platform::NetSettings settings;
    settings.httpPlainHosts = {"127.0.0.1"};
    // Left unset, the client has no reason to accept the test server's certificate, which is what
    // the case "tls without it" depends on.
    if (trustTestAuthority)
        settings.extraCaFile = TestSupport::TestCertificates::Get().authority.string();
    return settings;
}

// Routes every case below uses, on a plain or a TLS server.
void AddRoutes(LoopbackHttpServer& server)
{
    auto& routes = server.routes();
    routes.Get("/hello", [](const httplib::Request&, httplib::Response& response) {
        // The bytes 0xff and 0xfe occur in no valid UTF-8 text, so a client that decoded or
        // repaired header values would change this one.
        response.set_header("X-Odd", "\xff\xfe not utf-8");
        response.set_content("hello", "text/plain");
    });
    // The handler keeps a reference to the server, so the server must outlive its routes.
    routes.Get("/stall", [&server](const httplib::Request&, httplib::Response& response) {
        server.stall(5);
        response.set_content("late", "text/plain");
    });
    // Never ends by itself: chunks until the client goes (or a bound far past any cap).
    routes.Get("/endless", [](const httplib::Request&, httplib::Response& response) {
        // The bound is 256 MiB, or 4096 chunks of 64 KiB. Returning false, at the bound or when a
        // write fails, ends the body.
        response.set_chunked_content_provider("application/octet-stream", [](size_t offset, httplib::DataSink& sink) {
            static const std::string chunk(64 * 1024, 'x');
            return offset < 256u * 1024 * 1024 && sink.write(chunk.data(), chunk.size());
        });
    });
    // Promises 100 000 bytes, sends ten, then closes the connection.
    routes.Get("/cut", [](const httplib::Request&, httplib::Response& response) {
        // The provider is called again while bytes are still owed. The first call has offset 0 and
        // sends ten bytes; the next has offset 10 and returns false, which breaks off the answer
        // with 99 990 bytes unsent.
        response.set_content_provider(100000, "text/plain", [](size_t offset, size_t, httplib::DataSink& sink) {
            if (offset > 0)
                return false;
            sink.write("0123456789", 10);
            return true;
        });
    });
}

// What one request produced: the answer, empty until the callback has run, and the thread that the
// callback ran on.
struct Answer {
    std::optional<HttpResponse> response;
    std::thread::id thread;
};

// Fixture for the cases below. It owns the virtual clock whose loop has to be pumped before a
// client's callbacks can run.
class HttpClientServerTest : public ::testing::Test {
protected:
    // Turns the asynchronous send into a blocking call: it sends, pumps the main loop until the
    // callback has filled the answer, and returns a copy. It must be called on the main thread,
    // because the calling thread is the one the callback's thread is compared with.
    HttpResponse Run(HttpClient& client, HttpRequest request)
    {
        Answer answer;
        // The callback writes into a local by reference, so this method must not return while a
        // callback can still come; the pumping below waits for it.
        client.send(std::move(request), [&](const HttpResponse& response) {
            answer.response = response;
            answer.thread = std::this_thread::get_id();
        });
        EXPECT_TRUE(TestSupport::PumpUntil(clock_, [&] { return answer.response.has_value(); }));
        EXPECT_EQ(answer.thread, std::this_thread::get_id()) << "answers run on the main thread";
        // If no answer came in time, the expectation above has already failed, and a default
        // response lets the test go on without reading an empty optional.
        return answer.response.value_or(HttpResponse{});
    }

    Platform::VirtualClock clock_;
};

// Runs a table of requests against one plain and one TLS server, with a new client for each row. A
// row gives the settings and limits to use and the result expected, so a new kind of failure
// usually needs only a new row.
TEST_F(HttpClientServerTest, AnswersAndFailuresOfEachKind)
{
    LoopbackHttpServer plain(LoopbackHttpServer::Security::Plain);
    LoopbackHttpServer tls(LoopbackHttpServer::Security::Tls);
    AddRoutes(plain);
    AddRoutes(tls);
    // A redirect within https is followed; one to plain http (even to an allowed host) is not.
    tls.routes().Get("/moved", [&](const httplib::Request&, httplib::Response& response) {
        response.set_redirect(tls.url("/hello"));
    });
    tls.routes().Get("/downgrade", [&](const httplib::Request&, httplib::Response& response) {
        response.set_redirect(plain.url("/hello"));
    });
    // Counts requests that reach the plain server at "/refused". The server is running, so a
    // client that connected before checking its allowed hosts would be counted. It is atomic
    // because the handler runs on a server thread.
    std::atomic<int> refusedArrived{0};
    plain.routes().Get("/refused", [&](const httplib::Request&, httplib::Response&) { ++refusedArrived; });
    ASSERT_TRUE(plain.start());
    ASSERT_TRUE(tls.start());

    struct Case {
        const char* name;
        std::string url;
        bool trustTestAuthority;
        bool plainHostAllowed;
        double timeoutSeconds;
        // Largest body the client may keep, in bytes; the rows use 1 << 20, which is 1 048 576.
        std::size_t cap;
        bool ok;
        // Only the start of the body is compared, since the length kept of an endless body is not
        // fixed beyond the cap. An empty prefix matches any body.
        std::string bodyPrefix;
        bool truncated;
        // Text that the error must contain. An empty string is found in any error, so such a row
        // makes no demand on the wording.
        std::string errorHas;
    };
    // The text "imeout" leaves out its first letter so that both "Timeout" and "timeout" match. In
    // the endless case sixteen chunks of 65 536 bytes fill the cap exactly, so the seventeenth
    // exceeds it and the body must come back marked as truncated.
    const Case cases[] = {
        {"plain to an allowed host", plain.url("/hello"), false, true, 10, 1 << 20, true, "hello", false, ""},
        {"tls with the test authority", tls.url("/hello"), true, true, 10, 1 << 20, true, "hello", false, ""},
        {"a redirect within https", tls.url("/moved"), true, true, 10, 1 << 20, true, "hello", false, ""},
        {"a redirect to http", tls.url("/downgrade"), true, true, 10, 1 << 20, false, "", false, "http"},
        {"tls without it", tls.url("/hello"), false, true, 10, 1 << 20, false, "", false, "certificate"},
        {"plain to a host not allowed", plain.url("/refused"), false, false, 10, 1 << 20, false, "", false,
         "not allowed"},
        {"a stalled answer times out", plain.url("/stall"), false, true, 1, 1 << 20, false, "", false, "imeout"},
        {"an endless body is cut", plain.url("/endless"), false, true, 10, 1 << 20, false, "xxxx", true, "larger"},
        {"the server closes mid-answer", plain.url("/cut"), false, true, 10, 1 << 20, false, "", false, ""},
        {"malformed address", "https://[::1", true, true, 10, 1 << 20, false, "", false, "not a valid URL"},
        {"another scheme", "gopher://127.0.0.1/", true, true, 10, 1 << 20, false, "", false, "not spoken"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto settings = LoopbackSettings(c.trustTestAuthority);
        // The loopback host is allowed by default, so the row that expects a refusal has to empty
        // the list.
        if (!c.plainHostAllowed)
            settings.httpPlainHosts.clear();
        // A client for each row keeps settings and open connections from carrying over into the
        // next one.
        HttpClient client(settings);
        HttpRequest request;
        request.url = c.url;
        request.timeoutSeconds = c.timeoutSeconds;
        request.bodyCap = c.cap;
        const auto started = std::chrono::steady_clock::now();
        const HttpResponse response = Run(client, request);
        EXPECT_EQ(response.ok, c.ok) << response.error;
        EXPECT_EQ(response.truncated, c.truncated);
        EXPECT_EQ(response.body.substr(0, c.bodyPrefix.size()), c.bodyPrefix);
        EXPECT_LE(response.body.size(), c.cap);
        EXPECT_NE(response.error.find(c.errorHas), std::string::npos) << response.error;
        // This matters for the row with no expected text: a connection closed mid-answer must
        // still give some explanation.
        if (!c.ok) {
            EXPECT_FALSE(response.error.empty());
        }
        EXPECT_EQ(refusedArrived, 0) << "refused before any request was made";
        // The stalled row has a timeout of 1 second, so the limit of 4 seconds leaves room for a
        // slow machine and still shows that the client gave up by itself.
        EXPECT_LT(std::chrono::steady_clock::now() - started, 4s) << "no failure waits for the server";
    }
}

// Header values must pass through byte for byte, even where they are not valid text.
TEST_F(HttpClientServerTest, OddHeadersAreKeptAsBytes)
{
    LoopbackHttpServer server;
    AddRoutes(server);
    ASSERT_TRUE(server.start());
    HttpClient client(LoopbackSettings(false));
    HttpRequest request;
    request.url = server.url("/hello");
    const HttpResponse response = Run(client, request);
    ASSERT_TRUE(response.ok) << response.error;
    EXPECT_EQ(response.status, 200);
    bool found = false;
    // The earlier result is kept with "or", so headers that follow the match cannot undo it.
    for (const auto& [name, value] : response.headers)
        found = found || (name == "X-Odd" && value == "\xff\xfe not utf-8");
    EXPECT_TRUE(found);
}

// Uploads a text part and a file of 5 MiB, then checks the content at the server and the progress
// reports at the client.
TEST_F(HttpClientServerTest, MultipartUploadArrivesWholeWithRisingProgress)
{
    TestSupport::TempFolder folder;
    const auto file = folder / "take.wav";
    std::string bytes(5 * 1024 * 1024, '\0');
    // A varying pattern makes lost, repeated or reordered pieces visible, which a constant fill
    // would hide. For i = 1 the product shifted right by 13 is 324 027, whose low byte is 187.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>((i * 2654435761u) >> 13);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the client opens the file.
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

    LoopbackHttpServer server;
    // Written by the handler on a server thread. The test reads them only after the answer has
    // arrived, when the handler is done with them.
    std::string received, fileName, title, cacheControl;
    server.routes().Post("/upload", [&](const httplib::Request& request, httplib::Response& response) {
        const auto part = request.get_file_value("take");
        received = part.content;
        fileName = part.filename;
        title = request.get_file_value("title").content;
        cacheControl = request.get_header_value("Cache-Control");
        response.set_content("stored", "text/plain");
    });
    ASSERT_TRUE(server.start());

    HttpClient client(LoopbackSettings(false));
    HttpRequest request;
    request.method = HttpRequest::Method::PostMultipart;
    request.url = server.url("/upload");
    // The first part carries its value inline and the second is read from disk. The name sent,
    // "song.wav", differs on purpose from the file's own name, "take.wav", to show which of the
    // two the server sees.
    request.parts = {{"title", "My take", {}, {}, {}}, {"take", {}, file, "song.wav", "audio/wav"}};
    std::vector<std::pair<std::uint64_t, std::uint64_t>> progress;
    std::optional<HttpResponse> answer;
    client.send(
        request, [&](const HttpResponse& response) { answer = response; },
        [&](std::uint64_t sent, std::uint64_t total) { progress.emplace_back(sent, total); });
    ASSERT_TRUE(TestSupport::PumpUntil(clock_, [&] { return answer.has_value(); }));

    ASSERT_TRUE(answer->ok) << answer->error;
    EXPECT_EQ(answer->body, "stored");
    // Compared inside EXPECT_TRUE so that a mismatch prints two sizes rather than megabytes of
    // binary data.
    EXPECT_TRUE(received == bytes) << "received " << received.size() << " bytes of " << bytes.size();
    EXPECT_EQ(fileName, "song.wav");
    EXPECT_EQ(title, "My take");
    // The request sets no headers, so this value comes from the client itself.
    EXPECT_EQ(cacheControl, "no-cache");
    // Must stop the test when it fails, because back() on an empty vector is undefined.
    ASSERT_FALSE(progress.empty());
    // Strictly greater: a report that repeats the previous count fails as well.
    for (size_t i = 1; i < progress.size(); ++i)
        EXPECT_GT(progress[i].first, progress[i - 1].first);
    EXPECT_EQ(progress.back().first, progress.back().second);
    // The total covers the whole request body, so the part headers, the boundaries and the title
    // make it larger than the file.
    EXPECT_GT(progress.back().second, bytes.size());
}

// Cancels from inside a progress callback and checks both ends: the client makes no further
// callback, and the server sees the body break off.
TEST_F(HttpClientServerTest, CancelMidUploadStopsCallbacksAndClosesTheConnection)
{
    TestSupport::TempFolder folder;
    const auto file = folder / "big.bin";
    std::ofstream(file, std::ios::binary) << std::string(48 * 1024 * 1024, 'a');

    LoopbackHttpServer server;
    std::atomic<bool> closedEarly{false}, handled{false};
    server.routes().Post(
        "/slow", [&](const httplib::Request&, httplib::Response& response, const httplib::ContentReader& reader) {
            // The reader returns false when the body stops before its end. The 200 microsecond
            // sleep for each piece slows the reading of 48 MiB, so the upload is still under way
            // when the cancel comes.
            const bool whole = reader([](const httplib::MultipartFormData&) { return true; },
                                      [](const char*, size_t) {
                                          std::this_thread::sleep_for(200us);
                                          return true;
                                      });
            // Stored before the handled flag, so a main thread that sees the flag set also reads
            // the final value here.
            closedEarly = !whole;
            handled = true;
            response.set_content("done", "text/plain");
        });
    ASSERT_TRUE(server.start());

    HttpClient client(LoopbackSettings(false));
    HttpRequest request;
    request.method = HttpRequest::Method::PostMultipart;
    request.url = server.url("/slow");
    request.parts = {{"take", {}, file, {}, {}}};
    // Counts only calls that must not happen: an answer, or progress reported after the cancel.
    int callbacks = 0;
    Platform::TransferId id = 0;
    bool cancelled = false;
    // The progress callback reads id, so it relies on send having returned first. That holds
    // because callbacks wait for the main loop, which is pumped further down.
    id = client.send(
        request, [&](const HttpResponse&) { ++callbacks; },
        [&](std::uint64_t, std::uint64_t) {
            if (cancelled)
                ++callbacks;
            else
                client.cancel(id);
            cancelled = true;
        });
    ASSERT_TRUE(TestSupport::PumpUntil(clock_, [&] { return cancelled; }));
    // Gives a stray callback time to show up before the count is checked.
    TestSupport::PumpFor(clock_, 300ms);
    EXPECT_EQ(callbacks, 0);
    // Waits for the handler to finish, which also keeps the flags it captured alive for as long as
    // it uses them.
    ASSERT_TRUE(TestSupport::PumpUntil(
        clock_, [&] { return handled.load(); }, 15s));
    EXPECT_TRUE(closedEarly) << "the server read the whole upload";
}

// The values contain an ampersand, an equals sign and spaces, which have a meaning in a form body.
// Sent without encoding, "Crunch & Lead" would be split at the ampersand.
TEST_F(HttpClientServerTest, FieldsArriveFormEncoded)
{
    LoopbackHttpServer server;
    std::string name, note;
    server.routes().Post("/form", [&](const httplib::Request& request, httplib::Response& response) {
        name = request.get_param_value("name");
        note = request.get_param_value("note");
        // A status other than 200 shows that ok covers other successful answers too.
        response.status = 201;
    });
    ASSERT_TRUE(server.start());
    HttpClient client(LoopbackSettings(false));
    HttpRequest request;
    request.method = HttpRequest::Method::PostFields;
    request.url = server.url("/form");
    request.fields = {{"name", "Crunch & Lead"}, {"note", "a=b c"}};
    const HttpResponse response = Run(client, request);
    EXPECT_TRUE(response.ok) << response.error;
    EXPECT_EQ(response.status, 201);
    EXPECT_EQ(name, "Crunch & Lead");
    EXPECT_EQ(note, "a=b c");
}

// A proper header arrives unchanged, while names or values that could break the header block are
// refused before anything is sent.
TEST_F(HttpClientServerTest, HeadersGoAsGivenAndInjectedLinesAreRefused)
{
    LoopbackHttpServer server;
    std::atomic<int> arrived{0};
    std::string token;
    server.routes().Get("/api", [&](const httplib::Request& request, httplib::Response&) {
        ++arrived;
        token = request.get_header_value("X-Token");
    });
    ASSERT_TRUE(server.start());
    HttpClient client(LoopbackSettings(false));
    HttpRequest request;
    request.url = server.url("/api");
    request.headers = {{"X-Token", "abc"}};
    EXPECT_TRUE(Run(client, request).ok);
    EXPECT_EQ(token, "abc");

    // In turn: a line break in the value that would start a second header, a line break in the
    // name, an empty name, and a colon inside the name, where the server would split it.
    for (const auto& header : std::vector<std::pair<std::string, std::string>>{
             {"X-Token", "abc\r\nX-Admin: 1"}, {"X-Bad\nName", "v"}, {"", "v"}, {"A:B", "v"}}) {
        request.headers = {header};
        const HttpResponse response = Run(client, request);
        EXPECT_FALSE(response.ok);
        EXPECT_NE(response.error.find("malformed"), std::string::npos) << response.error;
    }
    // Only the first, well-formed request reached the server; the four refused ones did not.
    EXPECT_EQ(arrived, 1);
}

// Destroys a client while its request is waiting on the stalled route. The callback must never
// run, since what it captured may be gone along with the client's owner.
TEST_F(HttpClientServerTest, DestroyingTheClientCancelsWithoutACallback)
{
    LoopbackHttpServer server;
    AddRoutes(server);
    ASSERT_TRUE(server.start());
    int callbacks = 0;
    {
        HttpClient client(LoopbackSettings(false));
        HttpRequest request;
        request.url = server.url("/stall");
        client.send(request, [&](const HttpResponse&) { ++callbacks; });
        // Lets the request get under way, so that the destructor meets a live transfer.
        TestSupport::PumpFor(clock_, 100ms);
    }
    // Pumps again after the client is gone, so an answer left in the main loop's queue would be
    // counted.
    TestSupport::PumpFor(clock_, 200ms);
    EXPECT_EQ(callbacks, 0);
}

} // namespace
