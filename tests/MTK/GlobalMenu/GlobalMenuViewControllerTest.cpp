// The menu on the headless host: how it shows and closes on a tablet and on a phone, which
// first page it opens, the size its pages get, and what rating and telling a friend open,
// say, or refuse. Pages come from a recording factory; the desktop's links and mail are
// recorded.

#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "Platform/UI/Navigation/NavigationController.h"

namespace {

using namespace MenuTest;
using namespace Platform::UI;
using Menu = GlobalMenuViewController;

// Follows the popover through three showings and two ways of closing, then compares the owner's
// whole list of events.
TEST(GlobalMenu, OnATabletItIsOnePopoverAtTheMenuButton)
{
    MenuFixture f("pad");
    auto menu = f.Make();
    f.Start(*menu);
    menu->display();
    const auto popover = menu->popover();
    ASSERT_TRUE(popover && popover->isPopoverVisible());
    // The division is done in float; 1 / 3 in integers would be 0 and give black.
    EXPECT_EQ(popover->backgroundColor(), Color::white(1.0f / 3, 0.8f));
    // The popover stays the same, yet the owner is told again: the list below has two "opened" in
    // a row.
    menu->display();
    EXPECT_EQ(menu->popover(), popover) << "showing it again presents no second popover";
    menu->closeButtonPressed();
    EXPECT_FALSE(popover->isPopoverVisible());

    // A tap outside closes it too, and the owner hears of it.
    menu->display();
    f.host.tap({100, 600});
    EXPECT_FALSE(menu->isShown());
    // "unzipped" comes from the start, two "opened" from the first two calls of display, "closed"
    // from the button, and the last pair from the third showing and the tap.
    EXPECT_EQ(f.owner.events, (std::vector<std::string>{"unzipped", "opened", "opened", "closed", "opened", "closed"}));
    // On the tablet no Close item is added, while the phone's menu, which covers the whole screen,
    // has one.
    EXPECT_EQ(menu->navigationController()->topViewController()->navigationItem().rightBarButtonItem, nullptr);
}

// On a phone the menu is a view laid over the main screen, so the test counts subviews and steps
// the host's clock through the closing slide.
TEST(GlobalMenu, OnAPhoneItSlidesUpAndDownOverTheMainScreen)
{
    MenuFixture f("phone");
    auto menu = f.Make();
    f.Start(*menu);
    const View::Ptr mainView = f.mainScreen->view();
    // Taken before the first showing; two calls of display must add one view, not two.
    const size_t before = mainView->subviews().size();
    menu->display();
    menu->display();
    EXPECT_EQ(mainView->subviews().size(), before + 1);
    EXPECT_EQ(menu->view()->frame(), mainView->bounds());

    const auto close = menu->navigationController()->topViewController()->navigationItem().rightBarButtonItem;
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->title(), "Close");
    // Starts the slide down. The view has to stay in place until the slide ends, or it would
    // vanish instead of moving.
    close->perform();
    f.host.advance(Menu::kSlideSeconds * 0.75);
    EXPECT_EQ(menu->view()->superview(), mainView) << "still sliding down";
    // Three quarters and then a half make 1.25 times the slide's length, so the first check falls
    // inside the slide and this one after its end.
    f.host.advance(Menu::kSlideSeconds * 0.5);
    EXPECT_EQ(menu->view()->superview(), nullptr);
    EXPECT_EQ(f.owner.events, (std::vector<std::string>{"unzipped", "opened", "opened", "closed"}));
}

