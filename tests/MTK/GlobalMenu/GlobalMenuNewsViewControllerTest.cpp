// The news against a loopback TLS router: the one request of a run, the list five seconds
// after the answer, dismissals that last, the last good news kept through error pages,
// failures and a build without a router, the rows' actions, and the badge.

#include "MTK/GlobalMenu/GlobalMenuNewsCircle.h"
#include "MTK/GlobalMenu/GlobalMenuNewsViewController.h"
#include "MTK/GlobalMenu/NewsCell.h"
#include "MTK/GlobalMenu/ServerInteractions.h"
#include "MenuFixture.h"
#include "Platform/UI/Navigation/NavigationController.h"
#include "Platform/UrlOpener/UrlOpener.h"
#include "Support/Net/LoopbackHttpServer.h"
#include "Support/Net/TestCertificates.h"

#include <fstream>
#include <mutex>

namespace {

using namespace MenuTest;
using namespace Platform::UI;
using News = GlobalMenuNewsViewController;

const std::string kRouterPath = "/remote_apps_interactions/router.php";

// Only the inside of an advisory, without its element. The file of closed news holds the same
// text, so tests compare it with this result directly. Nothing is escaped, which lets a test pass
// raw bytes.
std::string Advisory(const std::string& title, const std::string& message, const std::string& url = "https://x.org")
{
    return "<title>" + title + "</title><message>" + message + "</message><url>" + url +
           "</url><urlbutton>More</urlbutton><closebutton>Close</closebutton>";
}

std::string Advisories(const std::vector<std::string>& advisories)
{
    std::string text = "<?xml version=\"1.0\"?><advisories>";
    for (const auto& a : advisories)
        text += "<advisory>" + a + "</advisory>";
    return text + "</advisories>";
}

// What the server is to answer and what it was asked. The handler runs on a server thread while
// the test reads and writes, so every access takes the mutex.
struct Router {
    std::mutex mutex;
    int status = 200;
    std::string body;
    std::vector<std::string> targets, cacheControl;
};

// Each page made here stands for one run of the program. Runs within a test share only the caches
// folder, the router and the menu, so what a later page knows of earlier news comes from the
// files.
class NewsPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The route is registered before the server starts. Status and body are read at each
        // request, so a test can change the answer between runs.
        server.routes().Get(kRouterPath, [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(router.mutex);
            router.targets.push_back(request.target);
            router.cacheControl.push_back(request.get_header_value("Cache-Control"));
            response.status = router.status;
            response.set_content(router.body, "text/xml");
        });
        ASSERT_TRUE(server.start());
        menu = f.Make();
        f.Start(*menu);
    }
    void Answer(int status, const std::string& body)
    {
        std::lock_guard lock(router.mutex);
        router.status = status;
        router.body = body;
    }
    int Requests()
    {
        std::lock_guard lock(router.mutex);
        return static_cast<int>(router.targets.size());
    }
    // A run's news page; `host` empty: a build without a router.
    std::shared_ptr<News> Make(const std::string& host)
    {
        GlobalMenuNewsSetup setup;
        setup.newsUrl = ServerInteractions(host, {"org.tonewell.test", "2.0", "id", "fr", "pc", "Linux", ""})
                            .remoteInteractionsUrlRequest("IAPPMSG");
        setup.caches = caches;
        setup.openUrl = [this](const std::string& url) {
            // Asks the real opener whether the address is allowed, but only records it; nothing is
            // launched.
            if (!opener.mayOpen(url))
                return false;
            opened.push_back(url);
            return true;
        };
        return std::make_shared<News>(setup, http, *menu);
    }
    // The port is known once the server has started, so call this after SetUp.
    std::string Router() const { return "127.0.0.1:" + std::to_string(server.port()); }
    // Starts a run's page and waits for its list.
    std::shared_ptr<News> Run(const std::string& host, int requestsBefore)
    {
        // `requestsBefore` is the number of requests the router has already had; waiting for one
        // more proves that this run asked. An empty host sends none, so the count is then ignored.
        auto news = Make(host);
        news->doCheckNews();
        if (!host.empty()) {
            EXPECT_TRUE(TestSupport::PumpUntil(f.host.clock(), [&] { return Requests() > requestsBefore; }));
        }
        // The answer's own way back to the main loop.
        TestSupport::PumpFor(f.host.clock(), std::chrono::milliseconds(200));
        // Just past the five seconds between the answer and the list.
        f.host.advance(5.01);
        return news;
    }
    // A tag is the advisory's position in the answer, skipped and dismissed ones included, so it
    // shows which advisories are left rather than how many.
    std::vector<int> Tags(const News& news) const
    {
        std::vector<int> tags;
        for (const auto& item : news.tableData())
            tags.push_back(item.tag);
        return tags;
    }
    std::string Read(const char* name) const { return MenuTest::ReadFile(caches / name); }

    MenuFixture f{"pad"};
    std::shared_ptr<GlobalMenuViewController> menu;
    // Initialised from `f`, so it must stay declared after it.
    fs::path caches = f.folder / "Caches";
    TestSupport::LoopbackHttpServer server{TestSupport::LoopbackHttpServer::Security::Tls};
    // The word `struct` is needed: inside this class the member function Router hides the type of
    // that name.
    struct Router router;
    // The server's certificate comes from a test authority, which the client has to be told about
    // or the TLS connection would fail. The lambda lets the settings be filled in within an
    // initialiser.
    Platform::HttpClient http{[] {
        Platform::NetSettings settings;
        settings.extraCaFile = TestSupport::TestCertificates::Get().authority.string();
        return settings;
    }()};
    Platform::UrlOpener opener{{"tonestore"}, [](const std::string&) {}};
    std::vector<std::string> opened;
};

