// The amp panel base: the tablet's own dial films by tag, the thumb, the logos, the sliding
// switches and the stepped knobs; small fixture layouts where the generated ones lack an
// outlet.

#include "Application/Sources/Units/RigFixture.h"

#include "Application/Sources/Amps/AmpBase.h"
#include "Application/Sources/Amps/AmpSlideSwitchPanels.h"
#include "Application/Sources/Stomps/StompDravelCompressor.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace {

using RigTest::Rig;
using Json = nlohmann::json;
namespace fs = std::filesystem;

// A folder of small layouts, removed with it.
class FixtureLayouts {
public:
    // The process id keeps test processes that run at the same time out of each other's folders.
    FixtureLayouts() : folder_(fs::temp_directory_path() / ("amp-fixtures-" + std::to_string(::getpid())))
    {
        fs::create_directories(folder_);
    }
    // The tests declare their fixtures before the Rig that reads them, so the folder outlives the
    // rig.
    ~FixtureLayouts() { fs::remove_all(folder_); }
    const fs::path& folder() const { return folder_; }

    // An amp panel of 262 x 300 with these nodes over its body.
    void write(const std::string& name, const Json& subviews) const
    {
        // Only the file name and the subviews differ between fixtures; the owner stays "AmpBase"
        // whichever panel loads the file.
        const Json document = {{"format", 1},
                               {"owner", "AmpBase"},
                               {"root", {{"class", "View"}, {"frame", {0, 0, 262, 300}}, {"subviews", subviews}}}};
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a rig reads it.
        std::ofstream(folder_ / (name + ".json")) << document.dump();
    }
    // The frame is x, y, width, height. A negative tag writes no "tag" key at all, which is how
    // the image views are made.
    static Json node(const char* cls, const char* outlet, Json frame, int tag = -1)
    {
        Json n = {{"class", cls}, {"outlet", outlet}, {"frame", std::move(frame)}};
        if (tag >= 0)
            n["tag"] = tag;
        return n;
    }

private:
    fs::path folder_;
};

// The product logo, hidden in the layout as in every amp's.
Json hiddenLogo()
{
    // Starts hidden, so a logo that a test finds visible was shown by the panel's code.
    Json logo = FixtureLayouts::node("ImageView", "tonewellLogo", {80, 260, 100, 24});
    logo["hidden"] = true;
    return logo;
}

// Selects the model in a fresh amp controller and returns its panel, or null when the panel is not
// an AmpBase. The controller goes out through `amp` so that the caller holds it while working with
// the panel.
std::shared_ptr<AmpBase> showAmp(Rig& rig, std::shared_ptr<AmpViewController>& amp, int model)
{
    amp = rig.amp();
    amp->selectStompAmp(model);
    return std::dynamic_pointer_cast<AmpBase>(amp->moduleViewController());
}

// What a tablet changes on one amp model. Knobs whose tags are not listed are expected to keep the
// panel's own film.
struct DialCase {
    int model;
    std::vector<std::pair<std::string, std::vector<int>>> films; // sample and its tags
};

// Checks each knob's film against the table on both devices. The phone run uses the same table but
// expects the panel's own film throughout, so a rebinding that ignored the device would fail
// there.
TEST(AmpTabletDials, TheBrekkaPanelsRebindByTagOnATabletOnly)
{
    const std::vector<DialCase> cases = {
        {20, {{"C50BigDialFirst.png", {0, 1, 5}}, {"C50SmallDialFirst.png", {2, 3, 4}}}},
        {18, {{"C50BigDialFirst.png", {0, 1}}, {"C50SmallDialFirst.png", {2, 3, 4}}}},
        {21, {{"C50BigDialFirst.png", {0, 1, 2}}, {"C50SmallDialFirst.png", {3, 4, 5}}}},
        {22, {{"C50SmallDialFirst.png", {0, 1, 5, 6, 8, 9}}, {"G200SmallDialFirst.png", {2, 3, 4, 7}}}},
        {23, {{"C50BigDialFirst.png", {1}}, {"MH30DialFirst.png", {0, 2}}}},
    };
    for (const auto& [device, edition] :
         {std::pair{"pad", "tonewellbrekkapadfull"}, std::pair{"phone", "tonewellbrekkafull"}}) {
        Rig rig(device, edition);
        const bool pad = std::string(device) == "pad";
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(device) + " model " + std::to_string(c.model));
            std::shared_ptr<AmpViewController> amp;
            const auto panel = showAmp(rig, amp, c.model);
            ASSERT_NE(panel, nullptr);
            // Counts the knobs whose expected film differs from the panel's own. Without it a
            // table whose tags match no knob would pass unnoticed.
            int rebound = 0;
            for (const auto& knob : panel->knobs()) {
                // Starts from the panel's own film; a table entry replaces it only on the tablet.
                // On model 23, tag 1 expects the big dial, tags 0 and 2 the MH30 one.
                std::string expected = panel->knobsFilmSampleName();
                for (const auto& [sample, tags] : c.films)
                    if (pad && std::find(tags.begin(), tags.end(), knob->tag()) != tags.end())
                        expected = sample;
                rebound += expected != panel->knobsFilmSampleName();
                ASSERT_NE(knob->useMappedImagesMatrix(), nullptr);
                EXPECT_EQ(knob->useMappedImagesMatrix()->sampleName, expected) << "tag " << knob->tag();
                EXPECT_GT(knob->filmCount(), 1);
            }
            // On a tablet every model in the table must have at least one rebound knob, on a phone
            // none.
            EXPECT_EQ(rebound > 0, pad);
        }
    }
}

