// Menu web pages over a recording web view: where each link goes (menu actions, menu pages,
// the desktop's allow-list, or a normal load), the footer the page tells through its script
// object, and the statements a local page gets after each load.

#include "MTK/GlobalMenu/GlobalMenuFooterButton.h"
#include "MTK/GlobalMenu/GlobalMenuWebViewController.h"
#include "MenuFixture.h"
#include "Platform/UI/Navigation/NavigationController.h"
#include "Platform/UI/Services/RecordingWebView.h"
#include "Platform/UrlOpener/UrlOpener.h"

#include <nlohmann/json.hpp>

namespace {

using namespace MenuTest;
using namespace Platform::UI;
using Page = GlobalMenuWebViewController;

// Builds the JSON text that a page's script object answers with. The count is passed apart from
// the entries and as text, so a test can let the two disagree or give a count that is no number.
std::string Footer(const std::string& count, const std::vector<std::pair<std::string, std::string>>& entries)
{
    nlohmann::json told = {{"count", count}, {"title", "Page title"}, {"entries", nlohmann::json::array()}};
    for (const auto& [name, action] : entries)
        told["entries"].push_back({{"name", name}, {"action", action}});
    return told.dump();
}

// Replaces the web view by a recording one and shows a menu with its first page. A test pushes its
// page with Open, then plays the web view's part: it asks whether a link may load, or ends a load
// with success or failure.
class WebPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Installed before the menu is made, so the web views created from here on are recorded in
        // the order of their creation.
        WebView::installFactory([this] {
            auto view = std::make_shared<RecordingWebView>();
            views.push_back(view);
            return view;
        });
        menu = f.Make();
        f.Start(*menu);
        menu->display();
        // Lets the phone's slide finish before a page is pushed.
        f.host.advance(1);
    }
    // The factory is shared by the whole process and captures this fixture, so it must be gone
    // before the fixture is.
    void TearDown() override { WebView::installFactory(nullptr); }

    // A page pushed onto the menu's stack, its view loaded and loading.
    std::shared_ptr<Page> Open(const std::string& page, bool local)
    {
        GlobalMenuWebSetup setup;
        setup.links.storeLinkPrefixes = {"tonestore://", "https://store.example/app"};
        setup.links.affiliateUrlHost = "aff.example";
        setup.links.affiliateParmHost = "parm.example";
        setup.country = "FR";
        // Plays the desktop: a link refused by the opener is not recorded and the page is told
        // false. An empty opened list therefore means that nothing left the program.
        setup.openUrl = [this](const std::string& url) {
            if (!opener.mayOpen(url))
                return false;
            opened.push_back(url);
            return true;
        };
        // A local page is given its full path in the unpacked menu, a remote one its address as it
        // is.
        auto shown =
            std::make_shared<Page>(local ? (menu->getUnzippedMenuFolder() / page).string() : page, local, *menu, setup);
        menu->navigationController()->pushViewController(shown, false);
        // Loads the view and starts the request. This second counts towards the load's time-out,
        // which the test of a failed load takes into account.
        f.host.advance(1);
        return shown;
    }
    // The view created last, so it belongs to the page opened last; a test that opens another page
    // must keep a reference to the earlier view.
    RecordingWebView& View() { return *views.back(); }
    std::vector<std::shared_ptr<BarButtonItem>> Items() { return menu->navigationController()->toolbar()->items(); }
    std::vector<std::string> Evaluated()
    {
        std::vector<std::string> scripts;
        // rfind with position 0 matches only at the start, so this keeps the calls that begin with
        // "eval ", and substr(5) cuts that prefix off.
        for (const auto& call : View().calls())
            if (call.rfind("eval ", 0) == 0)
                scripts.push_back(call.substr(5));
        return scripts;
    }

    MenuFixture f{"phone"};
    std::shared_ptr<GlobalMenuViewController> menu;
    std::vector<std::shared_ptr<RecordingWebView>> views;
    // Adds the scheme tonestore to what the opener lets through by itself. The callback is empty
    // because openUrl uses mayOpen alone, so no test opens a real program.
    Platform::UrlOpener opener{{"tonestore"}, [](const std::string&) {}};
    std::vector<std::string> opened;
};

