// The two high-gain amps: the knobs of the current channel and gain mode, and the body lit
// with the power, faded on a tablet.

#include "Application/Sources/Units/RigFixture.h"

#include "Application/Sources/Amps/AmpHighGainPanels.h"
#include "Application/Sources/Catalogue/Rows/EnglPowerballRows.h"

namespace {

using RigTest::Rig;

// Each test builds a rig, selects an amp model by number through the amp view controller, then
// changes something and looks at the controls, images and parameters that result. Changes arrive
// by two routes: a switch action, sent straight to the panel or as a tap on the host, and a
// refresh or MIDI echo, which picks up values the test has put into the rig's engine. Parameter 11
// carries the power the other way round: 0 is on and 1 is off.
constexpr int kPowerball = 24, kDunmarr = 25, kAmp = 5;

// Hands the view controller back through amp so that the caller holds it for as long as it uses
// the panel. The result is null when the selected module is not the expected class.
std::shared_ptr<AmpEnglPowerball> powerball(Rig& rig, std::shared_ptr<AmpViewController>& amp)
{
    amp = rig.amp();
    amp->selectStompAmp(kPowerball);
    return std::dynamic_pointer_cast<AmpEnglPowerball>(amp->moduleViewController());
}

// The knob and switch outlets shown, by outlet name.
std::vector<std::string> shown(const AmpEnglPowerball& panel)
{
    // Names come out in index order, knobs before switches, and the vectors are compared in order,
    // so an expected list must be written the same way. Null outlets are skipped like hidden ones.
    // Switches 0 to 3 are left out: the first three choose the mode and 3 is checked by its alpha.
    std::vector<std::string> names;
    for (int i = 0; i <= 13; ++i)
        if (panel.knob(i) && !panel.knob(i)->isHidden())
            names.push_back("knob" + std::to_string(i));
    for (int i = 4; i <= 6; ++i)
        if (panel.switchOutlet(i) && !panel.switchOutlet(i)->isHidden())
            names.push_back("switch" + std::to_string(i));
    return names;
}

// The value goes in first, because onButton is given just the switch and no value of its own.
void flip(AmpEnglPowerball& panel, int outlet, float value)
{
    panel.switchOutlet(outlet)->setValue(value);
    panel.onButton(panel.switchOutlet(outlet));
}

struct ChannelCase {
    // Used as the suffix of the generated test name, so it must be unique and hold only characters
    // googletest accepts there.
    const char* name;
    float channel, middle, gain;
    std::vector<std::string> shown;
    bool brightGreyed;
};

class PowerballChannels : public testing::TestWithParam<ChannelCase> {};

TEST_P(PowerballChannels, ShowOnlyTheControlsOfTheChannelAndMode)
{
    const ChannelCase& c = GetParam();
    Rig rig("pad");
    std::shared_ptr<AmpViewController> amp;
    const auto panel = powerball(rig, amp);
    ASSERT_NE(panel, nullptr);
    // The channel is flipped last, so the middle and gain switches already hold the case's values
    // when the panel handles the channel.
    flip(*panel, 1, c.middle);
    flip(*panel, 2, c.gain);
    flip(*panel, 0, c.channel);
    EXPECT_EQ(shown(*panel), c.shown);
    // Unlike the other controls, this switch stays visible in both channels; in channel two it is
    // dimmed to 0.3 and stops taking touches.
    const auto& bright = panel->switchOutlet(3);
    EXPECT_FALSE(bright->isHidden());
    EXPECT_FLOAT_EQ(bright->alpha(), c.brightGreyed ? 0.3f : 1.0f);
    EXPECT_EQ(bright->isUserInteractionEnabled(), !c.brightGreyed);
}

// In channel two the middle switch picks knob 9 or 10, and gain 1 trades knob4 and switch5 for
// knob5 and switch6. OneClean sets middle to 1 and still expects knob8, so that switch must have
// no effect on channel one.
INSTANTIATE_TEST_SUITE_P(
    Modes, PowerballChannels,
    testing::Values(
        ChannelCase{"TwoLowOpen", 1, 0, 0, {"knob1", "knob4", "knob7", "knob9", "knob13", "switch5"}, true},
        ChannelCase{"TwoLowFocused", 1, 1, 0, {"knob1", "knob4", "knob7", "knob10", "knob13", "switch5"}, true},
        ChannelCase{"TwoHigh", 1, 0, 1, {"knob1", "knob5", "knob7", "knob9", "knob13", "switch6"}, true},
        ChannelCase{"OneClean", 0, 1, 0, {"knob0", "knob2", "knob6", "knob8", "knob11", "switch4"}, false},
        ChannelCase{"OneCrunch", 0, 0, 1, {"knob0", "knob3", "knob6", "knob8", "knob12", "switch4"}, false}),
    [](const testing::TestParamInfo<ChannelCase>& generated) { return std::string(generated.param.name); });

TEST(PowerballEchoes, AMidiChangeOfTheMiddleStyleInChannelOneRecomputesAndKeepsItsMiddle)
{
    Rig rig("pad");
    std::shared_ptr<AmpViewController> amp;
    const auto panel = powerball(rig, amp);
    rig.engine.twoState.insert({kAmp, EnglPowerballRows::kPowerballOpenFocused});
    // The new value is put into the engine and not on the switch, so the panel can learn of it
    // only through the echo below.
    rig.engine.parameters[{kAmp, EnglPowerballRows::kPowerballOpenFocused}] = 1;
    panel->knob(8)->setHidden(true); // recomputing shows it again
    amp->onMidiGuiParameterChanged(EnglPowerballRows::kPowerballOpenFocused);
    EXPECT_FALSE(panel->knob(8)->isHidden());
    EXPECT_TRUE(panel->knob(9)->isHidden());
    EXPECT_TRUE(panel->knob(10)->isHidden());
}

TEST(DunmarrChannels, TheCleanAndLeadVolumesShowByChannel)
{
    Rig rig("phone35", "tonewellfull");
    auto amp = rig.amp();
    amp->selectStompAmp(kDunmarr);
    const auto& panel = amp->moduleViewController();
    // Going to 1 and then back to 0 checks both directions, so the result does not rest on the
    // state the panel starts in.
    panel->switchOutlet(0)->setValue(1);
    panel->onButton(panel->switchOutlet(0));
    EXPECT_TRUE(panel->knob(2)->isHidden());
    EXPECT_FALSE(panel->knob(3)->isHidden());
    panel->switchOutlet(0)->setValue(0);
    panel->onButton(panel->switchOutlet(0));
    EXPECT_FALSE(panel->knob(2)->isHidden());
    EXPECT_TRUE(panel->knob(3)->isHidden());
}

TEST(HighGainBodies, ARefreshWritesThePowerAndATabletShowsTheLitBodyExactlyWhileOn)
{
    for (const int model : {kPowerball, kDunmarr}) {
        SCOPED_TRACE(model);
        Rig rig("pad");
        rig.engine.parameters[{kAmp, 11}] = 0;
        auto amp = rig.amp();
        amp->selectStompAmp(model);
        const auto panel = std::dynamic_pointer_cast<AmpHighGainPanel>(amp->moduleViewController());
        ASSERT_NE(panel, nullptr);
        const char* lit = model == kPowerball ? "EnglPowerballAmpBodyOn.png" : "EnglDunmarrAmpBodyOn.png";
        const char* dark = model == kPowerball ? "EnglPowerballAmpBody.png" : "EnglDunmarrAmpBody.png";
        // Drops the calls made while the amp was selected, so the write found below can only come
        // from the refresh.
        rig.engine.calls.clear();
        amp->engineValuesToControls();
        EXPECT_FALSE(rig.engine.callsNamed("setRow 11").empty()) << "the power written back";
        // body() is a pointer, so this compares identity: the panel and the lookup by name must
        // share one image body.
        EXPECT_EQ(panel->ampBody()->image().body(), RigScreens::imageNamed(lit).body());
        rig.engine.parameters[{kAmp, 11}] = 1;
        amp->engineValuesToControls();
        EXPECT_EQ(panel->ampBody()->image().body(), RigScreens::imageNamed(dark).body());
    }
}

TEST(HighGainBodies, SwitchingOnByTouchFadesFromTheDarkBodyOnATabletAndAPhoneKeepsItsBody)
{
    Rig rig("pad");
    rig.engine.parameters[{kAmp, 11}] = 1;
    std::shared_ptr<AmpViewController> amp;
    const auto panel = powerball(rig, amp);
    rig.host().tap(Rig::centreOf(*panel->onOffSwitch()), 0.01);
    EXPECT_FLOAT_EQ(rig.parameter(kAmp, 11), 0.0f);
    // The lit image is in place at once; the fade is a separate view that carries the dark image
    // and loses its alpha.
    EXPECT_EQ(panel->ampBody()->image().body(), RigScreens::imageNamed("EnglPowerballAmpBodyOn.png").body());
    const auto fading = panel->fadingBody();
    ASSERT_NE(fading, nullptr);
    EXPECT_EQ(fading->image().body(), RigScreens::imageNamed("EnglPowerballAmpBody.png").body());
    // A quarter of a second in, the fade must be under way but not finished; by 0.65 seconds its
    // view must have left the hierarchy.
    rig.host().advance(0.25);
    EXPECT_GT(fading->presentedAlpha(), 0.05f);
    EXPECT_LT(fading->presentedAlpha(), 0.95f);
    rig.host().advance(0.4);
    EXPECT_EQ(fading->superview(), nullptr) << "gone once faded";

    Rig phone("phone35", "tonewellfull");
    std::shared_ptr<AmpViewController> phoneAmp;
    const auto phonePanel = powerball(phone, phoneAmp);
    // Taken before the tap, to show that switching on swaps no image on a phone.
    const auto* body = phonePanel->ampBody()->image().body();
    phone.host().tap(Rig::centreOf(*phonePanel->onOffSwitch()), 0.01);
    phone.host().advance(1.0);
    EXPECT_EQ(phonePanel->ampBody()->image().body(), body);
    EXPECT_EQ(phonePanel->fadingBody(), nullptr);
}

} // namespace
