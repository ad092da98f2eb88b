// The amps' circuit switches: refreshed, echoed, tinted and learned like every control,
// whether the layout draws them among the plain switches or as outlets of their own; the
// lead channel's LED.

#include "Application/Sources/Units/RigFixture.h"

#include "Application/Sources/Amps/AmpSwitchPanels.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace {

using RigTest::Rig;
using Json = nlohmann::json;
namespace fs = std::filesystem;

// The same behaviour is checked on two kinds of layout: small JSON ones written to a temporary
// folder, where the circuit switch has an outlet of its own, and the generated ones, where it is
// looked up by parameter number. In the written layouts a switch's tag is the parameter it drives,
// which ties it to the engine's values, echoes and MIDI marks. Values reach a control when its amp
// is selected, on a refresh or by an echo, and go back to the engine when it is tapped.
constexpr int kAmp = 5;

// Builds one subview entry. Each is 30 by 30 at y 200, so callers keep x at least 30 apart to stop
// taps landing on a neighbour: x 90 puts the centre at 105, 215. A negative tag leaves the key
// out, as for the LED, which drives no parameter.
Json node(const char* cls, const char* outlet, int tag, float x, const char* onValueChanged = nullptr)
{
    Json n = {{"class", cls}, {"outlet", outlet}, {"frame", {x, 200, 30, 30}}};
    if (tag >= 0)
        n["tag"] = tag;
    if (onValueChanged)
        n["actions"] = Json::array({{{"event", "valueChanged"}, {"selector", onValueChanged}}});
    return n;
}

// Small amp layouts of their own in a folder removed with them.
struct Fixtures {
    // The process id keeps test processes running side by side apart. Within one process the name
    // is the same each time, so two Fixtures must not be alive together: the first to go would
    // delete the other's files.
    fs::path folder = fs::temp_directory_path() / ("amp-switch-fixtures-" + std::to_string(::getpid()));
    Fixtures()
    {
        fs::create_directories(folder);
        // Tags are per amp: 10 is the channel switch here but the on/off switch in the layout
        // below.
        write("AmpBrekkaGaleborn200", {node("UXKnob", "knob0", 0, 10), node("UXSwitch", "onOffSwitch", 11, 50),
                                       node("UXSwitch", "channelSwitch", 10, 90, "onButton:")});
        write("CorvaneAmpMarshallJCM",
              {node("UXKnob", "knob0", 0, 10), node("UXSwitch", "onOffSwitch", 10, 50),
               node("UXSwitch", "leadSwitch", 7, 90, "leadSwitchDidChange"), node("ImageView", "leadLed", -1, 130)});
    }
    ~Fixtures() { fs::remove_all(folder); }
    void write(const std::string& name, Json subviews) const
    {
        // The stream is a temporary, so the file is flushed and closed by the end of the statement
        // and complete when write returns.
        std::ofstream(folder / (name + ".json"))
            << Json{{"format", 1},
                    {"owner", "AmpBase"},
                    {"root", {{"class", "View"}, {"frame", {0, 0, 262, 300}}, {"subviews", std::move(subviews)}}}}
                   .dump();
    }
};

