// The needle meter's geometry and spring, the pulsing image on the virtual clock's display
// link, and the load meter's readout.

#include "MTK/Nxux/Widgets/AnalogMeter.h"
#include "MTK/Nxux/Widgets/FloatingCPUMeters.h"
#include "MTK/Nxux/Widgets/UIImageViewAlphaLFO.h"
#include "Platform/UI/Views/Label.h"
#include "Support/UI/Host.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using namespace Platform::UI;
using TestSupport::UI::Host;

// Compares with a tolerance, looser for the translation, whose values are in points and larger
// than the turning part. A NaN in either transform makes a comparison false, so it can never pass
// as equal.
bool sameTransform(const AffineTransform& a, const AffineTransform& b)
{
    return std::abs(a.a - b.a) < 1e-6f && std::abs(a.b - b.b) < 1e-6f && std::abs(a.c - b.c) < 1e-6f &&
           std::abs(a.d - b.d) < 1e-6f && std::abs(a.tx - b.tx) < 1e-4f && std::abs(a.ty - b.ty) < 1e-4f;
}

TEST(AnalogMeter, NeedleAngleTransformAndClamping)
{
    AnalogMeter meter;
    meter.awakeFromLayout();
    EXPECT_EQ(meter.degreesLeft(), -90);
    EXPECT_EQ(meter.degreesRight(), 90);
    EXPECT_EQ(meter.value(), 1) << "loading leaves the needle at position 1";
    EXPECT_FLOAT_EQ(meter.needleDegrees(), 90);

    meter.setDegreesLeft(-47);
    meter.setDegreesRight(50);
    meter.setDisplaceOffset(21);
    meter.setRotationOffset(-23.5f);
    meter.setValue(0.5f);
    // The angle is interpolated between the two ends: -47 + 0.5 * (50 + 47) = 1.5 degrees.
    EXPECT_FLOAT_EQ(meter.needleDegrees(), 1.5f);
    // A point of the needle moves up the pivot's distance, turns, then moves down.
    const float r = 1.5f * std::numbers::pi_v<float> / 180;
    // Applied to the origin, the transform lifts the point by 23.5, turns it by 1.5 degrees and
    // lowers it by 21. That gives about (0.62, -2.49), and another order of the steps would give
    // another point.
    const Point p = meter.transform().apply({0, 0});
    EXPECT_NEAR(p.x, 23.5f * std::sin(r), 1e-4);
    EXPECT_NEAR(p.y, -23.5f * std::cos(r) + 21, 1e-4);

    meter.setValue(1.0f);
    const AffineTransform atOne = meter.transform();
    // A position above 1 is held at 1, so the needle stays at its right end. The NaN that follows
    // leaves it there too, instead of spoiling the transform.
    meter.setValue(1.5f);
    EXPECT_TRUE(sameTransform(meter.transform(), atOne));
    meter.setValue(std::nanf(""));
    EXPECT_TRUE(sameTransform(meter.transform(), atOne));
}

TEST(AnalogMeter, OneSpringStepFromRestTowardOneGivesHalf)
{
    SpringMath spring;
    EXPECT_FLOAT_EQ(spring.process(1), 0.5f);
    // The first step left position and velocity both at 0.5. The second adds half the remaining
    // distance, 0.25, to the velocity and takes off 1.5 * 0.5 = 0.75, which makes it 0, so the
    // position stays at 0.5.
    EXPECT_FLOAT_EQ(spring.process(1), 0.5f + (0.5f + 0.25f - 0.75f)) << "the damping takes 1.5 times the velocity";
    spring.resetValues();
    EXPECT_EQ(spring.position, 0);
}

// The opacity over one period, sampled at every tick of the display link.
std::vector<float> alphas(Host& host, UIImageViewAlphaLFO& lamp, double seconds)
{
    std::vector<float> out;
    // One advance is one tick of the display link, so a sample's index divided by 30 is its time
    // in seconds, to within a tick.
    for (double t = 0; t < seconds; t += 1.0 / 30) {
        host.advance(1.0 / 30);
        out.push_back(lamp.alpha());
    }
    return out;
}

