// The Wi-Fi upload server on 127.0.0.1 with real HTTP requests (cpp-httplib's client, curl,
// raw sockets for what a client library would not send): the access code, the page and its
// assets, the announcement, uploads with their notices, and every refusal.

#include "libWebServerCode/Sources/WebImport.h"

#include "libWebServerCode/Sources/IndexPage.h"
#include "Support/Net/FakeNetworkInterfaces.h"
#include "Support/Net/PumpMainLoop.h"
#include "Support/Net/RecordingServicePublisher.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <arpa/inet.h>
#include <cmath>
#include <fstream>
#include <netinet/in.h>
#include <set>
#include <csignal>
#include <sys/resource.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// A file that cannot be opened reads as an empty string, so compare the result with content that
// is not empty.
std::string Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The content depends on the index alone: the same size always gives the same bytes, and a shorter
// result is a prefix of a longer one. Byte 0 is 0, and byte 1 is 2654435761 >> 13 = 324027, cut to
// its low eight bits, 187. A lost, repeated or shifted piece of an upload therefore shows in a
// comparison.
std::string Bytes(std::size_t size)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 2654435761u) >> 13);
    return bytes;
}

// Sends `request` as is, then reads the answer until the server closes or a second passes.
// With `cut`, closes right after sending, as a browser whose network dropped.
std::string RawRequest(int port, const std::string& request, bool cut = false)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string answer;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        // send() may take only part of the data, so the loop goes on from `sent`. MSG_NOSIGNAL
        // turns a connection the server has already closed into an error return; without it
        // SIGPIPE would end the test process.
        for (std::size_t sent = 0; sent < request.size();) {
            const ssize_t n = ::send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                break;
            sent += static_cast<std::size_t>(n);
        }
        // Without this limit recv() would wait for as long as the server keeps an idle connection
        // open. When it runs out, recv() returns -1 and the loop ends with what has arrived.
        timeval timeout{1, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        char buffer[4096];
        for (ssize_t n; !cut && (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;)
            answer.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return answer;
}

// Keeps what the server reports in the order of arrival. Nothing here is locked, so the callbacks
// must come on the thread that pumps the main loop and reads the vectors.
struct RecordingDelegate final : WebImportDelegate {
    void visibleWebAddress(const std::string& url) override { address = url; }
    void transferredSuccessful(const std::string& storedPath, const std::string& uploadedName) override
    {
        // One event and one pair are added per call, so waiting for `stored` to grow is the same
        // as waiting for the "successful" event.
        events.push_back("successful");
        stored.push_back({storedPath, uploadedName});
    }
    void transferStarts() override { events.push_back("started"); }
    void transferEnds() override { events.push_back("ended"); }
    // Kept out of `events`, since the number of percents depends on how a body arrives and would
    // spoil exact comparisons of the event order.
    void transferProgress(float percent) override { percents.push_back(percent); }

    std::string address;
    std::vector<std::string> events;
    std::vector<float> percents;
    std::vector<std::pair<std::string, std::string>> stored;
};

// Holds a server on a free port, its folders and fakes for what surrounds it. A test changes the
// setup from Options() if it needs to, calls Start(), sends requests, and then pumps the main loop
// before it looks at `delegate_`.
class WebImportServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(resources_);
        // The two heads differ so that a page tells which one was chosen. Both are six characters
        // long, which is why tests compare substr(0, 6).
        std::ofstream(resources_ / "indexHead.html") << "<head>";
        std::ofstream(resources_ / "fr_indexHead.html") << "<tete>";
        std::ofstream(resources_ / "indexBottom.html") << "<bottom>";
    }
    WebImportSetup Options()
    {
        WebImportSetup setup;
        setup.webRoot = folder_ / "webroot";
        setup.resources = resources_;
        setup.interfaces = wifi_.interfaces();
        // The system picks a free port, so tests can run side by side; the real number comes from
        // server_->port().
        setup.port = 0;
        // Reads the member at each call instead of a copy, so a test can change the free space
        // while the server runs.
        setup.freeSpace = [this] { return freeSpace_.load(); };
        setup.publisher = &publisher_;
        return setup;
    }
    // The delegate is set before start() so that it hears the address. The access code is read
    // after start(), which draws it. A failed ASSERT here leaves only this helper, not the test
    // that called it.
    void Start(WebImportSetup setup)
    {
        server_ = std::make_unique<WebImport>(notices_, std::move(setup));
        server_->setDelegate(&delegate_);
        ASSERT_TRUE(server_->start());
        root_ = "/" + server_->accessCode() + "/";
    }
    void Start() { Start(Options()); }
    // Takes the port at the time of the call, so it must be made after Start().
    httplib::Client Client() const
    {
        httplib::Client client("127.0.0.1", server_->port());
        client.set_read_timeout(20, 0);
        return client;
    }
    // Sends one form part called "song", the part the server stores, with `name` as its file name.
    // The call returns once the answer is in, which may be before the notices reach the delegate.
    httplib::Result Upload(const std::string& name, const std::string& bytes)
    {
        return Client().Post(root_, httplib::MultipartFormDataItems{{"song", bytes, name, "audio/mpeg"}});
    }
    // Counts every "ended" since the test began, so a second wait must ask for the total: after
    // two uploads, Ended(2).
    bool Ended(std::size_t uploads = 1)
    {
        return TestSupport::PumpUntil(clock_, [&] {
            return std::count(delegate_.events.begin(), delegate_.events.end(), "ended") >=
                   static_cast<std::ptrdiff_t>(uploads);
        });
    }
    // A directory is listed in no particular order, hence the sort. The iterator throws if
    // webroot/songs does not exist.
    std::vector<std::string> Songs() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_ / "webroot/songs"))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    Platform::VirtualClock clock_;
    TestSupport::TempFolder folder_;
    // Built from `folder_`, which must stay declared above it.
    fs::path resources_ = folder_ / "resources";
    // The Wi-Fi interface carries the loopback address, so the server takes it for a network while
    // the test's clients can still reach it.
    TestSupport::FakeNetworkInterfaces wifi_{{{{"wlan0", true, false, "127.0.0.1"}, true}}};
    TestSupport::RecordingServicePublisher publisher_;
    // 2^40 bytes, far more than any upload here, so space matters only in a test that lowers it.
    std::atomic<std::uint64_t> freeSpace_ = std::uint64_t(1) << 40; // read by the server's threads
    Platform::NotificationCenter notices_;
    RecordingDelegate delegate_;
    // Declared after the notification center, the delegate, the publisher and the free space it
    // uses, so it is destroyed before them.
    std::unique_ptr<WebImport> server_;
    // The path of the page, "/<code>/". Only Start() sets it; a direct server_->start() draws a
    // new code and leaves this one old.
    std::string root_;
};

} // namespace

