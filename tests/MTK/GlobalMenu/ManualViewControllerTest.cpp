// The manual viewer over a recording web view: when the manual loads, what its links do,
// how it closes inside the menu's stack and over the main screen, and the menu's answer
// in a build without a router.

#include "MTK/GlobalMenu/ManualViewController.h"
#include "MenuFixture.h"
#include "Platform/UI/Layout/LayoutLoader.h"
#include "Platform/UI/Navigation/NavigationController.h"
#include "Platform/UI/Services/RecordingWebView.h"
#include "Platform/UrlOpener/UrlOpener.h"

namespace {

using namespace MenuTest;
using namespace Platform::UI;

const std::string kManual = "https://router.example/remote_apps_interactions/router.php?R=USERMAN";

// The fixture shares one recorder between the test and the viewer. `view` stays null until a
// viewer creates its web view, so a test can tell whether anything was created, and must not ask
// for calls before then.
class Manual : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The viewer comes from its generated layout, through the loader the program uses.
        LayoutLoader::shared();
        // The factory keeps a reference to the web view it hands out, so the test can read its
        // calls and end its load by hand. A later creation would replace `view`.
        WebView::installFactory([this] {
            view = std::make_shared<RecordingWebView>();
            return view;
        });
    }
    // The factory captures this fixture, so it is removed before the fixture is destroyed; a web
    // view made later would otherwise write through a dangling pointer.
    void TearDown() override { WebView::installFactory(nullptr); }

    std::shared_ptr<ManualViewController> Make()
    {
        return std::make_shared<ManualViewController>(ManualSetup{{"tonestore://"}, [this](const std::string& url) {
                                                                      // The opener is only asked whether an address may be
                                                                      // opened. A refused one returns false and leaves no
                                                                      // entry, an accepted one goes into `opened`, and
                                                                      // nothing leaves the test.
                                                                      if (!opener.mayOpen(url))
                                                                          return false;
                                                                      opened.push_back(url);
                                                                      return true;
                                                                  }});
    }
    // Requires that the web view exists, since it dereferences `view`. Searching backwards from
    // position 0 can match only at the start, so "load x 60" is kept and "stop" is left out.
    std::vector<std::string> Loads() const
    {
        std::vector<std::string> loads;
        for (const auto& call : view->calls())
            if (call.rfind("load ", 0) == 0)
                loads.push_back(call);
        return loads;
    }
    // Opens the menu on `model` with the viewer as its manual.
    std::shared_ptr<GlobalMenuViewController> Menu(MenuFixture& f, const std::shared_ptr<ManualViewController>& manual)
    {
        auto menu = f.Make();
        // Start returns once the menu has its navigation controller, so the manual is set and the
        // menu displayed on an unpacked menu.
        f.Start(*menu);
        menu->setManualViewController(manual);
        menu->display();
        f.host.advance(1);
        return menu;
    }

    std::shared_ptr<RecordingWebView> view;
    // The scheme stands bare here, while the viewer's setup in Make spells it with "://".
    Platform::UrlOpener opener{{"tonestore"}, [](const std::string&) {}};
    std::vector<std::string> opened;
};

