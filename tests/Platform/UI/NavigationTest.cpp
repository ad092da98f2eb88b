#include "Platform/UI/Navigation/NavigationController.h"
#include "Platform/UI/Views/ClassRegistry.h"
#include "Support/UI/Host.h"

#include <gtest/gtest.h>

using namespace Platform::UI;

namespace {

class Page : public ViewController {
public:
    Page(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) { setTitle(name_); }
    std::string className() const override { return "NavigationTestPage"; }
    void viewWillAppear(bool) override { log_.push_back(name_ + " willAppear"); }
    void viewDidAppear(bool) override { log_.push_back(name_ + " didAppear"); }
    void viewWillDisappear(bool) override { log_.push_back(name_ + " willDisappear"); }
    void viewDidDisappear(bool) override { log_.push_back(name_ + " didDisappear"); }
    void willRotateToInterfaceOrientation(InterfaceOrientation, double) override
    {
        log_.push_back(name_ + " willRotate");
    }
    int edits = 0;
    void edit(Control*) { ++edits; }

private:
    std::string name_;
    std::vector<std::string>& log_;
};

struct NavigationScene {
    TestSupport::UI::Host host{"phone"};
    std::vector<std::string> log;
    std::shared_ptr<Page> presets = std::make_shared<Page>("Presets", log);
    std::shared_ptr<Page> pack = std::make_shared<Page>("Pack", log);
    std::shared_ptr<NavigationController> nav = std::make_shared<NavigationController>(presets);

    NavigationScene()
    {
        host.setRoot(nav);
        log.clear();
    }
    void tapButton(const std::shared_ptr<Button>& button)
    {
        ASSERT_TRUE(button);
        host.tap(button->convertPointTo({button->bounds().midX(), button->bounds().midY()}, nullptr));
    }
};

} // namespace

TEST(NavigationController, AnAnimatedPushAndPopReportAppearanceInOrderOverThePushTime)
{
    NavigationScene s;
    EXPECT_EQ(s.presets->view()->frame(), Rect(0, 44, 320, 524));
    s.nav->pushViewController(s.pack, true);
    EXPECT_EQ(s.log, (std::vector<std::string>{"Presets willDisappear", "Pack willAppear"}));
    EXPECT_EQ(s.nav->navigationBar()->titleLabel()->text(), "Pack");
    ASSERT_TRUE(s.nav->navigationBar()->leftButton());
    EXPECT_EQ(s.nav->navigationBar()->leftButton()->titleForState(kStateNormal), "Presets");
    s.host.advance(0.29);
    EXPECT_EQ(s.log.size(), 2u);
    s.host.advance(0.02);
    EXPECT_EQ(s.log, (std::vector<std::string>{"Presets willDisappear", "Pack willAppear", "Presets didDisappear",
                                               "Pack didAppear"}));
    EXPECT_EQ(s.pack->view()->frame(), Rect(0, 44, 320, 524));
    EXPECT_FALSE(s.presets->view()->superview());
    EXPECT_EQ(s.nav->topViewController(), s.pack);

    // Only the top controller turns with the interface.
    s.log.clear();
    s.host.window().rotateTo(InterfaceOrientation::LandscapeLeft, 0.4);
    EXPECT_EQ(s.log, std::vector<std::string>{"Pack willRotate"});
    s.host.window().rotateTo(InterfaceOrientation::Portrait, 0.4);

    // The back button pops, and the pop returns what it took off.
    s.log.clear();
    s.tapButton(s.nav->navigationBar()->leftButton());
    s.host.advance(0.31);
    EXPECT_EQ(s.log, (std::vector<std::string>{"Pack willDisappear", "Presets willAppear", "Pack didDisappear",
                                               "Presets didAppear"}));
    EXPECT_EQ(s.nav->viewControllers().size(), 1u);
    s.nav->pushViewController(s.pack, false);
    EXPECT_EQ(s.nav->popViewController(false), s.pack);
    EXPECT_EQ(s.nav->popViewController(false), nullptr);
}

TEST(NavigationController, BarButtonsAndToolbarItemsRunTheirActions)
{
    ClassRegistry::shared().addAction<Page>("NavigationTestPage", "edit:", &Page::edit);
    NavigationScene s;
    s.presets->navigationItem().rightBarButtonItem =
        BarButtonItem::make("Edit", BarButtonStyle::Bordered, s.presets, "edit:");
    s.nav->updateNavigationBar();
    s.tapButton(s.nav->navigationBar()->rightButton());
    EXPECT_EQ(s.presets->edits, 1);

    s.nav->setToolbarHidden(false);
    EXPECT_EQ(s.presets->view()->frame(), Rect(0, 44, 320, 480));
    s.nav->toolbar()->setItems({BarButtonItem::make("Save", BarButtonStyle::Done, s.presets, "edit:")});
    s.tapButton(s.nav->toolbar()->buttonAtIndex(0));
    EXPECT_EQ(s.presets->edits, 2);
    std::string error;
    EXPECT_FALSE(BarButtonItem::make("x")->setAction(s.presets, "missing:", &error));
    EXPECT_NE(error.find("missing:"), std::string::npos);
}
