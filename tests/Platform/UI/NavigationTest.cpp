/*
 * Checks how a navigation controller pushes, pops and lays out its pages, how bar and toolbar
 * buttons run their actions, how a toolbar shares out its width and whether a bar's title stands
 * out from the bar. Pages write their appearance calls into one log, so the order between the page
 * that leaves and the page that comes can be compared as a single list. Tests move time on through
 * the host, which lets them look just before and just after an animation ends.
 */
#include "Platform/UI/Navigation/NavigationBar.h"
#include "Platform/UI/Navigation/NavigationController.h"
#include "Platform/UI/Views/ClassRegistry.h"
#include "Support/UI/Host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace Platform::UI;

namespace {

class Page : public ViewController {
public:
    // The title is set from the member, because the parameter has already been moved from.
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
    // A reference, so the log has to outlive every page that writes to it.
    std::vector<std::string>& log_;
};

// The order of the members matters: the log exists before the pages that refer to it, and presets
// before the controller built on it. Destruction runs the other way, so the log outlasts the
// pages' owners here.
struct NavigationScene {
    TestSupport::UI::Host host{"phone"};
    std::vector<std::string> log;
    std::shared_ptr<Page> presets = std::make_shared<Page>("Presets", log);
    std::shared_ptr<Page> pack = std::make_shared<Page>("Pack", log);
    std::shared_ptr<NavigationController> nav = std::make_shared<NavigationController>(presets);

    NavigationScene()
    {
        host.setRoot(nav);
        // Drops whatever was logged while the root was being set, so a test sees only its own
        // steps.
        log.clear();
    }
    void tapButton(const std::shared_ptr<Button>& button)
    {
        // A null button ends this helper before it is dereferenced, but the calling test carries
        // on after the recorded failure.
        ASSERT_TRUE(button);
        host.tap(button->convertPointTo({button->bounds().midX(), button->bounds().midY()}, nullptr));
    }
};

} // namespace

TEST(NavigationController, AnAnimatedPushAndPopReportAppearanceInOrderOverThePushTime)
{
    NavigationScene s;
    // The bar takes 44 of the phone's 568 points, which leaves 524.
    EXPECT_EQ(s.presets->view()->frame(), Rect(0, 44, 320, 524));
    s.nav->pushViewController(s.pack, true);
    // Right after the push only the two "will" calls have come; the "did" calls wait for the
    // animation.
    EXPECT_EQ(s.log, (std::vector<std::string>{"Presets willDisappear", "Pack willAppear"}));
    EXPECT_EQ(s.nav->navigationBar()->titleLabel()->text(), "Pack");
    ASSERT_TRUE(s.nav->navigationBar()->leftButton());
    EXPECT_EQ(s.nav->navigationBar()->leftButton()->titleForState(kStateNormal), "Presets");
    // The two advances bracket the end of the push: nothing new at 0.29 seconds, both "did" calls
    // by 0.31.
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
    // The last controller stays: popping it changes nothing and returns null.
    EXPECT_EQ(s.nav->popViewController(false), nullptr);
}

TEST(NavigationController, BarButtonsAndToolbarItemsRunTheirActions)
{
    ClassRegistry::shared().addAction<Page>("NavigationTestPage", "edit:", &Page::edit);
    NavigationScene s;
    s.presets->navigationItem().rightBarButtonItem =
        BarButtonItem::make("Edit", BarButtonStyle::Bordered, s.presets, "edit:");
    // The item was changed after the controller was set up, so the bar is brought up to date
    // before its button is looked for.
    s.nav->updateNavigationBar();
    s.tapButton(s.nav->navigationBar()->rightButton());
    EXPECT_EQ(s.presets->edits, 1);

    s.nav->setToolbarHidden(false);
    // The toolbar takes another 44 points from the page: 524 - 44 = 480.
    EXPECT_EQ(s.presets->view()->frame(), Rect(0, 44, 320, 480));
    s.nav->toolbar()->setItems({BarButtonItem::make("Save", BarButtonStyle::Done, s.presets, "edit:")});
    s.tapButton(s.nav->toolbar()->buttonAtIndex(0));
    EXPECT_EQ(s.presets->edits, 2);
    std::string error;
    // An action that is not registered is refused, and the error names it.
    EXPECT_FALSE(BarButtonItem::make("x")->setAction(s.presets, "missing:", &error));
    EXPECT_NE(error.find("missing:"), std::string::npos);
}