// Passes each link to the page as the web view would and compares four results: whether the view
// may load it, what went to the desktop, which menu page was made and what is on top of the stack.
// Afterwards it covers closing, the footer's links and a page that outlives its menu.
TEST_F(WebPage, EachLinkGoesWhereItsSchemeSays)
{
    const auto settings = std::make_shared<ViewController>();
    const auto quickStart = std::make_shared<ViewController>();
    menu->setSettingsViewController(settings);
    menu->setQuickStartViewController(quickStart);
    const struct {
        std::string url;
        // The answer to the web view. False means that the page dealt with the link itself or
        // dropped it, true that the web view loads it as usual.
        bool loads;
        std::string opened = {}; // outside the program
        std::string made = {};   // the menu page opened
        // Compared only where a case names a controller; the cases that open a menu page are told
        // by the factory's list instead.
        ViewController::Ptr top = {};
    } cases[] = {
        {"browser://x.org/a", false, "http://x.org/a"},
        {"tonestore://app/12", false, "tonestore://app/12"},
        {"https://store.example/app/tonewell", false, "https://store.example/app/tonewell"},
        {"appevent://settings", false, "", "", settings},
        {"appevent://helpmenu/a/q.html", false, "", "local q.html"},
        {"appevent://helpX", false, "", "", quickStart},
        {"appevent://other", true},
        {"appurl://x/b.html", false, "", "local b.html"},
        {"appurl://x/home.html", false},
        {"url://aff.example/go?id=1&URL=https://x", false, "https://x"},
        {"url://aff.example/go?URL=file:///etc/passwd", false},
        {"url://aff.example/go?URL=javascript:alert(1)", false},
        {"url://aff.example/go?id=1", false},
        {"url://parm.example/p?PARM1=https://y.org/z", false, "https://y.org/z"},
        {"url://other.example/x", true},
        {"http://closetoolbar", false},
        {"https://example.org/page", true},
    };
    const auto page = Open("home.html", true);
    for (const auto& c : cases) {
        opened.clear();
        f.pages.made.clear();
        EXPECT_EQ(page->shouldStartLoadWithRequest(View(), c.url), c.loads) << c.url;
        EXPECT_EQ(opened.empty() ? "" : opened.back(), c.opened) << c.url;
        EXPECT_EQ(f.pages.made.empty() ? "" : f.pages.made.back(), c.made) << c.url;
        const auto stack = menu->navigationController()->viewControllers();
        if (c.top) {
            EXPECT_EQ(stack.back(), c.top) << c.url;
        }
        // Removes what the link pushed, so the next case starts with the same page on top.
        while (menu->navigationController()->viewControllers().back() != page)
            menu->navigationController()->popViewController(false);
    }
    f.owner.events.clear();
    EXPECT_FALSE(page->shouldStartLoadWithRequest(View(), "appevent://closebrowser"));
    EXPECT_EQ(f.owner.events, std::vector<std::string>{"closed"});
    // The footer's own links load another page of the menu into this same page.
    EXPECT_FALSE(page->shouldStartLoadWithRequest(View(), "file:///appfooterurl:/b.html"));
    // No page is pushed: the page keeps its place on the stack and changes its own address.
    EXPECT_EQ(page->urlToDisplay(), (menu->getUnzippedMenuFolder() / "b.html").string());
    // The number at the end is the load's time-out in seconds.
    EXPECT_EQ(View().calls().back(), "load file://" + (menu->getUnzippedMenuFolder() / "b.html").string() + " 60");
    // A page whose menu is gone routes nothing.
    auto orphan = Open("home.html", true);
    // Kept now, while the orphan's view is still the last one created.
    auto& orphanView = View();
    // Takes the pages off the stack before the menu is released; the orphan lives on through the
    // pointer held here.
    menu->navigationController()->popToRootViewController(false);
    menu.reset();
    opened.clear();
    EXPECT_FALSE(orphan->shouldStartLoadWithRequest(orphanView, "browser://x.org/a"));
    // With a menu an ordinary https link loads, as the last case of the table shows. Without one
    // even that is refused.
    EXPECT_FALSE(orphan->shouldStartLoadWithRequest(orphanView, "https://example.org"));
    EXPECT_TRUE(opened.empty());
}