// Feeds the panel a scroll view made here, so the offsets are exact and do not depend on the
// layout's own strip.
TEST(AmpThumb, TheThumbFollowsTheKnobStripAndStaysWhenNothingScrolls)
{
    Rig rig("phone35", "tonewellfull");
    std::shared_ptr<AmpViewController> amp;
    const auto panel = showAmp(rig, amp, 0);
    const auto& thumb = panel->knobsThumb();
    ASSERT_NE(thumb, nullptr);
    EXPECT_FLOAT_EQ(thumb->frame().origin.x, 0.0f) << "starts at the left end";
    // The thumb's left edge can travel the width of its parent less its own width.
    const float track = thumb->superview()->bounds().width() - thumb->frame().width();
    auto strip = Platform::UI::ScrollView::make({0, 0, 200, 50});
    strip->setContentSize({600, 50});
    // The strip can scroll 600 - 200 = 400 points, so an offset of 100 is a quarter of the way.
    strip->setContentOffset({100, 0});
    panel->scrollViewDidScroll(*strip);
    EXPECT_FLOAT_EQ(thumb->frame().origin.x, 0.25f * track);
    // Content as wide as the frame leaves a scroll range of zero, which gives no fraction to place
    // the thumb by; it must stay at the quarter.
    strip->setContentSize({200, 50});
    panel->scrollViewDidScroll(*strip);
    EXPECT_FLOAT_EQ(thumb->frame().origin.x, 0.25f * track) << "content no wider than the frame";
    // The argument is a fraction of the track, so 1 is the right end.
    panel->adjustThumbPosition(1);
    EXPECT_FLOAT_EQ(thumb->frame().origin.x, track);
}

// Both fixtures put the brand logo at 5, 5 with a size of 50 x 20. On "phone" it must move to the
// frame listed for its model and the product logo must appear; on "phone35" both must stay as the
// layout has them.
TEST(AmpLogos, OnlyAFourInchPhoneShowsTheProductLogoAndMovesTheBrandLogo)
{
    FixtureLayouts fixtures;
    fixtures.write("AmpBrekkaKV50",
                   Json::array({FixtureLayouts::node("UXKnob", "knob0", {10, 10, 40, 40}, 0), hiddenLogo(),
                                FixtureLayouts::node("ImageView", "brandLogo", {5, 5, 50, 20})}));
    fixtures.write("AmpEnglDunmarr", Json::array({FixtureLayouts::node("ImageView", "brandLogo", {5, 5, 50, 20})}));
    for (const auto& [device, moves] : {std::pair{"phone", true}, std::pair{"phone35", false}}) {
        SCOPED_TRACE(device);
        Rig rig(device, "tonewellfull");
        rig.preferLayoutsFrom(fixtures.folder());
        for (const auto& [model, frame] : {std::pair{20, Platform::UI::Rect{64, 180, 144, 62}},
                                           std::pair{25, Platform::UI::Rect{33, 182, 214, 78}}}) {
            std::shared_ptr<AmpViewController> amp;
            const auto panel = showAmp(rig, amp, model);
            ASSERT_NE(panel->brandLogo(), nullptr);
            const auto shown = panel->brandLogo()->frame();
            const auto expected = moves ? frame : Platform::UI::Rect{5, 5, 50, 20};
            EXPECT_EQ(shown.origin.x, expected.origin.x) << model;
            EXPECT_EQ(shown.origin.y, expected.origin.y) << model;
            EXPECT_EQ(shown.size.width, expected.size.width) << model;
            EXPECT_EQ(shown.size.height, expected.size.height) << model;
            // The second fixture has no product logo, so the panel must also cope without that
            // outlet.
            if (panel->tonewellLogo()) {
                EXPECT_EQ(panel->tonewellLogo()->isHidden(), !moves);
            }
        }
    }
    // This rig is given no fixture folder, so the check runs on the layout it finds by itself.
    Rig tablet("pad");
    std::shared_ptr<AmpViewController> amp;
    EXPECT_TRUE(showAmp(tablet, amp, 0)->tonewellLogo()->isHidden());
}

