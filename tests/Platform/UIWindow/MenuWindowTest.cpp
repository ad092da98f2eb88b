// The tablet's menu in a real window under the private X server, on the program's own engine
// (null device, settings in memory): a click from outside on the menu button shows the menu's
// popover, and a click outside the popover closes it and turns the menu button off; the
// shipped pages and the news of a loopback router; a page of HTML in WebKit's view.

#include "Application/Sources/Startup/ProgramWebViews.h"
#include "MTK/GlobalMenu/GlobalMenuFooterButton.h"
#include "MTK/GlobalMenu/GlobalMenuJSONViewController.h"
#include "MTK/GlobalMenu/GlobalMenuNewsViewController.h"
#include "MTK/GlobalMenu/GlobalMenuWebViewController.h"
#include "MTK/GlobalMenu/MenuArchiveFixture.h"
#include "Platform/UI/Navigation/NavigationController.h"
#include "Platform/UI/WebKit/GtkWebView.h"
#include "Platform/UIWindow/OutsideInput.h"
#include "Platform/UIWindow/PrivateDisplay.h"
#include "Platform/UIWindow/TabletProgram.h"
#include "Support/Net/LoopbackHttpServer.h"
#include "Support/Net/TestCertificates.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Platform::UI;
using namespace std::chrono_literals;

TEST(MenuWindow, TheMenuButtonShowsThePopoverAndAClickOutsideClosesItAndTurnsTheButtonOff)
{
    UI_WINDOW_TEST_NEEDS_DISPLAY();
    UI_WINDOW_TEST_NEEDS_XDOTOOL();
    UiWindowTest::TabletProgram program("menu");
    auto& loop = program.loop;
    auto& host = *program.host;
    auto& main = program.main;
    loop.RunFor(600ms); // the menu is made after the view
    ASSERT_NE(main->menu, nullptr);

    UiWindowTest::click(host, *main->menuButton);
    ASSERT_TRUE(loop.RunUntil([&] { return main->menu->isShown(); }, 5s)) << "the popover shows";
    EXPECT_EQ(main->menuButton->value(), 1.0f);
    const Rect popover = main->menu->popover()->frame();
    const Point outside{popover.minX() > 200 ? 100.0f : popover.maxX() + 100, popover.maxY() - 20};
    ASSERT_FALSE(popover.contains(outside));
    UiWindowTest::clickAt(host, outside);
    ASSERT_TRUE(loop.RunUntil([&] { return !main->menu->isShown(); }, 5s)) << "a click outside closes it";
    EXPECT_EQ(main->menuButton->value(), 0.0f);
}

// The menu's pages on the program's own services: the edition's shipped archive gives the
// first page's rows, and a click on its news row shows the advisories a loopback router
// answered with, once the list has filled.
TEST(MenuWindow, TheShippedHomePageListsItsRowsAndItsNewsRowShowsTheRoutersNews)
{
    UI_WINDOW_TEST_NEEDS_DISPLAY();
    UI_WINDOW_TEST_NEEDS_XDOTOOL();
    TestSupport::LoopbackHttpServer router(TestSupport::LoopbackHttpServer::Security::Tls);
    router.routes().Get("/remote_apps_interactions/router.php", [](const httplib::Request&, httplib::Response& answer) {
        answer.set_content("<advisories><advisory><title>New amp</title><message>A new amp is here.</message>"
                           "<url>https://example.org/amp</url><urlbutton>More</urlbutton>"
                           "<closebutton>Close</closebutton></advisory></advisories>",
                           "text/xml");
    });
    ASSERT_TRUE(router.start());
    const std::string archive = "org.tonewell.tonewellpadfull.app.zip";
    UiWindowTest::TabletProgram program(
        "menu pages", [&](KelvoAppServices& services, Platform::UserDefaults& settings) {
            settings.SetString("routerHost", "127.0.0.1:" + std::to_string(router.port()));
            settings.SetString("extraCaFile", TestSupport::TestCertificates::Get().authority.string());
            const auto resources = services.files->folders().Resources();
            std::filesystem::create_directories(resources);
            std::filesystem::copy_file(std::filesystem::path(TONEWELL_SOURCE_RESOURCES) / archive, resources / archive);
        });
    auto& loop = program.loop;
    auto& host = *program.host;
    auto& main = program.main;
    loop.RunFor(600ms);
    ASSERT_NE(main->menu, nullptr);
    UiWindowTest::click(host, *main->menuButton);
    const auto home = [&] {
        const auto stack = main->menu->navigationController();
        return stack ? std::dynamic_pointer_cast<GlobalMenuJSONViewController>(stack->topViewController()) : nullptr;
    };
    ASSERT_TRUE(loop.RunUntil([&] { return main->menu->isShown() && home() != nullptr; }, 10s));
    const auto page = home();
    ASSERT_EQ(page->tableData().size(), 5u);
    EXPECT_EQ(page->tableData()[1].action, "appevent://news");
    ASSERT_TRUE(loop.RunUntil([&] { return main->menu->numberOfNews() == 1; }, 15s)) << "the news fills after 5 s";
    EXPECT_FALSE(main->newsCircle->isHidden());
    page->viewWillAppear(false);
    loop.RunFor(200ms);
    const auto newsRow = page->table()->cellForRow({0, 1});
    ASSERT_NE(newsRow, nullptr);
    UiWindowTest::click(host, *newsRow);
    const auto news = [&] {
        return std::dynamic_pointer_cast<GlobalMenuNewsViewController>(
            main->menu->navigationController()->topViewController());
    };
    ASSERT_TRUE(loop.RunUntil([&] { return news() != nullptr; }, 5s)) << "the news row opens the news";
    ASSERT_EQ(news()->tableData().size(), 1u);
    EXPECT_EQ(news()->tableData()[0].title, "New amp");
}

