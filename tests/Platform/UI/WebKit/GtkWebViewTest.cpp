// WebKitGTK behind the web view, on the tests' private X server and the real clock: pages the
// tests write into a temporary folder, and loopback HTTP servers on 127.0.0.1.

#include "Platform/UI/Juce/Host/WindowHost.h"
#include "Platform/UI/Views/ViewController.h"
#include "Platform/UI/WebKit/GtkWebView.h"
#include "Platform/UI/WebKit/WebViewInstaller.h"
#include "Platform/UIWindow/PrivateDisplay.h"
#include "Support/MessageLoop.h"
#include "Support/Net/LoopbackHttpServer.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace Platform::UI;
using namespace std::chrono_literals;

namespace {

// What the delegate heard, one line per call; it refuses the addresses it is told to.
struct WebLog : WebViewDelegate {
    std::vector<std::string> calls;
    std::vector<std::string> refused;
    bool shouldStartLoadWithRequest(WebView&, const std::string& url) override
    {
        calls.push_back("should " + url);
        return std::find(refused.begin(), refused.end(), url) == refused.end();
    }
    void webViewDidStartLoad(WebView&) override { calls.push_back("start"); }
    void webViewDidFinishLoad(WebView&) override { calls.push_back("finish"); }
    void didFailLoadWithError(WebView&, const std::string& error) override { calls.push_back("fail " + error); }

    // Looks at the last call only, so an earlier result still counts as an end: the log has to be
    // cleared before waiting for a new one. A log that stops at a question has not ended.
    bool ended() const { return !calls.empty() && (calls.back() == "finish" || calls.back().rfind("fail ", 0) == 0); }
};

std::string fileUrl(const std::filesystem::path& path) { return "file://" + path.string(); }

// A port of 127.0.0.1 that was free a moment ago and that nothing listens on now.
int portNobodyListensOn()
{
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed port asks the system for a free one; getsockname then tells which it chose.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = -1;
    if (::bind(probe, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
        ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(probe);
    // Stays -1 when bind or getsockname fails, and the caller asserts a positive number.
    return port;
}

// Gives each test a fresh view, delegate log and page folder. load and evaluate turn the
// asynchronous calls into waiting ones: they send the request, run the loop until the delegate or
// the callback has recorded a result, and give up after ten seconds.
class GtkWebViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UI_WINDOW_TEST_NEEDS_DISPLAY();
        // Static, so one folder serves all tests of the fixture and lives until the program ends,
        // longer than the views they make.
        static TestSupport::TempFolder data;
        installWebViews({data.Path(), {}, nullptr, {}, false});
        // The cast tells the embedded view from any other kind. When it fails, the assertion is
        // fatal in SetUp and the test body does not run, so the bodies can use web unchecked.
        web = std::dynamic_pointer_cast<GtkWebView>(WebView::make());
        ASSERT_TRUE(web) << "WebKit did not start";
        web->setDelegate(log);
    }
    // The factory is shared by the whole program; clearing it keeps this setup from reaching tests
    // outside the fixture.
    void TearDown() override { WebView::installFactory(nullptr); }

    std::string page(const std::string& name, const std::string& body)
    {
        // The text lands inside an open head: a caller that wants a body closes the head and opens
        // the body itself. The stream is a temporary, closed at the end of the statement, so the
        // file is complete before its address is returned.
        std::ofstream(pages / name) << "<!DOCTYPE html><html><head><meta charset=utf-8>" << body << "</html>";
        return fileUrl(pages / name);
    }
    // Loads `url` and waits until it finishes or fails; the delegate's log from the load.
    std::vector<std::string> load(const std::string& url, double timeoutSeconds = WebView::kDefaultTimeoutSeconds)
    {
        // Without clearing, the end of the previous load would satisfy ended() at once.
        log->calls.clear();
        web->loadRequest(url, timeoutSeconds);
        // The ten seconds also cap loads with a longer timeout; on giving up, the log is returned
        // as it stands.
        loop.RunUntil([this] { return log->ended(); }, 10s);
        return log->calls;
    }
    ScriptResult evaluate(const std::string& script)
    {
        std::optional<ScriptResult> answer;
        web->evaluateScript(script, [&answer](const ScriptResult& r) { answer = r; });
        loop.RunUntil([&answer] { return answer.has_value(); }, 10s);
        return answer.value_or(ScriptResult::failure("no answer"));
    }

    // Members are destroyed in reverse order, so the loop and the page folder outlive the web
    // view.
    TestSupport::MessageLoop loop;
    TestSupport::TempFolder pages;
    std::shared_ptr<WebLog> log = std::make_shared<WebLog>();
    std::shared_ptr<GtkWebView> web;
};

} // namespace