TEST_F(Manual, OverTheMainScreenEveryShowingReloadsAndItsLinksCloseOrLeave)
{
    MenuFixture f("pad");
    const auto manual = Make();
    manual->openUrlPage(kManual);
    EXPECT_FALSE(manual->isViewLoaded()) << "nothing loads before the first showing";
    auto menu = Menu(f, manual);
    EXPECT_EQ(view, nullptr);
    menu->loadManualPage();
    f.host.advance(1);
    // Stops the test here if no web view was made, because Loads would dereference null.
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Loads(), std::vector<std::string>{"load " + kManual + " 60"});
    EXPECT_FALSE(manual->waitingBlack()->isHidden());
    EXPECT_FALSE(manual->closeToolbar()->isHidden()) << "outside a stack the close bar shows";
    // The recorder's load ends only on this call, which lets the test see the black cover both
    // during and after loading.
    view->finishLoad();
    EXPECT_TRUE(manual->waitingBlack()->isHidden());

    EXPECT_FALSE(manual->shouldStartLoadWithRequest(*view, "browser://x.org/help"));
    EXPECT_FALSE(manual->shouldStartLoadWithRequest(*view, "tonestore://app/1"));
    EXPECT_FALSE(manual->shouldStartLoadWithRequest(*view, "browser://"));
    EXPECT_EQ(opened, (std::vector<std::string>{"http://x.org/help", "tonestore://app/1"}));
    EXPECT_TRUE(manual->shouldStartLoadWithRequest(*view, "https://router.example/manual/page2"));
    // This address is a command to the viewer: it hides the bar and is refused as a page.
    EXPECT_FALSE(manual->shouldStartLoadWithRequest(*view, "http://closetoolbar"));
    EXPECT_TRUE(manual->closeToolbar()->isHidden());

    EXPECT_FALSE(manual->shouldStartLoadWithRequest(*view, "http://closebrowser"));
    EXPECT_EQ(view->calls().back(), "stop");
    // Half the slide leaves the view attached but moved down. The full slide added below makes one
    // and a half in total, past the end, when the view must be detached.
    f.host.advance(ManualViewController::kSlideSeconds * 0.5);
    EXPECT_EQ(manual->view()->superview(), f.mainScreen->view()) << "still sliding down";
    EXPECT_GT(manual->view()->frame().minY(), 0);
    f.host.advance(ManualViewController::kSlideSeconds);
    EXPECT_EQ(manual->view()->superview(), nullptr);

    menu->display();
    menu->loadManualPage();
    f.host.advance(1);
    // Loads reads the latest web view, so a count of 2 also shows that both showings used the same
    // one.
    EXPECT_EQ(Loads().size(), 2u) << "the second showing loads the manual again";
}

TEST_F(Manual, InsideTheMenuStackTheCloseBarStaysHiddenAndClosingPops)
{
    MenuFixture f("phone");
    const auto manual = Make();
    manual->openUrlPage(kManual);
    auto menu = Menu(f, manual);
    menu->loadManualPage();
    f.host.advance(1);
    const auto stack = menu->navigationController();
    ASSERT_EQ(stack->topViewController(), manual);
    EXPECT_EQ(Loads().size(), 1u);
    EXPECT_TRUE(manual->closeToolbar()->isHidden());
    EXPECT_TRUE(manual->shouldStartLoadWithRequest(*view, "https://router.example/manual/page2"));
    // Reports a load start by hand, to prove that it does not bring the close bar up while the
    // viewer is in a stack.
    manual->webViewDidStartLoad(*view);
    EXPECT_TRUE(manual->closeToolbar()->isHidden()) << "loading inside the stack";
    manual->shouldStartLoadWithRequest(*view, "http://closebrowser");
    f.host.advance(1);
    EXPECT_NE(stack->topViewController(), manual);
    // The address set while the viewer shows loads at once.
    menu->loadManualPage();
    f.host.advance(1);
    manual->openUrlPage(kManual + "&page=2");
    // Earlier showings leave their loads in the record, so only the last entry is compared.
    EXPECT_EQ(Loads().back(), "load " + kManual + "&page=2 60");
}

TEST_F(Manual, WithoutARouterTheMenuSaysTheServiceIsNotSetUp)
{
    MenuFixture f("pad");
    const auto manual = Make();
    // The viewer was given no address with openUrlPage, which is the state this test is about.
    auto menu = Menu(f, manual);
    menu->loadManualPage();
    f.host.advance(1);
    EXPECT_EQ(manual->isViewLoaded(), false);
    const auto alerts = f.Alerts();
    // Calling back() on an empty vector is undefined, so the test must stop here when no alert was
    // shown.
    ASSERT_FALSE(alerts.empty());
    EXPECT_EQ(alerts.back().message, GlobalMenuViewController::kNotSetUp);
}

} // namespace