// Ships a different archive for each situation and looks at which page the factory was asked for.
// The last archive has neither home page, so no page is made and the indicator keeps spinning.
TEST(GlobalMenu, TheFirstPageIsHomeJsonElseHomeHtmlElseTheSpinningIndicator)
{
    const struct {
        std::vector<MenuTest::Entry> entries;
        std::vector<std::string> made;
    } cases[] = {
        {MenuTest::Menu("json"), {"json home.json"}},
        {{{"home.html", "<p>"}, {"home.json.bak", "{}"}}, {"local home.html"}},
    };
    for (const auto& c : cases) {
        MenuFixture f("pad");
        // Written before the menu is made, so the start unpacks this archive in place of the
        // fixture's own.
        MenuTest::WriteArchive(f.bundled / GlobalMenuUpdater::menuZipName(kBundle), c.entries);
        auto menu = f.Make();
        f.Start(*menu);
        EXPECT_EQ(f.pages.made, c.made);
        EXPECT_EQ(menu->navigationController()->view()->superview(), menu->view());
        EXPECT_EQ(f.host.find<ActivityIndicator>(), nullptr);
    }
    MenuFixture f("pad");
    MenuTest::WriteArchive(f.bundled / GlobalMenuUpdater::menuZipName(kBundle), {{"other.json", "{}"}});
    auto menu = f.Make();
    menu->setDelegate(&f.owner);
    menu->display();
    // Waits for the owner's event, since here no page will be made that could show that the
    // unpacking is over.
    EXPECT_TRUE(TestSupport::PumpUntil(f.host.clock(),
                                       [&] { return !f.owner.events.empty() && f.owner.events.back() == "unzipped"; }));
    EXPECT_EQ(menu->navigationController(), nullptr);
    EXPECT_TRUE(f.pages.made.empty());
    const auto spinner = f.host.find<ActivityIndicator>();
    ASSERT_NE(spinner, nullptr);
    EXPECT_TRUE(spinner->isAnimating());
}

// A page's size is taken when it fits within the menu's 320 x 480, otherwise the menu's own size
// is used. The cases share one menu, so their order matters: the last expects the size left by the
// one before.
TEST(GlobalMenu, PagesAreMenuSizedUnlessTheyAskForAFittingSize)
{
    MenuFixture f("pad");
    auto menu = f.Make();
    f.Start(*menu);
    menu->display();
    EXPECT_EQ(menu->preferredContentSize(), (Size{320, 480}));
    const struct {
        Size asked;
        Size shown;
    } cases[] = {
        {{700, 400}, {320, 480}},
        {{300, 1200}, {320, 480}},
        {{300, 400}, {300, 400}},
        {{0, 200}, {300, 400}}, // a zero side changes nothing
    };
    for (const auto& c : cases) {
        // The factory gives this size to the next page it makes, so it must be set before
        // loadPage.
        f.pages.size = c.asked;
        menu->loadPage((menu->getUnzippedMenuFolder() / "page.json").string(), true, false);
        EXPECT_EQ(menu->preferredContentSize(), c.shown) << c.asked.width << " x " << c.asked.height;
        // The popover already on the screen has to follow, not just the size the menu would prefer
        // at its next showing.
        EXPECT_EQ(menu->popover()->popoverContentSize(), c.shown);
    }
}

// Setting a delegate starts the check of the stored menu, so setting the same one again must not
// repeat it.
TEST(GlobalMenu, TheSameDelegateTwiceChecksTheMenuOnce)
{
    MenuFixture f("pad");
    auto menu = f.Make();
    f.Start(*menu);
    menu->setDelegate(&f.owner);
    // Time for a wrongly started second check to report; without it the comparison could pass too
    // early.
    TestSupport::PumpFor(f.host.clock(), std::chrono::milliseconds(20));
    EXPECT_EQ(f.owner.events, std::vector<std::string>{"unzipped"});
    // Taking the delegate away makes the next one count as new, although it is the same object.
    menu->setDelegate(nullptr);
    menu->setDelegate(&f.owner);
    // Nothing is pumped in between, so "current" must be reported from within setDelegate. The
    // menu is already unpacked and needs no work in the background.
    EXPECT_EQ(f.owner.events, (std::vector<std::string>{"unzipped", "current"}));
}