TEST_F(GtkWebViewTest, ALocalPageLoadsAndAnswersScriptsInTheOrderAskedWithValuesAndErrors)
{
    const auto url = page("local.html", "<title>Local page</title><script>var footer_data = {footer: ['a', 'b']};"
                                        "</script></head><body>two entries</body>");
    EXPECT_EQ(load(url), (std::vector<std::string>{"should " + url, "start", "finish"}));

    std::vector<std::string> answers;
    const auto keep = [&answers](const ScriptResult& r) { answers.push_back(r.error ? "error " + *r.error : r.value); };
    web->evaluateScript("footer_data.footer.length + '|' + document.title", keep);
    web->evaluateScript("[1, 2] + ''", keep);
    web->evaluateScript("undefined", keep);
    web->evaluateScript("throw new Error('no footer here')", keep);
    EXPECT_TRUE(answers.empty()) << "answered inside the call";
    loop.RunUntil([&answers] { return answers.size() == 4; }, 10s);
    ASSERT_EQ(answers.size(), 4u);
    EXPECT_EQ(answers[0], "2|Local page");
    EXPECT_EQ(answers[1], "1,2");
    EXPECT_EQ(answers[2], "undefined");
    // Only part of the message is compared, because the engine may put its own words around it;
    // the next check shows that it came as an error and not as a value.
    EXPECT_NE(answers[3].find("no footer here"), std::string::npos) << answers[3];
    EXPECT_EQ(answers[3].rfind("error ", 0), 0u) << answers[3];
}

TEST_F(GtkWebViewTest, RemotePagesFinishOrFailAsTheServerAnswers)
{
    TestSupport::LoopbackHttpServer plain, tls(TestSupport::LoopbackHttpServer::Security::Tls);
    for (auto* server : {&plain, &tls}) {
        server->routes().Get("/page", [](const httplib::Request&, httplib::Response& r) {
            r.set_content("<title>Remote page</title>", "text/html");
        });
        server->routes().Get("/missing", [](const httplib::Request&, httplib::Response& r) {
            r.status = 404;
            r.set_content("<title>Not here</title>", "text/html");
        });
        server->routes().Get("/moved", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("/page"); });
        // The server pointer is captured by value, since the loop variable is gone when a request
        // comes; the content is set only after the stall.
        server->routes().Get("/silent", [server](const httplib::Request&, httplib::Response& r) {
            server->stall(5);
            r.set_content("late", "text/plain");
        });
        ASSERT_TRUE(server->start());
    }
    const int closedPort = portNobodyListensOn();
    ASSERT_GT(closedPort, 0);
    struct Case {
        std::string url;
        double timeout;
        std::string title;   // of the page that finishes
        std::string failure; // the error, when the load fails (empty: whatever WebKit says)
    };
    const Case cases[] = {
        {plain.url("/page"), 10, "Remote page", ""},
        {plain.url("/missing"), 10, "Not here", ""},
        {tls.url("/page"), 10, "", GtkWebView::kBadCertificateError},
        {"http://127.0.0.1:" + std::to_string(closedPort) + "/page", 10, "", ""},
        {plain.url("/silent"), 1, "", WebView::kTimedOutError},
    };
    // The 404 page finishes like an ordinary one, since the server did send a page; the same /page
    // fails over TLS because of the certificate.
    for (const auto& c : cases) {
        const auto began = std::chrono::steady_clock::now();
        const auto calls = load(c.url, c.timeout);
        const auto took = std::chrono::steady_clock::now() - began;
        ASSERT_FALSE(calls.empty()) << c.url;
        if (!c.title.empty()) {
            EXPECT_EQ(calls.back(), "finish") << c.url;
            EXPECT_EQ(evaluate("document.title").value, c.title) << c.url;
        } else {
            EXPECT_EQ(calls.back().rfind(c.failure.empty() ? "fail " : "fail " + c.failure, 0), 0u)
                << c.url << ": " << calls.back();
        }
        // For the silent server this allows 2 seconds, so its load must end by its own timeout of
        // 1 and not by waiting for the answer.
        EXPECT_LT(took, std::chrono::duration<double>(c.timeout + 1)) << c.url;
    }
    // A redirect is a navigation of its own: asked, and refused, it loads nothing.
    log->refused = {plain.url("/page")};
    log->calls.clear();
    web->loadRequest(plain.url("/moved"));
    const auto& redirected = log->calls;
    loop.RunUntil([&] { return redirected.size() >= 3; }, 15s);
    // Nothing signals that a load did not happen, so this leaves half a second for a wrong finish
    // to arrive.
    loop.RunFor(500ms);
    EXPECT_NE(std::find(redirected.begin(), redirected.end(), "should " + plain.url("/page")), redirected.end());
    EXPECT_EQ(std::count(redirected.begin(), redirected.end(), "finish"), 0);
}

