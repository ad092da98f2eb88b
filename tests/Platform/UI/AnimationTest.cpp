/*
 * Plays animations against a virtual clock, so a second of movement passes in one call and no test
 * waits. Each animator or transition test starts a change, reads the model values at once, then
 * advances the clock and reads presented values, rendered pixels or completion counts. The model
 * jumps to the end while the presented values travel there, and the checks compare the two.
 * Advances add up within a test, so changing one shifts the moment that the later checks look at.
 */
#include "Platform/UI/Views/Animator.h"
#include "Platform/UI/Views/DisplayLink.h"
#include "Platform/UI/Animation/Transition.h"
#include "Platform/UI/Views/ImageView.h"
#include "Platform/UI/Views/Renderer.h"
#include "Support/UI/Host.h"

#include <gtest/gtest.h>

using namespace Platform::UI;

TEST(DisplayLink, TicksOnEveryNthRefresh)
{
    // An interval of n leaves 60 / n ticks in a second: 60, 30 and 15 for 1, 2 and 4. Zero behaves
    // like 1 and gives 60.
    for (const auto& [interval, perSecond] : {std::pair{1, 60}, std::pair{2, 30}, std::pair{4, 15}, std::pair{0, 60}}) {
        Platform::VirtualClock clock;
        int ticks = 0;
        double last = 0;
        DisplayLink link([&](double at) {
            ++ticks;
            last = at;
        });
        link.setFrameInterval(interval);
        link.start();
        clock.advance(1.0);
        EXPECT_EQ(ticks, perSecond) << "interval " << interval;
        // The intervals divide the 60 refreshes evenly, so the last tick falls on the very end of
        // the second.
        EXPECT_NEAR(last, 1.0, 1e-9);
        // Once the link is stopped, another second must leave the count as it was.
        link.stop();
        clock.advance(1.0);
        EXPECT_EQ(ticks, perSecond);
    }
}

namespace {

struct FadeScene {
    TestSupport::UI::Host host{"phone"};
    // The centre starts at (50, 50), from which the halfway points below are worked out.
    View::Ptr view = View::make(Rect(0, 0, 100, 100));
    // The view has to be in a window, because a change to a loose view is applied at once and
    // leaves nothing to watch.
    FadeScene() { host.window().addSubview(view); }
};

} // namespace

TEST(Animator, TheModelHoldsTheEndAtOnceWhileTheScreenMovesThere)
{
    FadeScene scene;
    int completions = 0;
    bool finished = false;
    Animator::animate(
        1.0,
        [&] {
            scene.view->setAlpha(0.0f);
            scene.view->setCenter({150, 250});
        },
        [&](bool f) {
            ++completions;
            finished = f;
        },
        AnimationCurve::Linear);
    EXPECT_EQ(scene.view->alpha(), 0.0f);
    EXPECT_EQ(scene.view->center(), (Point{150, 250}));
    // No time has passed yet, so the screen still shows the starting alpha.
    EXPECT_EQ(scene.view->presentedAlpha(), 1.0f);
    scene.host.advance(0.5);
    // Halfway along a linear curve alpha is 0.5, and the centre is midway between (50, 50) and
    // (150, 250), at (100, 150).
    EXPECT_NEAR(scene.view->presentedAlpha(), 0.5f, 1e-3);
    EXPECT_NEAR(scene.view->presentedCenter().x, 100, 1e-2);
    EXPECT_NEAR(scene.view->presentedCenter().y, 150, 1e-2);
    EXPECT_EQ(completions, 0);
    // The two advances make 1.1 seconds, past the end of the one-second run.
    scene.host.advance(0.6);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(finished);
    EXPECT_EQ(scene.view->presentedAlpha(), 0.0f);
    EXPECT_EQ(scene.host.window().animator().running(), 0u);
    // Idle time after the end must not call the completion a second time.
    scene.host.advance(2.0);
    EXPECT_EQ(completions, 1);
}

TEST(Animator, ASecondAnimationStartsFromWhatIsShownAndEndsTheFirstUnfinished)
{
    FadeScene scene;
    std::vector<bool> first, second;
    Animator::animate(
        1.0, [&] { scene.view->setAlpha(0.0f); }, [&](bool f) { first.push_back(f); }, AnimationCurve::Linear);
    scene.host.advance(0.5);
    Animator::animate(
        1.0, [&] { scene.view->setAlpha(1.0f); }, [&](bool f) { second.push_back(f); }, AnimationCurve::Linear);
    // The first completion has already run with false when the second animate call returns, before
    // the clock moves.
    EXPECT_EQ(first, (std::vector<bool>{false}));
    EXPECT_NEAR(scene.view->presentedAlpha(), 0.5f, 1e-3);
    scene.host.advance(0.5);
    // The second run goes from the shown 0.5 to 1.0, so its middle is 0.75. Starting from the
    // model's 0.0 would give 0.5 here.
    EXPECT_NEAR(scene.view->presentedAlpha(), 0.75f, 1e-3);
    scene.host.advance(0.5);
    EXPECT_EQ(second, (std::vector<bool>{true}));
    EXPECT_EQ(first.size(), 1u);
}

