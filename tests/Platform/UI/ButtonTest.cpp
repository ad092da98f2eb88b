/*
 * Checks how buttons choose and place their content and how the activity indicator turns, hides
 * and waits. The button tests need no window: they query state directly or draw a snapshot and
 * sample its pixels. The indicator tests use a host whose clock they advance, and read the phase
 * as a count of the steps taken. Whether the indicator holds a timer depends on both its animating
 * flag and its being in a window.
 */
#include "Platform/UI/Views/ActivityIndicator.h"
#include "Platform/UI/Views/Button.h"
#include "Platform/UI/Views/Renderer.h"
#include "Support/UI/Host.h"

#include <gtest/gtest.h>

using namespace Platform::UI;

TEST(Button, EachStateShowsItsOwnImageOrTheNormalOne)
{
    auto button = Button::make(Rect(0, 0, 10, 10));
    const Image normal = Image::filled(2, 2, 1, {1, 0, 0, 1}), selected = Image::filled(2, 2, 1, {0, 1, 0, 1});
    button->setImage(normal);
    button->setImage(selected, kStateSelected);
    button->setTitle("On", kStateSelected);
    EXPECT_EQ(button->currentImage().body(), normal.body());
    button->setHighlighted(true); // no highlighted image: the normal one
    EXPECT_EQ(button->currentImage().body(), normal.body());
    button->setHighlighted(false);
    button->setSelected(true);
    EXPECT_EQ(button->currentImage().body(), selected.body());
    button->setEnabled(false); // selected and disabled: the selected look stays
    EXPECT_EQ(button->currentImage().body(), selected.body());
    // The state now combines selected and disabled, and the title follows the same fallback as the
    // image.
    EXPECT_EQ(button->titleForState(button->state()), "On");
    // A title set for one state does not leak into the normal one.
    EXPECT_EQ(button->titleForState(kStateNormal), "");
}

TEST(Button, TheContentAlignmentPutsTheImageAtAnEnd)
{
    // The free width is 100 - 20 = 80, so the image starts at 0 for left, 80 for right and 40 for
    // centre; Fill stretches it over all 100. The end column is exclusive.
    const struct {
        HorizontalAlignment horizontal;
        int redFrom, redTo; // columns of a 20-point image in a 100-point button
    } cases[] = {{HorizontalAlignment::Left, 0, 20},
                 {HorizontalAlignment::Right, 80, 100},
                 {HorizontalAlignment::Center, 40, 60},
                 {HorizontalAlignment::Fill, 0, 100}};
    for (const auto& c : cases) {
        auto button = Button::make(Rect(0, 0, 100, 20));
        button->setImage(Image::filled(20, 20, 1, {1, 0, 0, 1}));
        button->setContentHorizontalAlignment(c.horizontal);
        const Image drawn = Renderer::snapshot(*button, 1.0f);
        // Sampling every fifth column along the middle row hits both limits: for Left, 15 is red
        // and 20 is not.
        for (int x = 0; x < 100; x += 5) {
            const bool red = drawn.pixelAt(x, 10).r == 255;
            EXPECT_EQ(red, x >= c.redFrom && x < c.redTo) << static_cast<int>(c.horizontal) << " at " << x;
        }
    }
}

TEST(ActivityIndicator, TurnsOneSpokePerStepWhileAnimatingAndHidesWhenStopped)
{
    TestSupport::UI::Host host("phone");
    auto wheel = ActivityIndicator::make(true);
    host.window().addSubview(wheel);
    EXPECT_TRUE(wheel->isHidden());
    wheel->startAnimating();
    EXPECT_FALSE(wheel->isHidden());
    // Six steps in half a second is twelve a second. The extra nanosecond keeps rounding from
    // leaving the sixth step just out of reach.
    host.advance(0.5 + 1e-9);
    EXPECT_EQ(wheel->phase(), 6);
    wheel->stopAnimating();
    host.advance(1.0);
    // The phase is kept on stopping, not set back to zero.
    EXPECT_EQ(wheel->phase(), 6);
    EXPECT_TRUE(wheel->isHidden());
    wheel->setHidesWhenStopped(false);
    wheel->startAnimating();
    wheel->stopAnimating();
    EXPECT_FALSE(wheel->isHidden());
}

// A screen built but not shown may start its wheel: it waits without waking the main thread
// and turns from where it stood once its screen is in the window.
TEST(ActivityIndicator, StandsStillWithoutWakingTheLoopOutsideAWindow)
{
    TestSupport::UI::Host host("phone");
    auto screen = View::make(Rect(0, 0, 100, 100));
    auto wheel = ActivityIndicator::make();
    screen->addSubview(wheel);
    wheel->startAnimating();
    EXPECT_TRUE(wheel->isAnimating());
    EXPECT_FALSE(wheel->isHidden());
    // Nothing at all is due on the loop, so the waiting wheel holds no timer.
    EXPECT_FALSE(host.clock().loop().earliestDue().has_value());
    host.advance(1.0);
    EXPECT_EQ(wheel->phase(), 0);

    host.window().addSubview(screen);
    // Three steps of a twelfth of a second, counted from when the screen joined the window and not
    // from startAnimating.
    host.advance(0.25 + 1e-9);
    EXPECT_EQ(wheel->phase(), 3);

    screen->removeFromSuperview();
    // Leaving the window drops the timer but not the wish to animate, which is why isAnimating
    // stays true below.
    EXPECT_FALSE(host.clock().loop().earliestDue().has_value());
    host.advance(1.0);
    EXPECT_EQ(wheel->phase(), 3);
    EXPECT_TRUE(wheel->isAnimating());

    host.window().addSubview(screen);
    // Stopping has to clear that wish too, or the next move into the window would set the wheel
    // turning again.
    wheel->stopAnimating();
    host.window().addSubview(screen); // moved within the window: still stopped
    host.advance(1.0);
    EXPECT_EQ(wheel->phase(), 3);
}
