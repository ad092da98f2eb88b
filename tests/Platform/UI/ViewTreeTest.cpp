/*
 * Exercises geometry, drawing, hit testing, resizing and redraw tracking on small trees of views.
 * Drawing is judged by sampling pixels of a snapshot, touches by the view that hitTest returns,
 * and redraws by the region the window hands over. The first two tests share one scene with a
 * turned child, so drawing and touch can be compared at the same point: where the child shows past
 * its parent's edge, it still takes no touch.
 */
#include "Platform/UI/Views/Renderer.h"
#include "Platform/UI/Views/View.h"
#include "Platform/UI/Views/Window.h"
#include "Support/UI/Host.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Platform::UI;

namespace {

const Color kRed{1, 0, 0, 1};
const Color kWhite{1, 1, 1, 1};

// A white parent at (100, 100) with a red 60-point square near its right edge, turned 45°:
// its corners reach 42.4 points from its centre, past the parent's edge.
struct RotatedChild {
    View::Ptr root = View::make(Rect(0, 0, 400, 400));
    View::Ptr parent = View::make(Rect(100, 100, 100, 100));
    View::Ptr child = View::make(Rect(50, 20, 60, 60));

    RotatedChild()
    {
        root->setBackgroundColor(Color{0, 0, 1, 1});
        parent->setBackgroundColor(kWhite);
        child->setBackgroundColor(kRed);
        // The turn is about the child's centre, (80, 50) in the parent and (180, 150) in the root,
        // so the centre stays where the frame put it.
        child->setTransform(AffineTransform::rotation(static_cast<float>(M_PI / 4)));
        root->addSubview(parent);
        parent->addSubview(child);
    }
};

bool isRed(Pixel p) { return p.r > 200 && p.g < 50 && p.b < 50; }

} // namespace

TEST(ViewTree, ARotatedChildDrawsPastItsParentUnlessTheParentClips)
{
    RotatedChild scene;
    const float reach = 30.0f * std::sqrt(2.0f);
    const Rect frame = scene.child->frame();
    // The frame of a turned view is the box around its corners: 80 - 42.43 = 37.57 on the left and
    // 84.85 wide, while bounds keeps the unturned 60.
    EXPECT_NEAR(frame.minX(), 80 - reach, 1e-3);
    EXPECT_NEAR(frame.width(), 2 * reach, 1e-3);
    EXPECT_EQ(scene.child->bounds(), Rect(0, 0, 60, 60));

    // Parent (115, 50) is the window's (215, 150): past the parent's right edge.
    EXPECT_TRUE(isRed(Renderer::snapshot(*scene.root, 1.0f).pixelAt(215, 150)));
    EXPECT_TRUE(isRed(Renderer::snapshot(*scene.root, 1.0f).pixelAt(190, 150)));
    scene.parent->setClipsToBounds(true);
    const Image clipped = Renderer::snapshot(*scene.root, 1.0f);
    EXPECT_EQ(clipped.pixelAt(215, 150), (Pixel{0, 0, 255, 255}));
    EXPECT_TRUE(isRed(clipped.pixelAt(190, 150))) << "inside the parent it still draws";
}

TEST(ViewTree, HitsGoThroughTheTransformAndStayInsideTheParent)
{
    RotatedChild scene;
    // Inside the turned square, outside the square's unturned frame (50..110, 20..80).
    EXPECT_EQ(scene.root->hitTest({180, 112}), scene.child);
    // Inside the unturned frame's corner, outside the turned square.
    EXPECT_EQ(scene.root->hitTest({152, 122}), scene.parent);
    // The child's part beyond the parent's edge is not hit.
    EXPECT_EQ(scene.root->hitTest({215, 150}), scene.root);
    // Conversions round-trip through the turn.
    const Point inChild = scene.child->convertPointFrom({180, 112}, scene.root.get());
    const Point back = scene.child->convertPointTo(inChild, scene.root.get());
    EXPECT_NEAR(back.x, 180, 1e-3);
    EXPECT_NEAR(back.y, 112, 1e-3);
}

TEST(ViewTree, HiddenNearlyTransparentAndNonInteractiveViewsPassTheTouchBeneath)
{
    const struct {
        const char* what;
        bool hidden;
        float alpha;
        bool interactive;
        bool takesIt;
    } cases[] = {
        {"hidden", true, 1.0f, true, false},
        {"alpha 0.005", false, 0.005f, true, false},
        {"not interactive", false, 1.0f, false, false},
        {"alpha 0.02", false, 0.02f, true, true},
    };
    for (const auto& c : cases) {
        auto root = View::make(Rect(0, 0, 100, 100));
        auto beneath = View::make(Rect(0, 0, 100, 100));
        auto cover = View::make(Rect(0, 0, 100, 100));
        root->addSubview(beneath);
        root->addSubview(cover);
        cover->setHidden(c.hidden);
        cover->setAlpha(c.alpha);
        cover->setUserInteractionEnabled(c.interactive);
        // The cover is added last and so lies on top; the cut-off for alpha is somewhere between
        // 0.005 and 0.02.
        EXPECT_EQ(root->hitTest({50, 50}), c.takesIt ? cover : beneath) << c.what;
    }
}