TEST_F(GtkWebViewTest, EveryNavigationAsksWithItsFullAddressAndARefusalLoadsNothing)
{
    // Written first because its address goes into the links of the start page. The query and the
    // fragment there tell the clicks apart and must reach the delegate intact.
    const auto target = page("target.html", "<title>Target</title>");
    const auto start = page("start.html", "<title>Start</title></head><body><a id=link href='" + target +
                                              "?from=link#top'>next</a><a id=blank target=_blank href='" + target +
                                              "?from=blank'>new</a></body>");
    struct Case {
        std::string script, asked;
    };
    const Case cases[] = {
        {"document.getElementById('link').click()", target + "?from=link#top"},
        {"location.href = 'appevent://closebrowser'", "appevent://closebrowser"},
        {"document.getElementById('blank').click()", target + "?from=blank"},
    };
    for (const auto& c : cases) {
        for (const bool allow : {false, true}) {
            // Loaded afresh for each pass, since an allowed navigation can leave the start page
            // behind. A refusal left from the pass before names another address, so it does not
            // stop this load.
            ASSERT_EQ(load(start).back(), "finish");
            // Drops the calls of that load, so the first one seen is the question about the
            // script's navigation.
            log->calls.clear();
            log->refused = allow ? std::vector<std::string>{} : std::vector<std::string>{c.asked};
            // Its answer never comes when the navigation replaces the page.
            web->evaluateScript(c.script, {});
            ASSERT_TRUE(loop.RunUntil([this] { return !log->calls.empty(); }, 15s)) << c.script << ": never asked";
            EXPECT_EQ(log->calls.front(), "should " + c.asked) << c.script;
            if (!allow) {
                loop.RunFor(500ms);
                EXPECT_EQ(log->calls.size(), 1u) << c.script << " loaded after a refusal";
                EXPECT_EQ(evaluate("document.title").value, "Start") << c.script;
            } else if (c.asked.rfind("appevent:", 0) != 0) {
                loop.RunUntil([this] { return log->ended(); }, 10s);
                EXPECT_EQ(log->calls.back(), "finish") << c.script;
                // The blank link asks for a new window, so the title proves that its page opened
                // in this same view.
                EXPECT_EQ(evaluate("document.title").value, "Target") << c.script << ": opened elsewhere";
            }
        }
    }
}