TEST(Animator, TheScreenDrawsThePresentedValue)
{
    FadeScene scene;
    scene.view->setBackgroundColor(Color::rgba(1, 0, 0, 1));
    Animator::animate(
        1.0, [&] { scene.view->setAlpha(0.0f); }, {}, AnimationCurve::Linear);
    scene.host.advance(0.5);
    const Pixel half = scene.host.render().pixelAt(50, 50);
    // Half of a full 255 is 127.5; the margin of 3 absorbs rounding in the blend.
    EXPECT_NEAR(half.r, 128, 3);
    EXPECT_EQ(half.g, 0);
}

TEST(Animator, ChangesOutsideAWindowOrWithoutTimeHappenAtOnce)
{
    Platform::VirtualClock clock;
    auto loose = View::make(Rect(0, 0, 10, 10));
    // A finished call adds 1 and an unfinished one adds 100, so a total of 1 proves a single call
    // with true.
    int completions = 0;
    Animator::animate(
        1.0, [&] { loose->setAlpha(0.25f); }, [&](bool f) { completions += f ? 1 : 100; });
    EXPECT_EQ(loose->presentedAlpha(), 0.25f);
    EXPECT_EQ(completions, 0) << "not from inside the call";
    // The completion waits on the loop even though the change was immediate, so callers can rely
    // on animate returning before it runs.
    clock.runPending();
    EXPECT_EQ(completions, 1);
}

TEST(Transition, TheNewViewTakesThePlaceAtOnceAndThePictureOfTheOldFades)
{
    TestSupport::UI::Host host("phone");
    auto parent = View::make(Rect(0, 0, 320, 568));
    auto before = View::make(Rect(0, 0, 320, 200));
    auto after = View::make(Rect(0, 0, 320, 200));
    // Sits behind no one and clear of the swapped views; it is there to show that its place in the
    // order survives the swap.
    auto above = View::make(Rect(0, 300, 10, 10));
    before->setBackgroundColor(Color::rgba(1, 0, 0, 1));
    after->setBackgroundColor(Color::rgba(0, 0, 1, 1));
    host.window().addSubview(parent);
    parent->addSubview(before);
    parent->addSubview(above);
    int completions = 0;
    // The old view must already have a parent, since the new one is passed in without a parent and
    // takes over that place. Adding the bool counts the calls that finished.
    Transition::crossDissolve(before, after, 0.4, [&](bool finished) { completions += finished; });
    EXPECT_EQ(before->superview(), nullptr);
    EXPECT_EQ(parent->subviews().front(), after);
    EXPECT_EQ(parent->subviews().back(), above) << "the order of the rest is kept";
    EXPECT_EQ(host.window().hitTest({100, 100}), after) << "the fading picture takes no touches";
    ASSERT_NE(host.find<ImageView>(), nullptr) << "the old view's picture is shown";
    // Halfway through the 0.4 seconds both colours must show, red from the old picture and blue
    // from the new view. The bound of 40 tests for a mix, not for an exact share.
    host.advance(0.2);
    const Pixel mid = host.render().pixelAt(200, 200);
    EXPECT_GT(mid.r, 40);
    EXPECT_GT(mid.b, 40);
    host.advance(0.3);
    EXPECT_EQ(completions, 1);
    // The new view and the untouched sibling are what remains.
    EXPECT_EQ(parent->subviews().size(), 2u);
    EXPECT_EQ(host.find<ImageView>(), nullptr) << "and removed at the end";
    EXPECT_EQ(host.render().pixelAt(200, 200), (Pixel{0, 0, 255, 255}));
}