// A menu whose first page is HTML, in WebKit's view: the page loads, its two-entry footer
// shows as two buttons in the toolbar, and a click on its close link closes the menu.
TEST(MenuWindow, AnHtmlHomePageLoadsInWebKitShowsItsFooterAndItsCloseLinkClosesTheMenu)
{
    UI_WINDOW_TEST_NEEDS_DISPLAY();
    UI_WINDOW_TEST_NEEDS_XDOTOOL();
    const std::string home =
        "<!DOCTYPE html><html><head><meta charset=utf-8><title>Home</title><script>"
        "var footer_data = {footer: [{name: 'Home', action: 'appfooterurl://home.html'},"
        " {name: 'Shop', action: 'browser://shop.example'}]};"
        "function init() {}</script></head><body style='margin:0'>"
        "<a href='appevent://closebrowser' style='position:fixed;left:0;top:0;right:0;bottom:0'>Close</a>"
        "</body></html>";
    std::optional<ProgramWebViews> webViews; // outlives the program, whose pages hold its views
    UiWindowTest::TabletProgram program("menu web page", [&](KelvoAppServices& services, Platform::UserDefaults&) {
        const auto resources = services.files->folders().Resources();
        std::filesystem::create_directories(resources);
        MenuTest::WriteArchive(resources / "org.tonewell.tonewellpadfull.app.zip", {{"home.html", home}});
    });
    webViews.emplace(program.files.folders(), program.sink);
    auto& loop = program.loop;
    auto& host = *program.host;
    auto& main = program.main;
    loop.RunFor(600ms);
    ASSERT_NE(main->menu, nullptr);
    UiWindowTest::click(host, *main->menuButton);
    const auto page = [&] {
        const auto stack = main->menu->navigationController();
        return stack ? std::dynamic_pointer_cast<GlobalMenuWebViewController>(stack->topViewController()) : nullptr;
    };
    ASSERT_TRUE(
        loop.RunUntil([&] { return main->menu->isShown() && page() && page()->footerItems().size() == 3; }, 20s))
        << "the page loads and tells its footer";
    ASSERT_NE(std::dynamic_pointer_cast<GtkWebView>(page()->webView()), nullptr) << "WebKit shows the page";
    EXPECT_EQ(page()->title(), "Home");
    const auto stack = main->menu->navigationController();
    EXPECT_FALSE(stack->isToolbarHidden());
    std::vector<std::string> buttons;
    for (const auto& item : stack->toolbar()->items())
        if (const auto button = std::dynamic_pointer_cast<GlobalMenuFooterButton>(item->customView())) {
            EXPECT_NE(button->window(), nullptr) << button->titleForState(kStateNormal) << " is in the window";
            buttons.push_back(button->titleForState(kStateNormal));
        }
    EXPECT_EQ(buttons, (std::vector<std::string>{"Home", "Shop"}));

    loop.RunFor(300ms);
    UiWindowTest::click(host, *page()->webView());
    ASSERT_TRUE(loop.RunUntil([&] { return !main->menu->isShown(); }, 10s)) << "the page's close link closes the menu";
    EXPECT_EQ(main->menuButton->value(), 0.0f);
}