TEST_F(GtkWebViewTest, TheWebProcessEndingFailsThePageAndTheNextLoadStartsAnother)
{
    const auto url = page("shown.html", "<title>Shown</title>");
    ASSERT_EQ(load(url).back(), "finish");
    log->calls.clear();
    // The page's process is a child of ours; ending it is what a crash does.
    int ended = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        // Holds the process id, the name in brackets, the state and the parent's id, in that
        // order. Entries of /proc that are no processes, or have just ended, fail to read and are
        // skipped.
        std::ifstream stat(entry.path() / "stat");
        std::string pid, name, state;
        int parent = 0;
        // Only children of this program count, so web processes of other programs are left alone.
        // The kernel cuts names to 15 characters, hence the search for just a part of the name.
        if (stat >> pid >> name >> state >> parent && parent == ::getpid() &&
            name.find("WebKitWebProc") != std::string::npos)
            ended += ::kill(std::stoi(pid), SIGKILL) == 0;
    }
    ASSERT_GT(ended, 0) << "no web process found";
    loop.RunUntil([this] { return log->ended(); }, 10s);
    EXPECT_EQ(log->calls, (std::vector<std::string>{std::string("fail ") + GtkWebView::kProcessEndedError}));
    EXPECT_EQ(load(url).back(), "finish");
    EXPECT_EQ(evaluate("document.title").value, "Shown");
}

TEST_F(GtkWebViewTest, BadInputFailsOrIsCappedWithoutHoldingTheRunLoop)
{
    // The delegate is not even asked: text that is no address fails before any navigation.
    EXPECT_EQ(load("not a url"), (std::vector<std::string>{std::string("fail ") + GtkWebView::kNotAnAddressError}));
    ASSERT_EQ(load(page("blank.html", "<title>Blank</title>")).back(), "finish");
    // About 10.5 million characters give an error in place of a shortened value; the short script
    // after it shows that the view still answers.
    EXPECT_EQ(evaluate("'x'.repeat(10 * 1024 * 1024)").error,
              std::optional<std::string>(GtkWebView::kValueTooLongError));
    EXPECT_EQ(evaluate("'x'.repeat(1000)").value.size(), 1000u);
}

namespace {

bool isPageGreen(const Pixel& p) { return p.g > 200 && p.r < 60 && p.b < 60; }

} // namespace

TEST_F(GtkWebViewTest, ThePageFillsTheViewsFrameInTheHostWindowFollowsItAndGoesWhenHidden)
{
    auto window = Window::make(DeviceProfile::fromDevice(*Platform::DeviceInfo::Named("phone")));
    window->setRootViewController(std::make_shared<ViewController>());
    auto root = window->rootViewController()->view();
    root->setBackgroundColor(Color::rgba(0.2f, 0.2f, 0.8f));
    auto parent = View::make(Rect(0, 0, 300, 400));
    root->addSubview(parent);
    web->setFrame(Rect(40, 60, 100, 80));
    parent->addSubview(web);
    WindowHost host(window, 2.0f, "web view");
    ASSERT_EQ(load(page("green.html", "<style>html,body{margin:0;background:#00ff00}</style>")).back(), "finish");

    // Inside and just outside the frame's pixels (80, 120)-(280, 280).
    const auto pageShownAt = [&](int x, int y) {
        const Image shot = host.capture();
        return !shot.isNull() && isPageGreen(shot.pixelAt(x, y));
    };
    EXPECT_TRUE(loop.RunUntil([&] { return pageShownAt(180, 200); }, 15s)) << "the page never showed";
    // Four pixels inside two opposite corners; the three checks after these lie four pixels
    // outside the left, top and right edges.
    EXPECT_TRUE(pageShownAt(84, 124));
    EXPECT_TRUE(pageShownAt(276, 276));
    EXPECT_FALSE(pageShownAt(76, 200));
    EXPECT_FALSE(pageShownAt(180, 116));
    EXPECT_FALSE(pageShownAt(284, 200));

    // The parent moves 50 points down, as a scroll would: the page 100 pixels.
    parent->setFrame(Rect(0, 50, 300, 400));
    EXPECT_TRUE(loop.RunUntil([&] { return pageShownAt(180, 370) && !pageShownAt(180, 200); }, 15s));

    // A label's worth of view laid over part of the page shows, and the page steps aside.
    auto over = View::make(Rect(60, 130, 20, 20));
    over->setBackgroundColor(Color::rgba(1, 0, 0));
    parent->addSubview(over);
    EXPECT_TRUE(loop.RunUntil(
        [&] {
            const Image shot = host.capture();
            // (180, 370) is beside the red square, which spans 120 to 160 across, and not under
            // it. Green missing there means that the page as a whole has gone, not just its
            // covered part.
            return !shot.isNull() && shot.pixelAt(140, 370).r > 200 && !isPageGreen(shot.pixelAt(180, 370));
        },
        5s))
        << "the view laid over the page did not show";
    over->removeFromSuperview();
    EXPECT_TRUE(loop.RunUntil([&] { return pageShownAt(180, 370); }, 15s));

    web->setHidden(true);
    EXPECT_TRUE(loop.RunUntil([&] { return !pageShownAt(180, 300); }, 15s)) << "hidden, the page stayed";
    web->setHidden(false);
    EXPECT_TRUE(loop.RunUntil([&] { return pageShownAt(180, 300); }, 15s));
    web->removeFromSuperview();
    EXPECT_TRUE(loop.RunUntil([&] { return !pageShownAt(180, 300); }, 15s)) << "removed, the page stayed";
}