TEST(ViewTree, TheOverlayIsHitFirstEvenBelowLaterViews)
{
    TestSupport::UI::Host host("phone");
    auto overlay = View::make(Rect(0, 0, 100, 100));
    host.window().setOverlay(overlay);
    auto later = View::make(Rect(0, 0, 320, 568));
    host.window().addSubview(later);
    // Both views contain (50, 50); (150, 150) is outside the overlay, so that touch falls through
    // to the later view.
    EXPECT_EQ(host.window().hitTest({50, 50}), overlay);
    EXPECT_EQ(host.window().hitTest({150, 150}), later);
}

TEST(ViewTree, AutoresizingSharesTheChangeAmongTheFlexibleParts)
{
    const struct {
        unsigned mask;
        // The parent grows by 100 across and 50 down. Flexible sizes take it all, 20 + 100 = 120
        // and 20 + 50 = 70; flexible left and top margins move the child to 110 and 60 instead.
        Rect expected; // child (10, 10, 20, 20) in 100 x 100 grown to 200 x 150
    } cases[] = {
        {kAutoresizingNone, Rect(10, 10, 20, 20)},
        {kFlexibleWidth | kFlexibleHeight, Rect(10, 10, 120, 70)},
        {kFlexibleLeftMargin | kFlexibleTopMargin, Rect(110, 60, 20, 20)},
        {kFlexibleLeftMargin | kFlexibleRightMargin, Rect(22.5f, 10, 20, 20)},            // margins 10 and 70 share 100
        {kFlexibleWidth | kFlexibleRightMargin, Rect(10, 10, 20 + 100.0f * 20 / 90, 20)}, // 20 and 70 share 100
    };
    for (const auto& c : cases) {
        auto parent = View::make(Rect(0, 0, 100, 100));
        auto child = View::make(Rect(10, 10, 20, 20));
        child->setAutoresizingMask(c.mask);
        parent->addSubview(child);
        // The child must already be added with its mask set, since this change of the parent's
        // bounds is what moves it. With both side margins flexible, the left one takes 100 * 10 /
        // 80 = 12.5, giving 22.5.
        parent->setBounds(Rect(0, 0, 200, 150));
        const Rect f = child->frame();
        EXPECT_NEAR(f.minX(), c.expected.minX(), 1e-3) << c.mask;
        EXPECT_NEAR(f.minY(), c.expected.minY(), 1e-3) << c.mask;
        EXPECT_NEAR(f.width(), c.expected.width(), 1e-3) << c.mask;
        EXPECT_NEAR(f.height(), c.expected.height(), 1e-3) << c.mask;
    }
}

TEST(ViewTree, ChangesMarkTheirWindowRegionsDirty)
{
    TestSupport::UI::Host host("phone");
    auto view = View::make(Rect(10, 20, 30, 40));
    host.window().addSubview(view);
    // Rendering uses up the region marked by adding the view, so the window starts clean for the
    // changes below.
    host.render();
    EXPECT_FALSE(host.window().needsDisplay());
    view->setNeedsDisplayInRect(Rect(5, 5, 10, 10));
    EXPECT_EQ(host.window().takeDirtyRegion(), Rect(15, 25, 10, 10));
    view->setCenter({100, 100}); // old and new places
    // The 30 by 40 view moves from (10, 20)-(40, 60) to (85, 80)-(115, 120); one rectangle around
    // both is 105 by 100.
    EXPECT_EQ(host.window().takeDirtyRegion(), Rect(10, 20, 105, 100));
    auto detached = View::make(Rect(0, 0, 10, 10));
    detached->setNeedsDisplay(); // no window: nothing to mark, nothing breaks
    EXPECT_FALSE(host.window().needsDisplay());
}

namespace {

// A view that shows only a centred circle of what it and its subviews draw.
struct RoundView final : View {
    // Built from the bounds at each call, so the shape follows the view's size; for 100 by 100 its
    // radius is 50.
    std::optional<Path> contentClipPath() const override
    {
        Path circle;
        circle.addEllipse(bounds());
        return circle;
    }
};

} // namespace

TEST(ViewTree, AViewsClipShapeCutsItsOwnDrawingAndItsSubviews)
{
    auto root = View::make(Rect(0, 0, 100, 100));
    root->setBackgroundColor(Color{0, 0, 1, 1});
    auto round = std::make_shared<RoundView>();
    round->setFrame(Rect(0, 0, 100, 100));
    round->setBackgroundColor(kWhite);
    auto child = View::make(Rect(0, 0, 100, 100));
    child->setBackgroundColor(kRed);
    root->addSubview(round);
    round->addSubview(child);
    const Image picture = Renderer::snapshot(*root, 1.0f);
    EXPECT_TRUE(isRed(picture.pixelAt(50, 50))) << "inside the circle";
    // (3, 3) is about 66 points from the centre, beyond the radius of 50; blue there means that
    // both the view's own white and the child's red were cut.
    EXPECT_EQ(picture.pixelAt(3, 3), (Pixel{0, 0, 255, 255})) << "a corner outside the circle";
}
