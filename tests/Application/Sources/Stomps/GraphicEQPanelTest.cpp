// The graphic equaliser's panel: one finger sweeps across the band faders, a still finger
// learns its band, a double tap sets every fader to the middle.

#include "Application/Sources/Units/RigFixture.h"

#include "Application/Sources/Stomps/StompGraphicEQ.h"
#include "MTK/Nxux/Widgets/UXCursorFader.h"

namespace {

using RigTest::Rig;

constexpr int kSection = 1;

// Puts the equaliser into one stomp slot of a test rig and touches it through the window. Faders 0
// to 5 are the bands and fader 6 is the gain, and each writes the parameter with its own number.
class GraphicEQ : public testing::Test {
protected:
    // The parameters are set before the model is selected, so the faders start at 0.25. The
    // recorded calls are cleared last, which leaves only those caused by the test itself.
    void SetUp() override
    {
        unit = rig.stomp(kSection);
        for (int band = 0; band < 7; ++band)
            rig.engine.parameters[{kSection, band}] = 0.25f;
        unit->selectStompAmp(16);
        panel = std::dynamic_pointer_cast<StompGraphicEQ>(unit->moduleViewController());
        ASSERT_NE(panel, nullptr);
        ASSERT_EQ(panel->faders().size(), 7u);
        rig.engine.calls.clear();
    }
    // The cast to a reference throws if the fader is of another type, so a test cannot go on with
    // a null pointer.
    UXVerticalCursor& fader(int i)
    {
        return dynamic_cast<UXVerticalCursor&>(*panel->faders()[static_cast<std::size_t>(i)]);
    }
    // A point of the panel's view in window coordinates.
    Platform::UI::Point at(float x, float y) const { return panel->view()->convertPointTo({x, y}, nullptr); }
    // The middle of fader i across, at a height in the fader.
    Platform::UI::Point onFader(int i, float y)
    {
        const auto f = fader(i).frame();
        return at(f.midX(), f.minY() + y);
    }
    // Counts the recorded writes to one parameter, which also catches a write that leaves the
    // value unchanged.
    int writesOf(int parameter) const
    {
        return static_cast<int>(rig.engine.callsNamed("setRow " + std::to_string(parameter)).size());
    }