TEST_F(NewsPage, OneRequestARunAndTheListFiveSecondsAfterTheAnswer)
{
    // The second advisory has an empty message and the third a byte that is not valid UTF-8.
    const std::string answer =
        Advisories({Advisory("One", "first"), Advisory("Empty", ""), Advisory("Three \xff", "third")});
    Answer(200, answer);
    auto news = Make(Router());
    news->doCheckNews();
    // The answer is stored as soon as it arrives, well before the list shows it, so the file marks
    // the start of the five seconds.
    ASSERT_TRUE(TestSupport::PumpUntil(f.host.clock(), [&] { return fs::exists(caches / News::kLastNews); }));
    EXPECT_EQ(Read(News::kLastNews), answer);
    {
        std::lock_guard lock(router.mutex);
        ASSERT_EQ(router.targets.size(), 1u);
        // A search from position 0 that must match at 0 tests how the target starts and leaves the
        // remaining parameters open.
        EXPECT_EQ(router.targets[0].rfind(kRouterPath + "?R=IAPPMSG&A=org.tonewell.test", 0), 0u) << router.targets[0];
        EXPECT_EQ(router.cacheControl[0], "no-cache");
    }
    // 4.9 and then 0.2 seconds: the list is still empty just before the five seconds and filled at
    // 5.1.
    f.host.advance(4.9);
    EXPECT_EQ(news->getNumberOfNews(), 0);
    EXPECT_EQ(menu->numberOfNews(), 0) << "the badge stays hidden until the list fills";
    f.host.advance(0.2);
    EXPECT_EQ(Tags(*news), (std::vector<int>{0, 2})) << "the empty message is skipped but counts";
    EXPECT_EQ(menu->numberOfNews(), 2);
    // The file keeps the raw byte, but the title shown has the Unicode replacement character in
    // its place.
    EXPECT_EQ(news->tableData()[1].title, "Three \xEF\xBF\xBD");
    news->doCheckNews();
    // A wrong second request would need time to reach the router, so the count is read only after
    // a wait.
    TestSupport::PumpFor(f.host.clock(), std::chrono::milliseconds(300));
    EXPECT_EQ(Requests(), 1) << "a second check in the same run asks nothing";
}