// Follows a local page from its load to its footer: the set-up statements run first, then the
// script that reads title and footer, and the toolbar is built from the answer.
TEST_F(WebPage, AfterALocalLoadThePageIsSetUpThenTellsItsTitleAndFooter)
{
    const auto page = Open("home.html", true);
    ASSERT_EQ(View().calls().front(), "load file://" + (menu->getUnzippedMenuFolder() / "home.html").string() + " 60");
    // The answer has to be in place before finishLoad, which makes the page evaluate its script.
    View().setScriptAnswers(
        {{Page::kPageScript,
          {Footer("3",
                  {{"Home", "appurl://home.html"}, {"More", "appurl://more.html"}, {"Shop", "browser://shop.example"}}),
           std::nullopt}}});
    View().finishLoad();
    // The order counts: the variables are set before init() runs, and the footer is read after it,
    // so the page can use them while it prepares what it tells. The country comes from the setup
    // given in Open.
    EXPECT_EQ(Evaluated(),
              (std::vector<std::string>{"debug_mode = false", "app_country = 'FR'", "init();", Page::kPageScript}));
    // The title and the toolbar are checked after a short step of the clock, which lets the
    // script's answer reach the page.
    f.host.advance(0.01);
    EXPECT_EQ(page->title(), "Page title");
    EXPECT_FALSE(menu->navigationController()->isToolbarHidden());
    const auto items = Items();
    // Three buttons with a flexible space between each two.
    ASSERT_EQ(items.size(), 5u);
    std::vector<std::string> links;
    std::vector<bool> white;
    for (size_t i = 0; i < items.size(); ++i) {
        // The spaces have the odd places, so the buttons are items 0, 2 and 4.
        EXPECT_EQ(items[i]->isFlexibleSpace(), i % 2 == 1) << i;
        // The spaces carry no footer button, so the cast gives null and they are skipped.
        if (const auto button = std::dynamic_pointer_cast<GlobalMenuFooterButton>(items[i]->customView())) {
            links.push_back(button->link);
            white.push_back(button->titleColorForState(kStateNormal) == Color::white(1));
        }
    }
    // The appurl links have become appfooterurl links, which load into this same page instead of
    // pushing another one. The browser link is left as it is.
    EXPECT_EQ(links, (std::vector<std::string>{"appfooterurl://home.html", "appfooterurl://more.html",
                                               "browser://shop.example"}));
    // The white title is on the button that links to home.html, the page being shown.
    EXPECT_EQ(white, (std::vector<bool>{true, false, false}));
    // Its second button brings the other page into this one.
    std::dynamic_pointer_cast<GlobalMenuFooterButton>(items[2]->customView())
        ->sendActionsForControlEvents(kTouchUpInside);
    EXPECT_EQ(page->urlToDisplay(), (menu->getUnzippedMenuFolder() / "more.html").string());
    EXPECT_EQ(View().history().back(), "file://" + page->urlToDisplay());
}