TEST_F(WebImportServerTest, OnlyTheCodesPageAndAssetsAreServed)
{
    Start();
    // Written after Start() because an ofstream creates no folders and the fixture itself does not
    // make webroot/songs.
    std::ofstream(folder_ / "webroot/header.gif", std::ios::binary) << Bytes(1000);
    std::ofstream(folder_ / "webroot/songs/x.mp3") << "private";
    std::ofstream(folder_ / "webroot/other.txt") << "private";
    const std::string code = server_->accessCode();
    EXPECT_EQ(delegate_.address, "http://127.0.0.1:" + std::to_string(server_->port()) + "/" + code);

    // The files behind the refused paths exist, apart from loader.gif, so a 404 comes from the
    // rule and not from an absent file. "headerXgif" would match if the dot in the name were taken
    // as a pattern, and the reversed code has the right length and characters in the wrong order.
    const struct {
        std::string path;
        int status;
        std::string body;
    } cases[] = {
        {root_, 200, "<head>" + IndexPage::UploadFormHtml(root_) + "<bottom>"},
        {root_ + "header.gif", 200, Bytes(1000)},
        {root_ + "loader.gif", 404, ""}, // an asset the web root lacks
        {root_ + "headerXgif", 404, ""},
        {root_ + "songs/x.mp3", 404, ""},
        {root_ + "other.txt", 404, ""},
        {root_ + "../webroot/other.txt", 404, ""},
        {"/", 404, ""},
        {"/songs/x.mp3", 404, ""},
        {"/header.gif", 404, ""},
        {"/" + std::string(code.rbegin(), code.rend()) + "/", 404, ""},
        {"/" + code + "x/", 404, ""},
    };
    auto client = Client();
    for (const auto& c : cases) {
        const auto result = client.Get(c.path);
        ASSERT_TRUE(result) << c.path;
        EXPECT_EQ(result->status, c.status) << c.path;
        EXPECT_EQ(result->body, c.body) << c.path;
    }

    // The client does not follow redirects unless told to, so the 302 itself is seen.
    const auto redirect = client.Get("/" + code);
    ASSERT_TRUE(redirect);
    EXPECT_EQ(redirect->status, 302);
    EXPECT_EQ(redirect->get_header_value("Location"), root_);

    // Both ends of a byte range count, so 10-19 is ten bytes, the same as substr(10, 10).
    const auto range = client.Get(root_ + "header.gif", {{"Range", "bytes=10-19"}});
    ASSERT_TRUE(range);
    EXPECT_EQ(range->status, 206);
    EXPECT_EQ(range->get_header_value("Content-Range"), "bytes 10-19/1000");
    EXPECT_EQ(range->body, Bytes(1000).substr(10, 10));
}