TEST_F(NewsPage, ADismissalLastsAndTheOthersKeepTheirPositions)
{
    Answer(200, Advisories({Advisory("A", "a"), Advisory("B", "b"), Advisory("C", "c")}));
    auto news = Run(Router(), 0);
    news->view()->setFrame(Rect(0, 0, 320, 480));
    news->table()->layoutSubviews();
    // Row 1 is the advisory B, the one with tag 1.
    const auto second = std::dynamic_pointer_cast<NewsCell>(news->table()->cellForRow({0, 1}));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->rightButton()->titleForState(kStateNormal), "Close");
    second->rightButton()->sendActionsForControlEvents(kTouchUpInside);
    EXPECT_EQ(Tags(*news), (std::vector<int>{0, 2}));
    EXPECT_EQ(menu->numberOfNews(), 2);
    // Closed news is remembered by its text and not by its position.
    EXPECT_EQ(Read(News::kClosedNews), Advisory("B", "b"));
    // Next run: the router sends the same news; then, in a run after, a failed request.
    EXPECT_EQ(Tags(*Run(Router(), 1)), (std::vector<int>{0, 2}));
    // With no host the list comes from the news kept on disk, and the dismissal still applies to
    // it.
    auto dismissFirst = Run("", 2);
    EXPECT_EQ(Tags(*dismissFirst), (std::vector<int>{0, 2}));
    dismissFirst->view()->setFrame(Rect(0, 0, 320, 480));
    dismissFirst->table()->layoutSubviews();
    std::dynamic_pointer_cast<NewsCell>(dismissFirst->table()->cellForRow({0, 0}))
        ->rightButton()
        ->sendActionsForControlEvents(kTouchUpInside);
    // A new dismissal is appended, so the file lists B before A, in the order they were closed.
    EXPECT_EQ(Read(News::kClosedNews), Advisory("B", "b") + Advisory("A", "a"));
    EXPECT_EQ(Tags(*Run("", 2)), (std::vector<int>{2}));
}

TEST_F(NewsPage, OnlyGoodNewsReplacesTheNewsKept)
{
    const std::string kept = Advisories({Advisory("Kept", "kept")});
    // `what` is more than a label: the host and the waiting time below are chosen by comparing it,
    // so a renamed case must be renamed there too. The bodies that do hold news are titled "New",
    // so news wrongly accepted would show.
    const struct {
        std::string what;
        int status;
        std::string body;
        bool router = true;
    } cases[] = {
        {"an error page", 200, "<html><body>Service unavailable</body></html>"},
        {"a server error", 500, Advisories({Advisory("New", "new")})},
        {"an answer of 10 MB", 200, Advisories({Advisory("New", std::string(10 << 20, 'x'))})},
        {"a failed request", 200, "", false},
        {"no router in this build", 200, Advisories({Advisory("New", "new")}), false},
    };
    int requests = 0;
    for (const auto& c : cases) {
        // Written afresh for each case, so that one failing case cannot spoil the next.
        std::ofstream(caches / News::kLastNews, std::ios::binary) << kept;
        Answer(c.status, c.body);
        // Port 1 on the loopback address is not the test's server, so the request fails without
        // ever being counted.
        const std::string host = c.what == "a failed request"          ? "127.0.0.1:1"
                                 : c.what == "no router in this build" ? ""
                                                                       : Router();
        auto news = Make(host);
        news->doCheckNews();
        if (c.router) {
            // Only cases that reach the router can wait for a request. The others rely on the
            // fixed wait below, longer for the failing connection.
            ASSERT_TRUE(TestSupport::PumpUntil(f.host.clock(), [&] { return Requests() > requests; })) << c.what;
        }
        requests = Requests();
        TestSupport::PumpFor(f.host.clock(), std::chrono::milliseconds(c.what == "a failed request" ? 1500 : 200));
        f.host.advance(5.01);
        EXPECT_EQ(Read(News::kLastNews), kept) << c.what;
        ASSERT_EQ(news->getNumberOfNews(), 1) << c.what;
        EXPECT_EQ(news->tableData()[0].title, "Kept") << c.what;
    }
    // With neither a kept file nor a router there is nothing to show, and the badge count is 0.
    fs::remove(caches / News::kLastNews);
    EXPECT_EQ(Run("", requests)->getNumberOfNews(), 0);
    EXPECT_EQ(menu->numberOfNews(), 0);
}

