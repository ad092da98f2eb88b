/*
 * Checks the busy box that is laid over a view: its size, its contents, its place and its removal.
 * The indicator is driven through static calls that share one current box, which shownBox returns.
 * Showing puts that box into the given view, replacing one already up, and hiding takes it out.
 * Because the box is shared, each test hides it before ending, or the next case would start with
 * one showing.
 */
#include "MTK/Nxux/Widgets/UXActivityIndicator.h"
#include "Support/UI/Host.h"

#include <gtest/gtest.h>

using namespace Platform::UI;

TEST(UXActivityIndicator, TheBoxIsSizedByTheDeviceAndItsTextAndKeptCentred)
{
    const std::string longText = "Converting the whole song, please wait";
    // Measured in the 18-point system font, the one the label is checked for below, so the
    // expected width follows the font on any machine.
    const float longWidth = Font::system(18).widthOf(longText);
    const struct {
        const char* model;
        std::optional<std::string> text;
        float side;
    } cases[] = {{"pad", std::nullopt, 140},
                 {"phone", std::nullopt, 120},
                 {"phone", std::string(), 120},
                 {"phone", std::string("Wait"), 120},
                 {"pad", longText, longWidth + 30}};
    for (const auto& c : cases) {
        TestSupport::UI::Host host(c.model);
        auto view = View::make({0, 0, 300, 400});
        host.window().addSubview(view);
        UXActivityIndicator::showActivityIndicatorWithText(*view, c.text);
        // Holding the box here keeps it alive after it is hidden, so its missing superview can
        // still be checked at the end.
        const auto box = UXActivityIndicator::shownBox();
        ASSERT_TRUE(box);
        EXPECT_EQ(box->superview(), view);
        EXPECT_NEAR(box->frame().width(), c.side, 0.01) << c.model;
        EXPECT_EQ(box->frame().height(), box->frame().width());
        EXPECT_EQ(box->center(), (Point{150, 200}));
        EXPECT_TRUE(box->spinner->isAnimating());
        const float s = box->bounds().width(), spinner = box->spinner->bounds().height();
        if (!c.text || c.text->empty()) {
            EXPECT_FALSE(box->label);
            EXPECT_EQ(box->spinner->center(), (Point{s / 2, s / 2}));
        } else {
            ASSERT_TRUE(box->label);
            EXPECT_EQ(box->label->text(), *c.text);
            EXPECT_EQ(box->label->font().size(), 18.0f);
            // Spinner and text centred together: the spinner's top and the text's row.
            const Rect spinnerInBox = box->spinner->convertRectTo(box->spinner->bounds(), box.get());
            const Rect labelInBox = box->label->convertRectTo(box->label->bounds(), box.get());
            // Spinner, a gap of 10 and a text row of 24 form one column, which is why 34 is added
            // to the spinner's height before halving the space left over.
            EXPECT_NEAR(spinnerInBox.minY(), (s - spinner - 34) / 2, 0.01);
            EXPECT_NEAR(spinnerInBox.midX(), s / 2, 0.01);
            EXPECT_NEAR(labelInBox.minY(), spinnerInBox.minY() + spinner + 10, 0.01);
            // The label spans the whole width of the box, not just its text.
            EXPECT_EQ(labelInBox.size, (Size{s, 24}));
        }
        // Kept centred when the view changes size.
        view->setFrame({0, 0, 500, 600});
        // The box follows the view without another show call: the middle of 500 x 600 is (250,
        // 300).
        EXPECT_NEAR(box->center().x, 250, 0.01);
        EXPECT_NEAR(box->center().y, 300, 0.01);
        UXActivityIndicator::hideActivityIndicator();
        EXPECT_FALSE(box->superview());
        EXPECT_FALSE(UXActivityIndicator::shownBox());
    }
}

TEST(UXActivityIndicator, OneBoxAtATimeAndTouchesOffWhileItShows)
{
    TestSupport::UI::Host host("phone");
    auto first = View::make({0, 0, 300, 400}), second = View::make({0, 0, 200, 200});
    host.window().addSubview(first);
    host.window().addSubview(second);
    UXActivityIndicator::showActivityIndicatorAndDisableUserInteractionWithText(*first, std::string("Loading"));
    const auto earlier = UXActivityIndicator::shownBox();
    EXPECT_FALSE(first->isUserInteractionEnabled());
    // Showing a box in the second view takes the first one down, but does not turn touches in the
    // first view back on. That takes the call below.
    UXActivityIndicator::showActivityIndicatorWithText(*second, std::nullopt);
    EXPECT_FALSE(earlier->superview());
    EXPECT_EQ(UXActivityIndicator::shownBox()->superview(), second);

    // The view passed in is the one whose touches return. The box that goes is the one showing,
    // although it sits in the second view.
    UXActivityIndicator::hideActivityIndicatorAndEnableUserInteraction(*first);
    EXPECT_TRUE(first->isUserInteractionEnabled());
    EXPECT_FALSE(UXActivityIndicator::shownBox());
    UXActivityIndicator::hideActivityIndicator(); // none shown: nothing
}