// Gives two panels the same outlets and expects different button orders: Amp65Ostrel puts the
// bright switch where switch 0 would be, while AmpMorvaleReverb keeps switch 0 there although the
// layout has a bright switch.
TEST(AmpSlideSwitches, PowerAndBrightLeadTheButtonsAndSlideTheirOwnWays)
{
    FixtureLayouts fixtures;
    const auto switches =
        Json::array({FixtureLayouts::node("UXKnob", "knob0", {10, 10, 40, 40}, 0),
                     FixtureLayouts::node("UXSlideSwitch", "onOffVerticalSwitch", {200, 200, 20, 60}, 10),
                     FixtureLayouts::node("UXSlideSwitch", "brightSwitch", {150, 200, 20, 60}, 9),
                     FixtureLayouts::node("UXSwitch", "switch0", {100, 200, 20, 20}, 7),
                     FixtureLayouts::node("UXSwitch", "switch1", {60, 200, 20, 20}, 8),
                     FixtureLayouts::node("ImageView", "onOffLed", {230, 200, 10, 10})});
    fixtures.write("Amp65Ostrel", switches);
    fixtures.write("AmpMorvaleReverb", switches);
    Rig rig("phone35", "tonewellfull");
    rig.preferLayoutsFrom(fixtures.folder());
    std::shared_ptr<AmpViewController> amp;
    const auto ostrel = std::dynamic_pointer_cast<Amp65Ostrel>(showAmp(rig, amp, 5));
    ASSERT_NE(ostrel, nullptr);
    const std::vector<std::shared_ptr<UXButton>> expected = {ostrel->onOffVerticalSwitch(), ostrel->brightSwitch(),
                                                             ostrel->switchOutlet(1)};
    EXPECT_EQ(ostrel->buttons(), expected) << "the bright switch takes the first switch's place";
    EXPECT_TRUE(rig.log.empty());

    std::shared_ptr<AmpViewController> other;
    const auto morvale = std::dynamic_pointer_cast<AmpMorvaleReverb>(showAmp(rig, other, 9));
    ASSERT_NE(morvale, nullptr);
    ASSERT_EQ(morvale->buttons().size(), 3u);
    EXPECT_EQ(morvale->buttons()[1], morvale->switchOutlet(0));
    const auto& power = morvale->onOffVerticalSwitch();
    // Power is the bypass: 1 writes 1 to row 10 and darkens the LED, 0 lights it again. setValue
    // only places the switch here, so onButton is called by hand to pass the change on.
    for (const float value : {1.0f, 0.0f}) {
        power->setValue(value);
        morvale->onButton(power);
        EXPECT_EQ(morvale->onOffLed()->isHidden(), value != 0) << value;
        EXPECT_FLOAT_EQ(rig.parameter(5, 10), value);
    }
}

// The generated panels of the vertical-switch amps, on both idioms: the power lever is the
// bypass, at the bottom while bypassed, and the bright lever, at the top while on, comes next.
// On a phone the unit's cabinet and microphone pictures lie over the panel's lower band, so
// there the lever gets the touch itself rather than through the window.
struct LeverAmpCase {
    // The row numbers serve twice in the test, as the lever's expected tag and as the parameter
    // row it writes.
    int model;
    int bypassRow;
    int brightRow; // -1: no bright lever
};