TEST_F(WebImportServerTest, TheUsersLanguageChoosesTheHead)
{
    auto setup = Options();
    setup.language = "fr";
    Start(std::move(setup));
    const auto result = Client().Get(root_);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->body.substr(0, 6), "<tete>");
}

TEST_F(WebImportServerTest, EachStartDrawsANewCodeAndAnnouncesThePort)
{
    Start();
    const std::string first = server_->accessCode();
    // Kept now, because the first announcement is compared with it after the server has stopped
    // and started again.
    const int port = server_->port();
    server_->stop();
    EXPECT_FALSE(Client().Get(root_)) << "stopped means closed";
    ASSERT_TRUE(server_->start());
    EXPECT_NE(server_->accessCode(), first);
    // The server runs again, so this request is answered, unlike the one above that found no
    // listener and gave an empty result.
    const auto old = Client().Get("/" + first + "/");
    ASSERT_TRUE(old);
    EXPECT_EQ(old->status, 404) << "the last start's code opens nothing";
    server_->stop();

    using Call = TestSupport::RecordingServicePublisher::Call;
    // Two starts and two stops give publish, withdraw, publish, withdraw.
    ASSERT_EQ(publisher_.calls.size(), 4u);
    EXPECT_EQ(publisher_.calls[0], (Call{"publish", "_http._tcp", port, "Tonewell"}));
    EXPECT_EQ(publisher_.calls[1].what, "withdraw");
    EXPECT_EQ(publisher_.calls[3].what, "withdraw");
}

TEST_F(WebImportServerTest, WithoutAWifiAddressNothingStarts)
{
    TestSupport::FakeNetworkInterfaces loopbackOnly{{{{"lo", true, true, "127.0.0.1"}, false}}};
    auto setup = Options();
    setup.interfaces = loopbackOnly.interfaces();
    // Declared after `loopbackOnly`, so the server goes first when the test ends.
    WebImport server(notices_, std::move(setup));
    server.setDelegate(&delegate_);
    EXPECT_FALSE(server.start());
    EXPECT_EQ(delegate_.address, "");
    EXPECT_TRUE(publisher_.calls.empty());
}