TEST(BrowserFallbackWebView, WithoutWebKitRemotePagesOpenInTheBrowserAndTheRestFailsWithTheReason)
{
    TestSupport::MessageLoop loop;
    Platform::HeadlessAlertSink alerts;
    std::vector<std::string> opened, logged;
    installWebViews({{},
                     [&opened](const std::string& url) {
                         opened.push_back(url);
                         return true;
                     },
                     &alerts,
                     [&logged](const std::string& line) { logged.push_back(line); },
                     true});
    auto first = WebView::make();
    // Two views are made to show that the alert and the log line come once for the setup, not once
    // per view.
    auto second = WebView::make();
    // Views already made go on working after the factory is cleared; the second is used from here
    // on.
    WebView::installFactory(nullptr);
    ASSERT_EQ(alerts.Shown().size(), 1u);
    EXPECT_EQ(alerts.Shown()[0].message, "Web pages cannot be shown inside the program here: WebKit is switched off. "
                                         "Links open in your web browser.");
    EXPECT_EQ(alerts.Shown()[0].buttons, (std::vector<std::string>{"Done"}));
    EXPECT_EQ(logged.size(), 1u);

    auto log = std::make_shared<WebLog>();
    log->refused = {"https://example.org/refused"};
    second->setDelegate(log);
    // No loop runs before the calls are compared, so the fallback answers loads inside the call.
    // An allowed web address goes to the browser and still ends as a failure, as no page shows
    // here; a refused one stops at the question; a file is not given to the browser.
    second->loadRequest("https://example.org/manual");
    second->loadRequest("https://example.org/refused");
    second->loadRequest("file:///tmp/page.html");
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/manual"}));
    EXPECT_EQ(log->calls,
              (std::vector<std::string>{"should https://example.org/manual",
                                        std::string("fail ") + BrowserFallbackWebView::kOpenedInBrowserError,
                                        "should https://example.org/refused", "should file:///tmp/page.html",
                                        "fail WebKit is switched off"}));
    std::optional<ScriptResult> answer;
    second->evaluateScript("document.title", [&answer](const ScriptResult& r) { answer = r; });
    loop.RunUntil([&answer] { return answer.has_value(); }, 2s);
    EXPECT_EQ(answer, ScriptResult::failure("WebKit is switched off"));
}

TEST(BrowserFallbackWebView, AWebKitModuleThatDoesNotLoadGivesTheBrowserWithTheReason)
{
    TestSupport::TempFolder nowhere;
    Platform::HeadlessAlertSink alerts;
    std::vector<std::string> logged;
    WebViewSetup setup{{}, {}, &alerts, [&logged](const std::string& line) { logged.push_back(line); }, false};
    // Nothing is put in the folder, so this path names no file, and the last flag above leaves
    // WebKit switched on: the failure is that of loading the module.
    setup.webKitModule = (nowhere.Path() / "tonewell_webkitgtk.so").string();
    installWebViews(std::move(setup));
    auto view = WebView::make();
    WebView::installFactory(nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<BrowserFallbackWebView>(view), nullptr);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("the WebKit module did not load"), std::string::npos) << logged[0];
    EXPECT_NE(logged[0].find("tonewell_webkitgtk.so"), std::string::npos) << logged[0];
    ASSERT_EQ(alerts.Shown().size(), 1u);
    EXPECT_NE(alerts.Shown()[0].message.find("the WebKit module did not load"), std::string::npos);
}
