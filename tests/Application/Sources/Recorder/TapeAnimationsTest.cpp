// The tape pictures: the cassette's hubs turn with the tape's time, the tablet's reels step
// through their film strips, and the lever engages before the tape moves.

#include "Application/Sources/Recorder/CircleCropView.h"
#include "Application/Sources/Recorder/PadTapeAnimation.h"
#include "Application/Sources/Recorder/TapeCassetteView.h"
#include "Platform/RunLoop/VirtualClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// The angle a view is turned by, in degrees.
double degreesOf(const Platform::UI::View& view)
{
    const auto t = view.transform();
    // The ratio of b to a gives the angle, so a uniform scale in the transform does not disturb
    // it. The result always lies between -180 and 180 degrees, which is why expected angles go
    // through wrapped() first.
    return std::atan2(static_cast<double>(t.b), static_cast<double>(t.a)) * 180.0 / std::numbers::pi;
}

// The same angle, brought into (-180, 180].
double wrapped(double degrees) { return std::remainder(degrees, 360.0); }

TEST(TapeCassette, TheHubsTurnAHundredDegreesApartWithTheTapesTime)
{
    Platform::VirtualClock clock;
    auto cassette = std::make_shared<TapeCassetteView>();
    cassette->setPosition(1.0f, false);
    EXPECT_NEAR(degreesOf(*cassette->rotor1), wrapped(-169.2), 1e-3);
    EXPECT_NEAR(degreesOf(*cassette->rotor2), wrapped(-69.2), 1e-3);

    // Started, it advances 0.04 s of tape a tick; stopped, it stays.
    cassette->animateStart();
    // At 0.04 s of tape a tick, ten ticks take the position from 1.0 to 1.4. The extra 0.0001 s
    // keeps the tenth tick inside the span if the summed tick times round slightly above 0.4.
    clock.advance(0.4001);
    EXPECT_NEAR(cassette->position(), 1.4f, 1e-4f);
    cassette->animateStop();
    clock.advance(1.0);
    EXPECT_NEAR(cassette->position(), 1.4f, 1e-4f);
}

TEST(TapeCassette, TheTapeOnEachReelStaysAtHalfItsDiameter)
{
    CircleCropView crop;
    crop.setFrame({0, 0, 100, 100});
    EXPECT_EQ(crop.currentDiameter(), 1.0f);
    crop.applyDiameter(0.5f);
    // A step of 0.005 is too small to be taken, so the diameter stays exactly 0.5.
    crop.applyDiameter(0.505f);
    EXPECT_EQ(crop.currentDiameter(), 0.5f);
    // Half of 100 is a circle 50 wide, centred by a margin of (100 - 50) / 2 = 25 on each side.
    EXPECT_EQ(crop.circle(), Platform::UI::Rect(25, 25, 50, 50));
    TapeCassetteView cassette;
    EXPECT_EQ(cassette.tape1->currentDiameter(), 0.5f);
}

// Members are destroyed in reverse order, so the animation goes before the strips it was given,
// and the clock goes last.
struct PadTape {
    PadTape()
    {
        for (auto* strip : {&tape, &left, &right, &lever})
            *strip = std::make_shared<UXKnob>();
        animation.setFilmStrips(tape, left, right, lever);
    }
    Platform::VirtualClock clock;
    std::shared_ptr<UXKnob> tape, left, right, lever;
    PadTapeAnimation animation;
};

TEST(PadTapeAnimation, TheTapeAndWheelsShowTwentyFiveFramesASecondInOppositeDirections)
{
    PadTape t;
    // The tape frame is the whole part of seconds × 25, taken modulo 25, and the wheels show 24
    // minus it. At 1.2 s that is frame 30, so 5 for the tape and 19 for the wheels.
    for (const auto& [seconds, tapeFrame, wheelFrame] :
         {std::tuple{0.5f, 12.0f, 12.0f}, std::tuple{1.0f, 0.0f, 24.0f}, std::tuple{1.2f, 5.0f, 19.0f}}) {
        t.animation.setPosition(seconds, true);
        EXPECT_EQ(t.tape->value(), tapeFrame) << seconds;
        EXPECT_EQ(t.left->value(), wheelFrame) << seconds;
        EXPECT_EQ(t.right->value(), wheelFrame) << seconds;
    }
}

TEST(PadTapeAnimation, TheLeverEngagesInSixTicksBeforeTheTapeMovesAndWalksBackAfterAStop)
{
    PadTape t;
    t.animation.animateStart();
    for (int tick = 1; tick <= 5; ++tick) {
        t.clock.advance(0.04);
        EXPECT_EQ(t.animation.recMechanismFrame(), tick);
        EXPECT_EQ(t.animation.position(), 0.0f) << tick;
        EXPECT_FALSE(t.lever->isHidden());
        EXPECT_EQ(t.lever->value(), static_cast<float>(PadTapeAnimation::kLeverFrames[static_cast<std::size_t>(tick)]));
    }
    // The sixth tick does two things at once: it completes the engagement and already moves the
    // tape by its first 0.04 s.
    t.clock.advance(0.04);
    EXPECT_EQ(t.animation.recMechanismFrame(), 6);
    EXPECT_TRUE(t.lever->isHidden()) << "the engaged lever is part of the tape";
    EXPECT_NEAR(t.animation.position(), 0.04f, 1e-6f);
    t.animation.animateStop();
    const float stoppedAt = t.animation.position();
    // Six ticks of 0.04 s walk the lever from 6 back to 0, and there the ticking ends too.
    t.clock.advance(0.24);
    EXPECT_EQ(t.animation.position(), stoppedAt) << "the tape stops at once";
    EXPECT_EQ(t.animation.recMechanismFrame(), 0);
    EXPECT_FALSE(t.animation.isTicking());
}

TEST(PadTapeAnimation, AStopWhileEngagingReturnsTheLeverWithoutTheTapeEverMoving)
{
    PadTape t;
    t.animation.animateStart();
    t.clock.advance(0.08);
    // The steps below count down from 2, so they mean nothing unless this holds.
    ASSERT_EQ(t.animation.recMechanismFrame(), 2);
    t.animation.animateStop();
    t.clock.advance(0.04);
    EXPECT_EQ(t.animation.recMechanismFrame(), 1);
    t.clock.advance(0.04);
    EXPECT_EQ(t.animation.recMechanismFrame(), 0);
    EXPECT_FALSE(t.animation.isTicking());
    EXPECT_EQ(t.animation.position(), 0.0f);
    EXPECT_EQ(t.tape->value(), 0.0f);
}

} // namespace