TEST(UIImageViewAlphaLFO, RateOneRisesAndFallsOnceInTwoSeconds)
{
    Host host("phone");
    auto lamp = std::make_shared<UIImageViewAlphaLFO>();
    // Starting fully transparent puts the pulse at its lowest point, so the two seconds hold one
    // whole rise and fall.
    lamp->setAlpha(0);
    lamp->awakeFromLayout();
    lamp->setValue(1);
    const auto seen = alphas(host, *lamp, 2.0);
    const auto peak = std::max_element(seen.begin(), seen.end());
    EXPECT_GT(*peak, 0.95f);
    EXPECT_NEAR(static_cast<double>(peak - seen.begin()) / 30.0, 1.0, 0.1);
    EXPECT_LT(seen.back(), 0.1f);
    // Starts at the second sample because each one is compared with the one before. Up to and
    // including the peak the opacity may not drop, and after it may not rise.
    for (auto it = seen.begin() + 1; it != seen.end(); ++it) {
        if (it <= peak) {
            EXPECT_GE(*it, *(it - 1));
        } else {
            EXPECT_LE(*it, *(it - 1));
        }
    }
}

TEST(UIImageViewAlphaLFO, ANewRateKeepsBrightnessAndDirectionAndHidingStopsTheLink)
{
    Host host("phone");
    auto lamp = std::make_shared<UIImageViewAlphaLFO>();
    lamp->setAlpha(0);
    lamp->awakeFromLayout();
    lamp->setValue(1);
    alphas(host, *lamp, 1.5); // past the peak, falling through half brightness
    const float before = lamp->alpha();
    lamp->setValue(4);
    host.advance(1.0 / 30);
    // Rate 4 makes the whole pulse last half a second and the fall a quarter, so one tick takes
    // off (1 / 30) / 0.25, about 0.13. A pulse restarted by the new rate would miss this value.
    EXPECT_NEAR(lamp->alpha(), before - (1.0f / 30) / 0.25f, 0.02f) << "still falling, four times as fast";

    lamp->setHidden(true);
    EXPECT_FALSE(lamp->linkRunning());
    const float hidden = lamp->alpha();
    // A whole second passes without a change, so the opacity is frozen where hiding left it.
    // Showing the view again restarts the link.
    host.advance(1);
    EXPECT_EQ(lamp->alpha(), hidden);
    lamp->setHidden(false);
    EXPECT_TRUE(lamp->linkRunning());
}

TEST(UIImageViewAlphaLFO, BeforeItsFirstRateItKeepsItsOpacity)
{
    Host host("phone");
    auto lamp = std::make_shared<UIImageViewAlphaLFO>();
    lamp->setAlpha(0.6f);
    lamp->awakeFromLayout();
    // Neither zero nor a negative rate starts the pulse, so the opacity set before loading is left
    // alone.
    lamp->setValue(0);
    lamp->setValue(-2);
    host.advance(1);
    EXPECT_FLOAT_EQ(lamp->alpha(), 0.6f);
}

TEST(FloatingCPUMeters, ReadsZerosTenTimesASecond)
{
    Host host("phone");
    auto meters = std::make_shared<FloatingCPUMeters>();
    // The labels a layout would connect are put in by hand, before viewDidLoad.
    meters->comments = std::make_shared<Label>();
    meters->labelTop = std::make_shared<Label>();
    meters->viewDidLoad();
    host.advance(0.1);
    EXPECT_EQ(meters->comments->text(), "Callbacks total 0  per second 0.00");
    // The call does not simply clear the top: the first one sets it to 50000, and it takes two
    // more to reach 0.
    meters->resetTop();
    EXPECT_EQ(meters->topValue(), 50000);
    // The label is written on the next refresh, so a tenth of a second has to pass before its text
    // is read.
    host.advance(0.1);
    EXPECT_EQ(meters->labelTop->text(), "5000");
    meters->resetTop();
    meters->resetTop();
    EXPECT_EQ(meters->topValue(), 0);
}

} // namespace