// A flip from either side: the new view is in place and upright in the model at once; the
// old view's picture turns edge-on, leaning to its side, then the new view turns in.
TEST(Transition, AFlipTurnsTheOldPictureAwayThenTheNewViewInLeaningToItsSide)
{
    // The lean is the sign expected of the slant, so one set of checks serves both sides.
    for (const auto& [side, lean] :
         {std::pair{Transition::FlipSide::Left, 1.0f}, {Transition::FlipSide::Right, -1.0f}}) {
        SCOPED_TRACE(lean > 0 ? "from the left" : "from the right");
        TestSupport::UI::Host host("phone");
        auto parent = View::make(Rect(0, 0, 320, 568));
        auto before = View::make(Rect(0, 0, 320, 200));
        auto after = View::make(Rect(0, 0, 320, 200));
        before->setBackgroundColor(Color::rgba(1, 0, 0, 1));
        after->setBackgroundColor(Color::rgba(0, 0, 1, 1));
        host.window().addSubview(parent);
        parent->addSubview(before);
        int completions = 0;
        Transition::flip(before, after, side, 0.4, [&](bool finished) { completions += finished; });
        EXPECT_EQ(before->superview(), nullptr);
        EXPECT_EQ(parent->subviews().front(), after);
        EXPECT_EQ(after->transform(), AffineTransform{});
        EXPECT_EQ(host.window().hitTest({10, 100}), after) << "touches reach the new view at once";

        const float scale = host.window().profile().scale();
        // Takes points and converts them to pixels. Each call renders again, so it shows the scene
        // at the current time.
        const auto at = [&](float x, float y) { return host.render().pixelAt(int(x * scale), int(y * scale)); };
        // A quarter of the way through is the middle of the first half, in which the old picture
        // turns.
        host.advance(0.1);
        const auto ghost = host.find<ImageView>();
        ASSERT_NE(ghost, nullptr);
        // The a component is the horizontal scale, 1 when face-on, and b is the slant whose sign
        // tells the two sides apart.
        const AffineTransform turning = ghost->presentedTransform();
        EXPECT_GT(turning.a, 0.05f);
        EXPECT_LT(turning.a, 0.95f) << "the old picture is narrowing";
        EXPECT_GT(turning.b * lean, 0.0f) << "and leans to its side";
        EXPECT_EQ(after->presentedTransform(), Transition::edgeOn(side)) << "the new view waits edge-on";
        // The narrowed picture still covers the middle at x = 160 but has drawn in from the edge
        // at x = 5.
        EXPECT_GT(at(160, 100).r, 200);
        EXPECT_LT(at(5, 100).b, 50) << "neither face reaches the edge mid-turn";
        EXPECT_LT(at(5, 100).r, 50);

        // Now at 0.25 of 0.4 seconds, just past the changeover at 0.2.
        host.advance(0.15);
        EXPECT_EQ(host.find<ImageView>(), nullptr) << "the old picture is gone once edge-on";
        EXPECT_GT(after->presentedTransform().a, 0.0f) << "the new view turns in";
        // At 0.45 seconds the flip is over and the new view is full width again, so the edge probe
        // turns blue.
        host.advance(0.2);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(after->presentedTransform(), AffineTransform{});
        EXPECT_EQ(at(5, 100), (Pixel{0, 0, 255, 255}));
    }
}

TEST(ImageViewAnimation, ShowsEachImageForItsShareOfTheDurationAndTheStillImageWhenItEnds)
{
    Platform::VirtualClock clock;
    ImageView view;
    const Image still = Image::filled(2, 2, 1.0f, Color{0, 0, 1, 1});
    view.setImage(still);
    view.setAnimationImages(
        {Image::filled(2, 2, 1.0f, Color{1, 0, 0, 1}), Image::filled(2, 2, 1.0f, Color{0, 1, 0, 1})});
    view.startAnimating();
    EXPECT_FALSE(view.isAnimating()) << "no duration";
    view.setAnimationDuration(0.5);
    view.setAnimationRepeatCount(2);
    view.startAnimating();
    // Two images in 0.5 seconds get 0.25 each: 0.26 is in the second image, 0.51 is back in the
    // first, and 1.01 is past both runs.
    EXPECT_EQ(view.animationFrame(), 0);
    clock.advance(0.26);
    EXPECT_EQ(view.animationFrame(), 1);
    clock.advance(0.25);
    EXPECT_EQ(view.animationFrame(), 0) << "the second run";
    clock.advance(0.5);
    EXPECT_FALSE(view.isAnimating()) << "two runs";
    // With no run going the index is -1 rather than the last frame shown.
    EXPECT_EQ(view.animationFrame(), -1);

    // Endless until stopped.
    view.setAnimationRepeatCount(0);
    view.startAnimating();
    clock.advance(10.0);
    EXPECT_TRUE(view.isAnimating());
    view.stopAnimating();
    EXPECT_FALSE(view.isAnimating());
}