// Runs three amps on two devices without fixtures. The levers are collected first, each with its
// row and the end it takes at 1, so that one loop can check the power and the bright lever
// although they slide opposite ways.
TEST(AmpSlideSwitches, TheGeneratedLeversWriteTheirRowsAndSlide)
{
    using Platform::UI::VerticalAlignment;
    struct Lever {
        std::shared_ptr<UXSlideSwitch> view;
        int row;
        VerticalAlignment onEnd;
    };
    for (const char* device : {"phone35", "pad"})
        for (const LeverAmpCase& c : {LeverAmpCase{5, 10, 7}, LeverAmpCase{14, 8, 7}, LeverAmpCase{9, 10, -1}}) {
            SCOPED_TRACE(std::string(device) + " amp " + std::to_string(c.model));
            Rig rig(device, std::string(device) == "pad" ? "tonewellpadfull" : "tonewellfull");
            std::shared_ptr<AmpViewController> amp;
            const auto panel = std::dynamic_pointer_cast<AmpSlideSwitchPanel>(showAmp(rig, amp, c.model));
            ASSERT_NE(panel, nullptr);
            // The streamed message is evaluated only when the check fails, so front() is not
            // called on an empty log.
            EXPECT_TRUE(rig.log.empty()) << rig.log.front();
            const auto& power = panel->onOffVerticalSwitch();
            ASSERT_NE(power, nullptr);
            EXPECT_EQ(power->tag(), c.bypassRow);
            ASSERT_FALSE(panel->buttons().empty());
            EXPECT_EQ(panel->buttons().front(), power);
            std::vector<Lever> levers;
            levers.push_back({power, c.bypassRow, VerticalAlignment::Bottom});
            if (c.brightRow >= 0) {
                ASSERT_NE(panel->brightSwitch(), nullptr);
                EXPECT_EQ(panel->brightSwitch()->tag(), c.brightRow);
                ASSERT_GE(panel->buttons().size(), 2u);
                EXPECT_EQ(panel->buttons()[1], panel->brightSwitch());
                levers.push_back({panel->brightSwitch(), c.brightRow, VerticalAlignment::Top});
            } else {
                EXPECT_EQ(panel->brightSwitch(), nullptr);
            }
            // Each touch toggles the lever, so the values are expected in this order: the first
            // touch turns it on, the second off.
            for (const auto& [lever, row, onEnd] : levers)
                for (const float value : {1.0f, 0.0f}) {
                    if (std::string(device) == "pad") {
                        rig.host().tap(Rig::centreOf(*lever));
                    } else {
                        lever->touchesBegan({});
                        lever->touchesEnded({});
                    }
                    // Lets the host's clock run on after the touch, before the row and the lever's
                    // end are read.
                    rig.host().advance(0.5);
                    EXPECT_FLOAT_EQ(rig.parameter(5, row), value) << "row " << row;
                    // The opposite end stands for 0: the power lever is at the bottom for 1 and at
                    // the top for 0, the bright lever the other way round.
                    const auto offEnd =
                        onEnd == VerticalAlignment::Top ? VerticalAlignment::Bottom : VerticalAlignment::Top;
                    EXPECT_EQ(lever->contentVerticalAlignment(), value != 0 ? onEnd : offEnd) << "row " << row;
                    if (lever == power) {
                        EXPECT_EQ(panel->onOffLed()->isHidden(), value != 0) << "the LED is dark while bypassed";
                    }
                }
        }
}

// Four types spread over 0 to 1 lie a third apart. A drag of 17 points upwards, negative in y,
// passes one step of 16 but not a second at 32, so the value must be 1/3.
TEST(SteppedKnobs, TheFirmsCompressorStepsFourTypesSixteenPointsApart)
{
    Rig rig("phone35", "tonewellfull");
    auto stomp = rig.stomp(1);
    stomp->selectStompAmp(21);
    const auto type = std::dynamic_pointer_cast<UXKnobTrigger>(stomp->moduleViewController()->knob(0));
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->triggerValuesCount(), 4);
    const auto from = Rig::centreOf(*type);
    rig.host().drag(from, Rig::centreOf(*type, 0, -17));
    EXPECT_NEAR(type->value(), 1.0f / 3.0f, 1e-4f) << "one type up";
}

// Creates the panel by its class name instead of selecting a model, so no controller loads it and
// the test has to do so itself.
TEST(SteppedKnobs, TheUnlistedBrekkaAmpsFirstKnobTakesSixPositions)
{
    FixtureLayouts fixtures;
    fixtures.write("AmpBrekkaKV120",
                   Json::array({FixtureLayouts::node("UXKnobTrigger", "knob0", {10, 10, 40, 40}, 0)}));
    Rig rig("phone35", "tonewellfull");
    rig.preferLayoutsFrom(fixtures.folder());
    auto panel = std::dynamic_pointer_cast<AmpBase>(RigScreens::createPanel("AmpBrekkaKV120"));
    ASSERT_NE(panel, nullptr);
    // The layout name must be set before view() is called, because the view is built from it and
    // the knob is looked up afterwards.
    panel->initWithNibName(panel->moduleNibName());
    panel->view();
    const auto knob = std::dynamic_pointer_cast<UXKnobTrigger>(panel->knob(0));
    ASSERT_NE(knob, nullptr);
    // The fixture gives the knob's class and tag but no number of positions, so the six must come
    // from the code.
    EXPECT_EQ(knob->triggerValuesCount(), 6);
}

} // namespace