TEST_F(NewsPage, TheLinkButtonRunsItsCommandOrOpensOnlyAllowedAddresses)
{
    const auto settings = std::make_shared<ViewController>();
    const auto quickStart = std::make_shared<ViewController>();
    menu->setSettingsViewController(settings);
    menu->setQuickStartViewController(quickStart);
    auto news = Make("");
    // The words in capitals are commands for the menu, the rest are addresses for the opener. Only
    // the web address and the registered tonestore scheme get through; a file, a script and a bare
    // file name open nothing.
    const struct {
        std::string action;
        std::string opened;
        ViewController::Ptr shown = {};
    } cases[] = {
        {"OPENTOOLS", "", settings},
        {"OPENQUICKUSERMANUAL", "", quickStart},
        {"OPENGMSONGBROWSER", ""},
        {"https://x.org/offer", "https://x.org/offer"},
        {"tonestore://app/1", "tonestore://app/1"},
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {"x.desktop", ""},
    };
    for (const auto& c : cases) {
        // Closes what the last case opened and gives it a second to finish, so that a page left
        // over cannot pass for this case's result.
        menu->closeButtonPressed();
        f.host.advance(1);
        opened.clear();
        news->reactToAction(c.action);
        f.host.advance(1);
        EXPECT_EQ(opened.empty() ? "" : opened.back(), c.opened) << c.action;
        // The two pages appear in different places: settings on the menu's own navigation stack,
        // the quick start directly on the main screen's view.
        if (c.shown == settings) {
            EXPECT_EQ(menu->navigationController()->topViewController(), settings);
        } else if (c.shown == quickStart) {
            EXPECT_EQ(quickStart->view()->superview(), f.mainScreen->view());
        }
    }
}

TEST_F(NewsPage, RowsAndTheirButtonsFollowTheWidthAndTheBadgeFitsItsNumber)
{
    Answer(200, Advisories({Advisory("A", "a")}));
    auto news = Run(Router(), 0);
    news->view()->setFrame(Rect(0, 0, 500, 600));
    news->table()->layoutSubviews();
    // At a width of 500 the row is 240 high. The buttons span 150 to 230 and 270 to 350, so the
    // pair is centred on 250 with a gap of 40, and it ends 20 above the row's lower edge.
    EXPECT_EQ(news->table()->rectForRow({0, 0}).height(), 240);
    const auto cell = std::dynamic_pointer_cast<NewsCell>(news->table()->cellForRow({0, 0}));
    ASSERT_NE(cell, nullptr);
    cell->layoutSubviews();
    EXPECT_EQ(cell->leftButton()->frame(), Rect(150, 180, 80, 40));
    EXPECT_EQ(cell->rightButton()->frame(), Rect(270, 180, 80, 40));
    EXPECT_EQ(cell->leftButton()->titleForState(kStateNormal), "More");

    const auto badge = GlobalMenuNewsCircle::make(Rect(0, 0, 18, 18));
    // The circle is 18 wide and its label at most 14, which leaves 2 on either side even for five
    // digits. The centre stays at 9, half the width; the small tolerances allow for float
    // rounding.
    for (const int count : {12, 12345}) {
        badge->setNumNews(count);
        EXPECT_FALSE(badge->isHidden());
        EXPECT_EQ(badge->label()->text(), std::to_string(count));
        EXPECT_LE(badge->label()->frame().width(), 14.01f) << count;
        EXPECT_NEAR(badge->label()->center().x, 9, 0.01);
    }
    badge->setNumNews(0);
    EXPECT_TRUE(badge->isHidden());
}

} // namespace