// Asks for the rating page twice in each case, first cancelling and then agreeing. The store name
// chooses the link: with a name the application's page, its space escaped as %20, and without one
// the maker's page. Without links a second alert says so.
TEST(GlobalMenu, RatingOpensTheStorePageOfTheApplicationOrOfTheMaker)
{
    const std::string title = "We really appreciate you taking the time to rate or review Tonewell. \nThank you!";
    const struct {
        const char* storeName;
        GlobalMenuSettings links;
        std::vector<std::string> opened;
        std::vector<std::string> alerts;
    } cases[] = {
        {"Tonewell Pad", MenuFixture::Links(), {"https://store.example/app/Tonewell%20Pad"}, {title}},
        {"", MenuFixture::Links(), {"https://store.example/maker"}, {title}},
        {"Tonewell Pad", {}, {}, {title, ""}},
    };
    for (const auto& c : cases) {
        MenuFixture f("pad");
        f.owner.storeName = c.storeName;
        auto menu = f.Make(c.links);
        menu->setDelegate(&f.owner);
        // The button the fixture presses on the next alert, so it has to be set before the page is
        // asked for.
        f.press = "Cancel";
        menu->loadRatingPage();
        // The alert is answered as the host's clock moves on; checking at once would prove nothing
        // about Cancel.
        f.host.advance(0.2);
        EXPECT_TRUE(f.opened.empty());
        f.press = "Rate/Review";
        menu->loadRatingPage();
        f.host.advance(0.2);
        EXPECT_EQ(f.opened, c.opened) << c.storeName;
        const auto shown = f.Alerts();
        // The cancelled question adds one alert to those listed: two in the first two cases, three
        // in the one without links.
        ASSERT_EQ(shown.size(), c.alerts.size() + 1);
        EXPECT_EQ(shown[0].title, title);
        EXPECT_EQ(shown[0].buttons, (std::vector<std::string>{"Cancel", "Rate/Review"}));
        if (c.links.storeAppPageUrl.empty()) {
            EXPECT_EQ(shown.back().message, Menu::kNotSetUp);
            EXPECT_EQ(shown.back().buttons, std::vector<std::string>{"Done"});
        }
    }
}

// Each case ends in one mail or in one alert, not in both. The failing cases differ from the first
// in a single condition, so the alert can be traced to it.
TEST(GlobalMenu, TellingAFriendHandsAMailToTheMailProgramOrSaysWhyNot)
{
    const std::string noMail = "Mail account not configured. Please check your settings in System Preferences.";
    const std::string offline = "Internet connection \nnot available. \nPlease connect and retry.";
    const struct {
        const char* what;
        const char* storeName;
        GlobalMenuSettings links;
        bool online, mailProgram;
        std::string body;  // empty: no mail
        std::string alert; // the title, or the message for an alert without one
    } cases[] = {
        {"with a store name", "Tonewell Pad", MenuFixture::Links(), true, true,
         "Check out this application: https://store.example/s/Tonewell%20Pad", ""},
        {"without one", "", MenuFixture::Links(), true, true, "Check out this application: https://store.example/s/",
         ""},
        {"without a mail program", "Tonewell Pad", MenuFixture::Links(), true, false, "", noMail},
        {"offline", "Tonewell Pad", MenuFixture::Links(), false, true, "", offline},
        {"without a short-link base", "Tonewell Pad", {}, true, true, "", Menu::kNotSetUp},
    };
    for (const auto& c : cases) {
        MenuFixture f("pad");
        f.owner.storeName = c.storeName;
        // The network and the mail program are set before the menu is made, so it meets them from
        // the beginning.
        f.network.online = c.online;
        f.mailProgram = c.mailProgram;
        auto menu = f.Make(c.links);
        menu->setDelegate(&f.owner);
        menu->loadMailPage();
        if (c.body.empty()) {
            EXPECT_TRUE(f.mails.empty()) << c.what;
            ASSERT_EQ(f.Alerts().size(), 1u) << c.what;
            const Platform::Alert alert = f.Alerts().front();
            // The alert for missing links has a message but no title, the others are recognised by
            // their title; this picks whichever is there.
            EXPECT_EQ(alert.title.empty() ? alert.message : alert.title, c.alert) << c.what;
            // The braces build a vector of one button: "Done" on the alert without a title,
            // "Cancel" on those with one.
            EXPECT_EQ(alert.buttons, std::vector<std::string>{alert.title.empty() ? "Done" : "Cancel"}) << c.what;
        } else {
            ASSERT_EQ(f.mails.size(), 1u) << c.what;
            EXPECT_EQ(f.mails[0].subject, "Check out this application");
            EXPECT_EQ(f.mails[0].body, c.body) << c.what;
            EXPECT_TRUE(f.Alerts().empty()) << c.what;
        }
    }
}