TEST(AmpCircuitSwitches, AnOwnChannelSwitchIsRefreshedEchoedTintedAndLearned)
{
    // Declared before the rig, so the folder is removed only after the rig is gone.
    Fixtures fixtures;
    Rig rig("phone35", "tonewellbrekkafull");
    rig.preferLayoutsFrom(fixtures.folder);
    // Set before the amp is selected, so the switch can show 1 only if selecting reads the engine.
    rig.engine.parameters[{kAmp, 10}] = 1;
    rig.engine.factory[{kAmp, 10}] = 0;
    rig.engine.twoState.insert({kAmp, 10});
    auto amp = rig.amp();
    amp->selectStompAmp(22);
    const auto panel = std::dynamic_pointer_cast<AmpBrekkaGaleborn200>(amp->moduleViewController());
    ASSERT_NE(panel, nullptr);
    const auto& channel = panel->channelSwitch();
    ASSERT_NE(channel, nullptr);
    EXPECT_FLOAT_EQ(channel->value(), 1.0f) << "refreshed";

    // The engine now holds 0 while the switch still shows 1. An echo for parameter 0 must leave
    // that difference alone, and the echo for 10 must close it.
    rig.engine.parameters[{kAmp, 10}] = 0;
    amp->onMidiGuiParameterChanged(0);
    EXPECT_FLOAT_EQ(channel->value(), 1.0f) << "another parameter";
    amp->onMidiGuiParameterChanged(10);
    EXPECT_FLOAT_EQ(channel->value(), 0.0f);

    // The tint follows the engine's set of bound parameters: the same notification turns the
    // highlight on while 10 is in the set and off once the set is empty.
    rig.engine.midiBound.insert({kAmp, 10});
    amp->onMidiGuiParameterAutomated(10);
    ASSERT_TRUE(channel->colorHighlight().has_value());
    EXPECT_FLOAT_EQ(channel->colorHighlight()->g, 0.8f);
    EXPECT_TRUE(channel->useColorHighlight());
    rig.engine.midiBound.clear();
    amp->onMidiGuiParameterAutomated(10);
    EXPECT_FALSE(channel->useColorHighlight());

    // The press is held for 2.1 seconds before release and must start learning exactly once, for
    // section 5 and parameter 10.
    rig.host().press(Rig::centreOf(*channel));
    rig.host().advance(2.1);
    rig.host().release(Rig::centreOf(*channel));
    EXPECT_EQ(rig.engine.callsNamed("midiLearnStartSection"), std::vector<std::string>{"midiLearnStartSection 5 10"});
}

TEST(AmpCircuitSwitches, OnTheGeneratedLayoutsThePanelBaseEchoesAndTintsThem)
{
    Rig rig("pad");
    auto amp = rig.amp();
    amp->selectStompAmp(23); // the output switch drives parameter 3
    auto output = amp->moduleViewController()->controlForParameterOf(3);
    ASSERT_NE(output, nullptr);
    rig.engine.twoState.insert({kAmp, 3});
    // Changed after the amp was selected, so the switch still shows 0 until its own parameter is
    // echoed.
    rig.engine.parameters[{kAmp, 3}] = 1;
    amp->onMidiGuiParameterChanged(2);
    EXPECT_FLOAT_EQ(output->value(), 0.0f);
    amp->onMidiGuiParameterChanged(3);
    EXPECT_FLOAT_EQ(output->value(), 1.0f);

    // Selecting another model changes the module, so the control is looked up again on the new
    // one.
    amp->selectStompAmp(10); // the AFD switch drives parameter 6
    const auto afd = amp->moduleViewController()->controlForParameterOf(6);
    ASSERT_NE(afd, nullptr);
    rig.engine.twoState.insert({kAmp, 6});
    rig.engine.midiBound.insert({kAmp, 6});
    amp->onMidiGuiParameterAutomated(6);
    EXPECT_TRUE(std::dynamic_pointer_cast<UXSwitch>(afd)->useColorHighlight());
    rig.engine.midiBound.clear();
    amp->onMidiGuiParameterAutomated(6);
    EXPECT_FALSE(std::dynamic_pointer_cast<UXSwitch>(afd)->useColorHighlight());
}