TEST_F(WebImportServerTest, ACurlUploadArrivesWholeUnderItsLastNameWithRisingPercents)
{
    Start();
    // 5 MiB, large enough to arrive in many pieces and so to produce progress notices.
    const std::string song = Bytes(5 << 20);
    std::ofstream(folder_ / "upload.bin", std::ios::binary) << song;
    // The single quotes keep the shell from taking the backslash. The status goes to a file
    // through -w because std::system() gives only curl's exit code, which is 0 for a 404 as well.
    const std::string command = "curl -s -o /dev/null -w '%{http_code}' -F 'song=@" +
                                (folder_ / "upload.bin").string() +
                                ";filename=dir/sub\\Song.mp3' http://127.0.0.1:" + std::to_string(server_->port()) +
                                root_ + " > " + (folder_ / "status").string();
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(Read(folder_ / "status"), "200");
    // "successful" comes after "ended", so waiting for the end alone could look too early.
    ASSERT_TRUE(TestSupport::PumpUntil(clock_, [&] { return delegate_.events.size() >= 3; }));

    EXPECT_EQ(delegate_.events, (std::vector<std::string>{"started", "ended", "successful"}));
    ASSERT_EQ(delegate_.stored.size(), 1u);
    EXPECT_EQ(delegate_.stored[0].first, (folder_ / "webroot/songs/Song.mp3").string());
    EXPECT_EQ(delegate_.stored[0].second, "Song.mp3");
    // Compared inside EXPECT_TRUE so that a failure does not print 5 MiB of bytes.
    EXPECT_TRUE(Read(folder_ / "webroot/songs/Song.mp3") == song) << "byte-identical";
    EXPECT_EQ(Songs(), std::vector<std::string>{"Song.mp3"});

    // Whole, strictly rising percents below 100 allow at most the hundred values from 0 to 99.
    // Asking for 50 leaves room for pieces that jump over some of them.
    ASSERT_GE(delegate_.percents.size(), 50u);
    for (std::size_t i = 0; i < delegate_.percents.size(); ++i) {
        const float percent = delegate_.percents[i];
        EXPECT_EQ(percent, std::floor(percent));
        EXPECT_LT(percent, 100.0f);
        if (i > 0) {
            EXPECT_GT(percent, delegate_.percents[i - 1]);
        }
    }
}

TEST_F(WebImportServerTest, AOnePieceUploadPostsNoPercentAndTwoOfOneNameBothArrive)
{
    Start();
    const auto first = Upload("Song.mp3", "first song");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->status, 200);
    EXPECT_EQ(first->body, "<head>" + IndexPage::UploadFormHtml(root_) + "<bottom>");
    ASSERT_TRUE(Upload("Song.mp3", "second song"));
    ASSERT_TRUE(Ended(2));
    // The last "successful" may still be on its way when the second "ended" has arrived.
    ASSERT_TRUE(TestSupport::PumpUntil(clock_, [&] { return delegate_.stored.size() == 2; }));

    EXPECT_TRUE(delegate_.percents.empty());
    EXPECT_EQ(delegate_.events,
              (std::vector<std::string>{"started", "ended", "successful", "started", "ended", "successful"}));
    EXPECT_EQ(delegate_.stored[0].second, "Song.mp3");
    EXPECT_EQ(delegate_.stored[1].second, "Song.mp3");
    // Both notices carry the name as uploaded, while the stored paths must differ so that the
    // second song does not overwrite the first.
    EXPECT_NE(delegate_.stored[0].first, delegate_.stored[1].first);
    EXPECT_EQ(Read(delegate_.stored[0].first), "first song");
    EXPECT_EQ(Read(delegate_.stored[1].first), "second song");
}

TEST_F(WebImportServerTest, ConcurrentUploadsOfOneNameEachKeepTheirOwnFile)
{
    Start();
    // Each body is one byte longer than the one before, so a file's size tells which sender it
    // came from. Two uploads mixed into one file would give another size.
    std::vector<std::thread> senders;
    for (int i = 0; i < 4; ++i)
        senders.emplace_back([this, i] { Upload("Song.mp3", Bytes(300000 + static_cast<std::size_t>(i))); });
    // The main loop is not pumped while this thread waits here, so the uploads must be answered
    // without the notices having been delivered.
    for (auto& sender : senders)
        sender.join();
    ASSERT_TRUE(TestSupport::PumpUntil(clock_, [&] { return delegate_.stored.size() == 4; }));
    std::set<std::size_t> sizes;
    for (const auto& [path, name] : delegate_.stored)
        sizes.insert(Read(path).size());
    EXPECT_EQ(sizes, (std::set<std::size_t>{300000, 300001, 300002, 300003}));
    // Which sender gets which number is open, so only the set of names is checked. "Song 2.mp3"
    // sorts before "Song.mp3" because a space comes before a dot.
    EXPECT_EQ(Songs(), (std::vector<std::string>{"Song 2.mp3", "Song 3.mp3", "Song 4.mp3", "Song.mp3"}));
}