// Lets the count and the number of entries disagree. The buttons follow the smaller of the two, a
// count that is not a number gives none, and no button means a hidden toolbar.
TEST_F(WebPage, TheFooterCountGivesTheButtonsAndARemotePageGetsNoStatements)
{
    const struct {
        std::string count;
        size_t entries, buttons, spaces;
    } cases[] = {
        {"1", 1, 1, 0}, {"x", 2, 0, 0}, {"0", 2, 0, 0}, {"999999", 2, 2, 1}, {"2", 2, 2, 1},
    };
    for (const auto& c : cases) {
        const auto page = Open("https://example.org/news", false);
        std::vector<std::pair<std::string, std::string>> entries;
        for (size_t i = 0; i < c.entries; ++i)
            entries.emplace_back("E" + std::to_string(i), "https://example.org/" + std::to_string(i));
        View().setScriptAnswers({{Page::kPageScript, {Footer(c.count, entries), std::nullopt}}});
        View().finishLoad();
        EXPECT_EQ(Evaluated(), std::vector<std::string>{Page::kPageScript}) << "a remote page: no statements";
        f.host.advance(0.01);
        size_t buttons = 0, spaces = 0;
        for (const auto& item : Items()) {
            // Adds 1 for an item that has a view, that is a button; the spaces are counted by
            // their own flag.
            buttons += item->customView() != nullptr;
            spaces += item->isFlexibleSpace();
        }
        EXPECT_EQ(buttons, c.buttons) << c.count;
        EXPECT_EQ(spaces, c.spaces) << c.count;
        EXPECT_EQ(menu->navigationController()->isToolbarHidden(), c.buttons == 0) << c.count;
        // Back to the first page, so the next case builds its footer on a newly pushed page.
        menu->navigationController()->popToRootViewController(false);
    }
}

// A page's own script can replace what tells its footer, so the answer may be anything: an
// entry that is not a name and a link in text is dropped, and an answer that is no footer
// leaves the toolbar hidden.
TEST_F(WebPage, AFooterAnswerOfTheWrongShapeShowsOnlyTheEntriesThatAreText)
{
    // The last answer claims three entries: one has a number for its name and null for its action,
    // one is an array, and one has two texts. That last one alone becomes a button.
    const struct {
        ScriptResult answer;
        size_t buttons;
    } cases[] = {
        {ScriptResult::failure("footer_data is not defined"), 0},
        {{"not json", std::nullopt}, 0},
        {{R"({"count":3,"entries":"x","title":7})", std::nullopt}, 0},
        {{R"({"count":"3","entries":[{"name":5,"action":null},[1],{"name":"B","action":"appurl://b.html"}]})",
          std::nullopt},
         1},
    };
    for (const auto& c : cases) {
        const auto page = Open("https://example.org/news", false);
        View().setScriptAnswers({{Page::kPageScript, c.answer}});
        // The load itself succeeds, so an empty toolbar can come only from the answer.
        View().finishLoad();
        f.host.advance(0.01);
        size_t buttons = 0;
        for (const auto& item : Items())
            buttons += item->customView() != nullptr;
        EXPECT_EQ(buttons, c.buttons) << c.answer.value;
        EXPECT_EQ(menu->navigationController()->isToolbarHidden(), c.buttons == 0) << c.answer.value;
        menu->navigationController()->popToRootViewController(false);
    }
}

// Covers both ways a load can fail: the web view reports an error, or nothing comes until the
// time-out. Either way the label replaces the indicator, and the page must not keep spinning.
TEST_F(WebPage, AFailedLoadSaysUpdating)
{
    const auto page = Open("home.html", true);
    // The state while loading, checked first so that the change after the failure is proved.
    EXPECT_TRUE(page->disconnectedLabel()->isHidden());
    EXPECT_TRUE(page->activityIndicator()->isAnimating());
    View().failLoad("no such file");
    EXPECT_FALSE(page->disconnectedLabel()->isHidden());
    EXPECT_EQ(page->disconnectedLabel()->text(), "Updating...");
    EXPECT_FALSE(page->activityIndicator()->isAnimating());
    // A page that never answers fails at its time-out.
    const auto slow = Open("https://example.org/slow", false);
    f.host.advance(58); // and one second in Open
    EXPECT_TRUE(slow->disconnectedLabel()->isHidden());
    // 1 + 58 = 59 seconds lie before the limit of 60, and two more make 61, so the two checks
    // enclose the time-out.
    f.host.advance(2);
    EXPECT_FALSE(slow->disconnectedLabel()->isHidden());
}

} // namespace