    Rig rig{"pad"};
    std::shared_ptr<StompViewController> unit;
    std::shared_ptr<StompGraphicEQ> panel;
};

TEST_F(GraphicEQ, AFingerSlidingRightSetsEachBandFaderItCrossesToItsHeight)
{
    const float height = 40;
    // The press alone already sets fader 0, and the moves set the others.
    rig.host().press(onFader(0, height));
    for (int i = 1; i < 6; ++i) {
        const auto f = fader(i).frame();
        // Each fader is approached from 3 points left of its edge and then reached in the middle,
        // so the finger also passes through the gaps.
        for (const float x : {f.minX() - 3, f.midX()})
            rig.host().move(at(x, f.minY() + height));
    }
    rig.host().release(onFader(5, height));
    // Heights are measured from the top and values grow upwards, so 40 points down lies in the
    // upper half, between 0.5 and 0.75. The other bands must match fader 0 exactly, having been
    // touched at the same height.
    const float expected = fader(0).value();
    EXPECT_LT(expected, 0.75f);
    EXPECT_GT(expected, 0.5f);
    for (int band = 0; band < 6; ++band) {
        EXPECT_FLOAT_EQ(fader(band).value(), expected) << band;
        EXPECT_FLOAT_EQ(rig.parameter(kSection, band), expected) << band;
    }
    EXPECT_FLOAT_EQ(fader(6).value(), 0.25f) << "the gain is not a band";
    EXPECT_EQ(writesOf(6), 0);
}

TEST_F(GraphicEQ, AFingerLandingBetweenFadersChangesNothingUntilItReachesOne)
{
    const auto first = fader(0).frame(), second = fader(1).frame();
    // Halfway between the right edge of the first fader and the left edge of the second, so the
    // finger is on neither.
    const float gap = (first.maxX() + second.minX()) / 2;
    rig.host().press(at(gap, first.minY() + 20));
    rig.host().move(at(gap, first.minY() + 60));
    EXPECT_TRUE(rig.engine.callsNamed("setRow").empty());
    // Only now does the finger reach a fader. The first one keeps its value, since a touch is not
    // given to the nearest band.
    rig.host().move(at(second.midX(), first.minY() + 60));
    rig.host().release(at(second.midX(), first.minY() + 60));
    EXPECT_FLOAT_EQ(fader(0).value(), 0.25f);
    EXPECT_NE(fader(1).value(), 0.25f);
    EXPECT_EQ(writesOf(0), 0);
    EXPECT_GE(writesOf(1), 1);
}

TEST_F(GraphicEQ, AFingerHeldStillLearnsItsBandAndOneMovedFirstDoesNot)
{
    struct Case {
        float moved; // points moved before the hold runs out
        bool learns;
    };
    // A finger may tremble a little: a move of 5 points still learns and one of 8 does not. The
    // move comes 0.5 seconds into a hold of 2.1 in all.
    for (const auto& [moved, learns] : {Case{0, true}, Case{5, true}, Case{8, false}}) {
        SCOPED_TRACE(moved);
        rig.engine.calls.clear();
        rig.host().press(onFader(2, 50));
        rig.host().advance(0.5);
        rig.host().move(onFader(2, 50 + moved));
        rig.host().advance(1.6);
        rig.host().release(onFader(2, 50 + moved));
        // The recorded call names section 1 and band 2, the fader under the finger.
        EXPECT_EQ(rig.engine.callsNamed("midiLearnStartSection"),
                  learns ? std::vector<std::string>{"midiLearnStartSection 1 2"} : std::vector<std::string>{});
        // A pause keeps the press of the next case apart from this one.
        rig.host().advance(1);
    }
}

TEST_F(GraphicEQ, ADoubleTapOnABandFaderOrTheBackgroundSetsEveryFaderToTheMiddle)
{
    const auto background = at(100, 200);
    for (const auto& where : {onFader(3, 70), background}) {
        // All seven faders start away from the middle, so a fader the double tap missed would
        // still read 0.1.
        for (int band = 0; band < 7; ++band)
            fader(band).setValue(0.1f);
        rig.engine.calls.clear();
        // The first tap on fader 3 is also a touch at its height. The final 0.5 shows that the
        // double tap has the last word, for the gain as well as the bands.
        rig.host().tap(where);
        rig.host().advance(0.1);
        rig.host().tap(where);
        for (int band = 0; band < 7; ++band) {
            EXPECT_FLOAT_EQ(fader(band).value(), 0.5f) << band;
            EXPECT_FLOAT_EQ(rig.parameter(kSection, band), 0.5f) << band;
        }
        rig.host().advance(1);
    }
}

TEST_F(GraphicEQ, TheGainFaderTakesItsOwnTouchesAndNoFilmIsEverBound)
{
    auto& gain = fader(6);
    EXPECT_TRUE(gain.isUserInteractionEnabled());
    const auto cap = gain.capFrame();
    const auto from = gain.convertPointTo({cap.midX(), cap.midY()}, nullptr);
    // The drag begins on the cap and ends 30 points higher, which raises the value because y grows
    // downwards.
    rig.host().drag(from, gain.convertPointTo({cap.midX(), cap.midY() - 30}, nullptr));
    EXPECT_GT(gain.value(), 0.25f);
    EXPECT_FLOAT_EQ(rig.parameter(kSection, 6), gain.value());
    // The neighbouring band stays put, so the drag was not taken for a sweep across the panel.
    EXPECT_FLOAT_EQ(fader(5).value(), 0.25f);

    EXPECT_TRUE(panel->knobsFilmImageNamesSet().empty());
    // Flushing must leave the cursor images alone, since the faders draw with those and not with a
    // film.
    panel->flushKnobImages();
    for (int band = 0; band < 7; ++band)
        EXPECT_FALSE(fader(band).cursorImage().isNull()) << band;
    EXPECT_TRUE(panel->knobCachedImageFilm().isNull());
}

} // namespace