// Views of their own keep their widths, centred on the bar; flexible spaces share the rest.
TEST(Toolbar, CustomViewsKeepTheirWidthsAndSpacesShareTheRest)
{
    auto bar = std::make_shared<Toolbar>();
    bar->setFrame(Rect(0, 0, 320, Toolbar::kHeight));
    const auto a = View::make(Rect(0, 0, 60, 30)), b = View::make(Rect(0, 0, 100, 30)),
               c = View::make(Rect(0, 0, 40, 20));
    bar->setItems({BarButtonItem::withCustomView(a), BarButtonItem::flexibleSpace(), BarButtonItem::withCustomView(b),
                   BarButtonItem::flexibleSpace(), BarButtonItem::withCustomView(c)});
    // The views take 60 + 100 + 40 = 200 of 320 points, so each space gets 60. That puts b at 60 +
    // 60 = 120 and c at 220 + 60 = 280. Heights are centred in 44: (44 - 30) / 2 = 7 and (44 - 20)
    // / 2 = 12.
    EXPECT_EQ(a->frame(), Rect(0, 7, 60, 30));
    EXPECT_EQ(b->frame(), Rect(120, 7, 100, 30));
    EXPECT_EQ(c->frame(), Rect(280, 12, 40, 20));
    // An item with a view of its own has no button to give.
    EXPECT_EQ(bar->buttonAtIndex(0), nullptr);
    bar->setItems({BarButtonItem::make("One")});
    EXPECT_EQ(a->superview(), nullptr) << "the views of earlier items leave the bar";
    EXPECT_EQ(bar->buttonAtIndex(0)->frame(), Rect(0, 0, 320, Toolbar::kHeight));
}

namespace {

// WCAG's relative luminance of a colour, its channels 0..1.
double luminance(double r, double g, double b)
{
    const auto linear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    // The weights add up to 1, so white comes out as 1 and black as 0.
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

} // namespace

// Whatever its style, a bar's title reads against the colour the bar is drawn in (a dark
// title on the black bar was left unreadable).
TEST(NavigationBar, ItsTitleReadsOnEitherStyle)
{
    for (const BarStyle style : {BarStyle::Default, BarStyle::Black}) {
        SCOPED_TRACE(style == BarStyle::Black ? "black" : "default");
        TestSupport::UI::Host host("phone");
        auto page = std::make_shared<ViewController>();
        host.setRoot(page);
        auto bar = std::make_shared<NavigationBar>();
        bar->setFrame(Rect(0, 0, 320, NavigationBar::kHeight));
        bar->setBarStyle(style);
        NavigationItem item;
        item.title = "BPM 120.0";
        bar->setItems({&item});
        page->view()->addSubview(bar);
        const Image drawn = host.render();
        const float scale = static_cast<float>(drawn.pixelWidth()) / bar->window()->bounds().width();
        // A spot near the corner, away from the title, stands for the colour behind it.
        const Point corner = bar->convertPointTo({2, 2}, nullptr);
        const Pixel p = drawn.pixelAt(static_cast<int>(corner.x * scale), static_cast<int>(corner.y * scale));
        const Color title = bar->titleLabel()->textColor();
        const double back = luminance(p.r / 255.0, p.g / 255.0, p.b / 255.0),
                     front = luminance(title.r, title.g, title.b);
        // The contrast ratio puts the lighter colour on top, so one formula serves light on dark
        // and dark on light. WCAG asks for 4.5 to 1 for text of normal size.
        EXPECT_GE((std::max(back, front) + 0.05) / (std::min(back, front) + 0.05), 4.5);
    }
}
