/*
 * These tests pin down small helpers that work on plain views: placing and resizing, cutting a
 * strip off one side, fitting a size into a rectangle, and finding subviews by class. Most are
 * tables whose cases each start from a new view at (10, 20), 200 x 100, so no case depends on
 * another. The expected rectangles are therefore worked out from that one frame. The last test
 * builds a small tree of views, and ends with a scroll view that takes its content size from its
 * subview.
 */
#include "MTK/Nxux/Widgets/UXScrollView.h"
#include "MTK/Nxux/Widgets/UXViewExtension.h"
#include "Platform/UI/Views/ImageView.h"
#include "Platform/UI/Views/Label.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Platform::UI;

TEST(UXViewExtension, GeometryHelpers)
{
    // Each call makes a new view, so a case that changes its view leaves the others untouched.
    const auto view = [] { return View::make({10, 20, 200, 100}); };
    const EdgeInsets insets{10, 20, 10, 20}; // bounds reduced to (20, 10, 160, 80)
    const struct {
        const char* what;
        // The result is computed only when the loop calls it. The lambdas refer to the locals
        // above, which live as long as the table does.
        std::function<Rect()> result;
        // With a scalar of 0.25, sides 0 and 1 take 25 of the height at the top and bottom, and
        // sides 2 and 3 take 50 of the width at the left and right. The offset pushes the strip
        // inwards: side 1 starts at 100 - 25 - 5 = 70 and side 3 at 200 - 50 - 5 = 145. Any other
        // side gives the whole bounds, without the offset.
        Rect expected;
    } cases[] = {
        {"top-left bounds keep the corner",
         [&] {
             // The corner stays at (10, 20) and only the size becomes 60 x 30, although the
             // rectangle passed in starts at zero.
             auto v = view();
             UXViewExtension::setTopLeftBounds(*v, {0, 0, 60, 30});
             return v->frame();
         },
         {10, 20, 60, 30}},
        {"top-left bounds size",
         [&] {
             auto v = view();
             UXViewExtension::setTopLeftBoundsSize(*v, {300, 10});
             return v->frame();
         },
         {10, 20, 300, 10}},
        {"absolute bounds make the frame",
         [&] {
             // The rectangle is taken as the new frame, so both the place and the size change.
             auto v = view();
             UXViewExtension::setAbsoluteBounds(*v, {5, 6, 70, 80});
             return v->frame();
         },
         {5, 6, 70, 80}},
        {"absolute bounds start at the origin",
         [&] {
             // The position goes into the frame alone; the view's own coordinates still start at
             // zero.
             auto v = view();
             UXViewExtension::setAbsoluteBounds(*v, {5, 6, 70, 80});
             return v->bounds();
         },
         {0, 0, 70, 80}},
        {"absolute top-left position",
         [&] {
             auto v = view();
             UXViewExtension::setAbsoluteTopLeftPosition(*v, {1, 2});
             return v->frame();
         },
         {1, 2, 200, 100}},
        {"side 0, offset",
         [&] { return UXViewExtension::rectWithScalarFromQuadrant(*view(), 0.25f, 0, 5); },
         {0, 5, 200, 25}},
        {"side 1, offset",
         [&] { return UXViewExtension::rectWithScalarFromQuadrant(*view(), 0.25f, 1, 5); },
         {0, 70, 200, 25}},
        {"side 2, offset",
         [&] { return UXViewExtension::rectWithScalarFromQuadrant(*view(), 0.25f, 2, 5); },
         {5, 0, 50, 100}},
        {"side 3, offset",
         [&] { return UXViewExtension::rectWithScalarFromQuadrant(*view(), 0.25f, 3, 5); },
         {145, 0, 50, 100}},
        {"other side, offset",
         [&] { return UXViewExtension::rectWithScalarFromQuadrant(*view(), 0.25f, 4, 5); },
         {0, 0, 200, 100}},
        {"side 0, insets",
         [&] { return UXViewExtension::rectWithScalarFromQuadrant(*view(), 0.25f, 0, insets); },
         {20, 10, 160, 20}},
        {"side 1, insets",
         [&] { return UXViewExtension::rectWithScalarFromQuadrant(*view(), 0.25f, 1, insets); },
         {20, 60, 160, 20}},
        {"side 2, insets",
         [&] { return UXViewExtension::rectWithScalarFromQuadrant(*view(), 0.25f, 2, insets); },
         {20, 10, 40, 80}},
        {"side 3, insets",
         [&] { return UXViewExtension::rectWithScalarFromQuadrant(*view(), 0.25f, 3, insets); },
         {150, 10, 40, 80}},
        {"other side, insets",
         [&] { return UXViewExtension::rectWithScalarFromQuadrant(*view(), 0.25f, -1, insets); },
         {20, 10, 160, 80}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.result(), c.expected) << c.what;

    // The last column follows two steps, each keeping the proportions. 400 x 400 into 200 x 100
    // first becomes 200 x 200 to suit the width, then 100 x 100 to suit the height. 100 x 400
    // passes the first step and is then scaled by a quarter to 25 x 100.
    const struct {
        Size size;
        Rect into;
        Size expected;
    } sizes[] = {
        {{400, 200}, {0, 0, 100, 100}, {100, 50}},  // too wide
        {{100, 400}, {0, 0, 200, 100}, {25, 100}},  // too tall
        {{400, 400}, {0, 0, 200, 100}, {100, 100}}, // width first, then height
        {{50, 50}, {0, 0, 100, 100}, {50, 50}},     // fits: never enlarged
    };
    for (const auto& s : sizes)
        EXPECT_EQ(UXViewExtension::adaptSizeForRect(s.size, s.into), s.expected)
            << s.size.width << "x" << s.size.height;
}

TEST(UXViewExtension, FrameHelpers)
{
    // Every change starts from the same frame. A relative move of (5, -5) turns (10, 20) into (15,
    // 15), and a negative increase takes height off the bottom while the top stays at 20.
    const struct {
        const char* what;
        std::function<void(View&)> change;
        Rect frame;
    } cases[] = {
        {"position", [](View& v) { UXViewExtension::setPositionXAndY(v, 3, 4); }, {3, 4, 200, 100}},
        {"origin",
         [](View& v) {
             UXViewExtension::setFrameOrigin(v, {-5, 7});
         },
         {-5, 7, 200, 100}},
        {"relative move", [](View& v) { UXViewExtension::moveRelativeXAndY(v, 5, -5); }, {15, 15, 200, 100}},
        {"taller", [](View& v) { UXViewExtension::increaseHeight(v, 30); }, {10, 20, 200, 130}},
        {"shorter", [](View& v) { UXViewExtension::increaseHeight(v, -30); }, {10, 20, 200, 70}},
    };
    for (const auto& c : cases) {
        auto v = View::make({10, 20, 200, 100});
        c.change(*v);
        EXPECT_EQ(v->frame(), c.frame) << c.what;
    }

    auto v = View::make();
    UXViewExtension::setVisible(*v, false);
    EXPECT_TRUE(v->isHidden());
    UXViewExtension::setAutoresizingMaskAllEdges(*v);
    EXPECT_EQ(v->autoresizingMask(), 0x3fu);
    // Channels are divided by 255, so 51 becomes 0.2, and the colour is opaque.
    EXPECT_EQ(UXViewExtension::colorWithIntegerRGB(255, 0, 51), (Color{1, 0, 0.2f, 1}));
}

TEST(UXViewExtension, SubviewsByClass)
{
    auto parent = View::make();
    auto plain = View::make();
    auto scroller = ScrollView::make({});
    auto derived = std::make_shared<UXScrollView>();
    auto label = Label::make({});
    // The order matters: the derived scroll view comes before the plain one, so a search that
    // accepts subclasses and one that does not give different answers.
    for (const View::Ptr& child : std::initializer_list<View::Ptr>{label, derived, plain, scroller})
        parent->addSubview(child);

    EXPECT_EQ(UXViewExtension::getFirstSubviewThatIsKindOfClass<ScrollView>(*parent), derived);
    // Only the exact class counts here, so the UXScrollView in front is passed over.
    EXPECT_EQ(UXViewExtension::getFirstSubviewThatIsMemberOfClass<ScrollView>(*parent), scroller);
    EXPECT_EQ(UXViewExtension::getSubviewsThatAreKindOfClass<ScrollView>(*parent),
              (std::vector<std::shared_ptr<ScrollView>>{derived, scroller}));
    // The label and both scroll views are views too, but of derived classes, so just the plain one
    // remains.
    EXPECT_EQ(UXViewExtension::getSubviewsThatAreMembersOfClass<View>(*parent), (std::vector<View::Ptr>{plain}));
    EXPECT_FALSE(UXViewExtension::getFirstSubviewThatIsKindOfClass<ImageView>(*parent));

    // The children lose their parent but stay alive, because the test still holds them; that is
    // why the label can be asked for its superview.
    UXViewExtension::removeSubviews(*parent);
    EXPECT_TRUE(parent->subviews().empty());
    EXPECT_FALSE(label->superview());

    // A scroll view from a layout scrolls over its one subview.
    derived->addSubview(View::make({0, 0, 640, 90}));
    // The content size is taken from the subview during this call, so the subview has to be added
    // first.
    derived->awakeFromLayout();
    EXPECT_EQ(derived->contentSize(), (Size{640, 90}));
}