// Where start and factory differ, two plain flips would end back at the start and fail: from 1
// with factory 0 they give 1, not 0. Where they are equal, a single flip would fail. Together the
// cases pin the result to the factory value.
TEST(AmpCircuitSwitches, ADoubleTapSetsTheFactoryChannelAndWritesIt)
{
    const struct {
        const char* layout;
        float start, factory;
    } cases[] = {
        {"own outlet", 1, 0}, {"own outlet", 0, 1}, {"own outlet", 0, 0},
        {"generated", 1, 0},  {"generated", 0, 1},  {"generated", 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.layout) + " from " + std::to_string(c.start) + " to " + std::to_string(c.factory));
        Fixtures fixtures;
        // Compared as a std::string so that the text decides, not the addresses of two literals.
        const bool own = std::string(c.layout) == "own outlet";
        Rig rig(own ? "phone35" : "pad", own ? "tonewellbrekkafull" : "tonewellpadfull");
        if (own)
            rig.preferLayoutsFrom(fixtures.folder);
        rig.engine.parameters[{kAmp, 10}] = c.start;
        rig.engine.factory[{kAmp, 10}] = c.factory;
        rig.engine.twoState.insert({kAmp, 10});
        auto amp = rig.amp();
        amp->selectStompAmp(22);
        const auto panel = std::dynamic_pointer_cast<AmpBrekkaGaleborn200>(amp->moduleViewController());
        ASSERT_NE(panel, nullptr);
        const std::shared_ptr<UXButton> channel = own ? panel->channelSwitch() : panel->controlForParameterOf(10);
        ASSERT_NE(channel, nullptr);
        ASSERT_FLOAT_EQ(channel->value(), c.start);

        // Two taps 0.1 seconds apart have to count as one double tap.
        rig.host().tap(Rig::centreOf(*channel));
        rig.host().advance(0.1);
        rig.host().tap(Rig::centreOf(*channel));
        EXPECT_FLOAT_EQ(channel->value(), c.factory);
        EXPECT_FLOAT_EQ(rig.parameter(kAmp, 10), c.factory);

        // The second's wait keeps the next tap from joining the earlier pair, so it acts as a
        // single tap and takes factory 0 to 1 or 1 to 0.
        rig.host().advance(1);
        rig.host().tap(Rig::centreOf(*channel));
        EXPECT_FLOAT_EQ(channel->value(), c.factory == 0 ? 1.0f : 0.0f) << "a later single tap flips it";
    }
}

TEST(AmpLeadChannel, TheLeadLedIsLitExactlyWhileTheLeadSwitchIsOn)
{
    // The lead switch as an outlet of its own, or drawn among the plain switches.
    for (const bool own : {true, false}) {
        SCOPED_TRACE(own ? "own outlet" : "generated");
        Fixtures fixtures;
        Rig rig("phone35", "tonewellcorvanefull");
        if (own)
            rig.preferLayoutsFrom(fixtures.folder);
        rig.engine.parameters[{kAmp, 7}] = 1;
        // For this amp parameter 10 is the on/off switch; setting it to 1 lets the refresh be seen
        // on a second control.
        rig.engine.parameters[{kAmp, 10}] = 1;
        rig.engine.twoState.insert({kAmp, 7});
        auto amp = rig.amp();
        amp->selectStompAmp(11);
        const auto panel = std::dynamic_pointer_cast<CorvaneAmpMarshallJCM>(amp->moduleViewController());
        ASSERT_NE(panel, nullptr);
        const auto lead = panel->lead();
        ASSERT_NE(lead, nullptr);
        // Makes sure each pass runs on the layout it names: lead() is the separate outlet only
        // when the written layout is in use.
        EXPECT_EQ(lead == panel->leadSwitch(), own);
        const auto& led = panel->leadLed();
        ASSERT_NE(led, nullptr);
        EXPECT_FALSE(led->isHidden()) << "refreshed on";
        EXPECT_FLOAT_EQ(panel->onOffSwitch()->value(), 1.0f) << "the refresh reads the bypass too";

        // From here the LED is driven by three routes in turn: a touch that also writes the
        // engine, a MIDI echo and a full refresh. After each one it must be hidden exactly when
        // the lead value is 0.
        rig.host().tap(Rig::centreOf(*lead));
        EXPECT_FLOAT_EQ(lead->value(), 0.0f);
        EXPECT_FLOAT_EQ(rig.parameter(kAmp, 7), 0.0f);
        EXPECT_TRUE(led->isHidden()) << "touched off";

        rig.engine.parameters[{kAmp, 7}] = 1;
        amp->onMidiGuiParameterChanged(7);
        EXPECT_FLOAT_EQ(lead->value(), 1.0f);
        EXPECT_FALSE(led->isHidden()) << "MIDI on";

        rig.engine.parameters[{kAmp, 7}] = 0;
        amp->engineValuesToControls();
        EXPECT_TRUE(led->isHidden()) << "refreshed off";
    }
}

} // namespace