TEST_F(WebImportServerTest, ARefusedNameStoresAndPostsNothingButGetsThePage)
{
    Start();
    // In turn: an ending that is no song, the parent folder, a hidden file, a control character,
    // bytes that are not UTF-8, and 304 characters, beyond the 255 bytes common file systems allow
    // for a name.
    for (const std::string& name : std::vector<std::string>{"notes.txt", "..", ".hidden.mp3", "Song\x01.mp3",
                                                            "\xff\xfe.mp3", std::string(300, 'a') + ".mp3"}) {
        const auto result = Upload(name, "bytes");
        ASSERT_TRUE(result) << name;
        EXPECT_EQ(result->status, 200) << name;
        EXPECT_EQ(result->body.substr(0, 6), "<head>") << name;
    }
    // Other parts than "song" are skipped too.
    ASSERT_TRUE(Client().Post(root_, httplib::MultipartFormDataItems{{"file", "bytes", "Song.mp3", ""}}));
    // That nothing happens cannot be waited for, so late notices get 100 ms to show up. The folder
    // checks below also catch a partial file left behind.
    TestSupport::PumpFor(clock_, 100ms);
    EXPECT_TRUE(delegate_.events.empty());
    EXPECT_TRUE(Songs().empty());
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_ / "webroot"), {}), 1) << "only the songs folder";
}

TEST_F(WebImportServerTest, BodiesThatCannotFitAreRefusedBeforeTheyAreSent)
{
    auto setup = Options();
    setup.maxBody = 1 << 20;
    Start(std::move(setup));
    // What curl asks before a large body: the answer comes before a byte of it is sent.
    const auto announce = [&](std::size_t length) {
        return RawRequest(server_->port(), "POST " + root_ +
                                               " HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                               "Content-Type: multipart/form-data; boundary=XyZ\r\n"
                                               "Expect: 100-continue\r\nContent-Length: " +
                                               std::to_string(length) + "\r\n\r\n")
            .substr(0, 12);
    };
    // The limit itself is allowed: 1048577 bytes are refused and 1048576 are asked for.
    EXPECT_EQ(announce((1 << 20) + 1), "HTTP/1.1 413");
    EXPECT_EQ(announce(1 << 20), "HTTP/1.1 100");
    // With the reserve plus 1000 bytes free, 1000 may come in and 1001 may not.
    freeSpace_ = WebImportSetup::kSpareSpace + 1000;
    EXPECT_EQ(announce(1001), "HTTP/1.1 413");
    EXPECT_EQ(announce(1000), "HTTP/1.1 100");
    // Less than the reserve is free, so even 10 bytes are refused. Taking the reserve from this
    // unsigned number would wrap round to a huge allowance.
    freeSpace_ = 1000;
    EXPECT_EQ(announce(10), "HTTP/1.1 413");

    // A client that sends the body anyway gets no upload from it.
    const auto unasked = Upload("Song.mp3", Bytes(2000));
    // The server may close while the client is still sending, and then there is no answer to
    // check.
    if (unasked) {
        EXPECT_EQ(unasked->status, 413);
    }
    freeSpace_ = std::uint64_t(1) << 40;
    const auto fits = Upload("Song.mp3", Bytes(500));
    ASSERT_TRUE(fits);
    EXPECT_EQ(fits->status, 200);

    // "Connection: close" lets RawRequest() return when the server closes instead of after its
    // one-second limit.
    const std::string noLength = "POST " + root_ + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    const std::string answer = RawRequest(server_->port(), noLength);
    EXPECT_EQ(answer.substr(0, 12), "HTTP/1.1 400");
    EXPECT_NE(answer.find("Content-Length: 0\r\n"), std::string::npos) << answer;

    // Among all the requests above only the 500-byte upload may have left events and a file.
    ASSERT_TRUE(Ended());
    EXPECT_EQ(delegate_.events, (std::vector<std::string>{"started", "ended", "successful"}));
    EXPECT_EQ(Songs(), std::vector<std::string>{"Song.mp3"});
}