// Without a network a remote page is refused with an alert, while pages from the unpacked menu
// still open.
TEST(GlobalMenu, OfflineNoRemotePageOpens)
{
    MenuFixture f("pad");
    // The shipped archive lies on the disk, so the start below completes offline too.
    f.network.online = false;
    auto menu = f.Make();
    f.Start(*menu);
    // Drops the first page made by the start, so the list shows the following calls alone.
    f.pages.made.clear();
    menu->loadPage("https://menu.example/page.html", false, false);
    // A file of the menu, but with the last argument true it is refused offline. The same file
    // opens below with false, and a JSON page opens even with true.
    menu->loadPage((menu->getUnzippedMenuFolder() / "local.html").string(), true, true);
    EXPECT_TRUE(f.pages.made.empty());
    menu->loadPage((menu->getUnzippedMenuFolder() / "local.html").string(), true, false);
    menu->loadPage((menu->getUnzippedMenuFolder() / "more.json").string(), true, true);
    EXPECT_EQ(f.pages.made, (std::vector<std::string>{"local local.html", "json more.json"}));
    // One alert for each of the two refused pages.
    EXPECT_EQ(f.Alerts().size(), 2u);
    // The first page of the start and the two that opened; the refused ones left nothing on the
    // stack.
    EXPECT_EQ(menu->navigationController()->viewControllers().size(), 3u);
}

} // namespace

namespace {

// Shows the settings at two moments: while the shipped menu is still being unpacked, when they
// must form a stack of their own, and later, when they go on top of the first page.
TEST(GlobalMenu, TheSettingsOpenOnItsStackAndBeforeAnyPageWasUnpacked)
{
    MenuFixture f("pad");
    auto menu = f.Make();
    const auto settings = std::make_shared<ViewController>();
    menu->setSettingsViewController(settings);
    // Asked before the shipped menu is unpacked: the settings stand alone...
    menu->setDelegate(&f.owner);
    // Called before the main loop has run, so the result of the unpacking that setDelegate began
    // cannot have arrived yet.
    menu->displaySettings();
    ASSERT_NE(menu->navigationController(), nullptr);
    EXPECT_EQ(menu->navigationController()->viewControllers(), std::vector<ViewController::Ptr>{settings});
    EXPECT_EQ(settings->title(), "Settings");
    // ...until the first page takes their place.
    ASSERT_TRUE(TestSupport::PumpUntil(f.host.clock(), [&] { return !f.pages.made.empty(); }));
    // Taken once the first page is there and compared below, to show that later calls reuse this
    // controller.
    const auto stack = menu->navigationController();
    EXPECT_EQ(stack->viewControllers().size(), 1u);
    EXPECT_EQ(stack->viewControllers().front()->title(), "json home.json");
    menu->closeButtonPressed();
    menu->displaySettings();
    // Asked twice, the settings are pushed once: the stack holds the first page and the settings.
    menu->displaySettings();
    EXPECT_EQ(menu->navigationController(), stack);
    EXPECT_EQ(stack->viewControllers().size(), 2u);
    EXPECT_EQ(stack->topViewController(), settings);
    // The menu was closed before, so a window here means that displaySettings showed the menu as
    // well.
    EXPECT_NE(settings->view()->window(), nullptr);
}

} // namespace