TEST_F(WebImportServerTest, ACutConnectionEndsTheUploadAndLeavesNoFile)
{
    Start();
    // The part is opened but never closed: no final boundary follows, and about 200 kB of the
    // announced 1000000 bytes are sent before the connection drops.
    const std::string head = "--XyZ\r\nContent-Disposition: form-data; name=\"song\"; filename=\"Song.mp3\"\r\n"
                             "Content-Type: audio/mpeg\r\n\r\n";
    const std::string request = "POST " + root_ +
                                " HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                "Content-Type: multipart/form-data; boundary=XyZ\r\n"
                                "Content-Length: 1000000\r\n\r\n" +
                                head + Bytes(200000);
    RawRequest(server_->port(), request, true);
    ASSERT_TRUE(Ended());
    // Gives a wrong "successful" time to arrive after "ended" before the checks below.
    TestSupport::PumpFor(clock_, 100ms);
    EXPECT_EQ(delegate_.events.front(), "started");
    EXPECT_EQ(delegate_.events.back(), "ended");
    EXPECT_TRUE(delegate_.stored.empty());
    EXPECT_TRUE(Songs().empty());
}

TEST_F(WebImportServerTest, AWriteErrorEndsTheUploadAndLeavesNoFile)
{
    Start();
    // A disk that fills up: this process may write no file beyond 64 KiB for a while.
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    // Going over the limit raises SIGXFSZ, which would end the process. When it is ignored, the
    // write fails with an error instead, which is what the server has to handle.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    // Only the soft limit is lowered, since an ordinary process may raise it again only up to the
    // hard one. It applies to the whole process, and so to the server's threads.
    small.rlim_cur = 64 << 10;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // 300000 bytes are more than the 65536 allowed, so writing fails part of the way. No ASSERT
    // stands before the limit is restored, as leaving early would keep it for later tests.
    const auto result = Upload("Song.mp3", Bytes(300000));
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    // Either a dropped connection or an answer other than 200 will do.
    EXPECT_FALSE(result && result->status == 200) << "no page for an upload that failed";

    ASSERT_TRUE(Ended());
    TestSupport::PumpFor(clock_, 100ms);
    EXPECT_EQ(delegate_.events.front(), "started");
    EXPECT_EQ(delegate_.events.back(), "ended");
    EXPECT_TRUE(delegate_.stored.empty());
    EXPECT_TRUE(Songs().empty());
    ASSERT_TRUE(Upload("Song.mp3", Bytes(300000)));
    ASSERT_TRUE(TestSupport::PumpUntil(clock_, [&] { return delegate_.stored.size() == 1; })) << "room again";
}

TEST_F(WebImportServerTest, MalformedRequestsAreAnsweredAndTheServerGoesOn)
{
    Start();
    const std::string multipart = "Content-Type: multipart/form-data; boundary=XyZ\r\n";
    // A body without its boundary, text after the closing boundary (9 + 11 = 20 bytes), a body
    // that is no form, a negative length, a path of 100000 characters, and blank lines alone.
    const std::string requests[] = {
        "POST " + root_ + " HTTP/1.1\r\nHost: h\r\n" + multipart + "Content-Length: 1\r\n\r\nx",
        "POST " + root_ + " HTTP/1.1\r\nHost: h\r\n" + multipart + "Content-Length: 20\r\n\r\n--XyZ--\r\n0123456789A",
        "POST " + root_ + " HTTP/1.1\r\nHost: h\r\nContent-Length: 5\r\n\r\nhello",
        "POST " + root_ + " HTTP/1.1\r\nHost: h\r\nContent-Length: -5\r\n\r\n",
        "GET /" + std::string(100000, 'a') + " HTTP/1.1\r\nHost: h\r\n\r\n",
        "\r\n\r\n",
    };
    // The answers are not compared; what counts is that no upload starts and the page is still
    // served afterwards.
    for (const auto& request : requests)
        RawRequest(server_->port(), request);
    TestSupport::PumpFor(clock_, 100ms);
    EXPECT_TRUE(delegate_.events.empty());
    EXPECT_TRUE(Songs().empty());
    const auto after = Client().Get(root_);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->status, 200);
}
