/*
 * Parses argument lists as the command line would give them and checks the fields or the error
 * text that result. Parse returns the options and reports a problem through its error argument,
 * which stays empty when the arguments are accepted. The choice of a window and the kept window
 * scale are applied afterwards, by calls on the parsed interface options, because they depend on
 * the display and the settings as well as on the arguments.
 */
#include "Application/Sources/Startup/LaunchOptions.h"

#include <gtest/gtest.h>

TEST(LaunchOptions, EveryOptionIsReadIntoItsField)
{
    std::string error;
    // "--set" may be repeated, and its entries keep their order. "5:12=3" splits into section 5,
    // parameter 12 and position 3. That position is above 1 and is still accepted, because parsing
    // does not know which range the control has.
    const auto o = LaunchOptions::Parse(
        {"--offline", "in.wav", "out.wav", "--buffer",  "128",       "--preset",           "p.xml",
         "--set",     "5:12=3", "--set",   "1:0=0.25",  "--edition", "tonewellbrekkafull", "--idiom",
         "phone",     "--tail", "1.5",     "--project", "Re-amp",    "--anti-aliasing",    "off"},
        error);
    ASSERT_EQ(error, "");
    EXPECT_TRUE(o.offline);
    EXPECT_EQ(o.inputPath, "in.wav");
    EXPECT_EQ(o.outputPath, "out.wav");
    EXPECT_EQ(o.bufferFrames, 128);
    EXPECT_EQ(o.presetPath, "p.xml");
    ASSERT_EQ(o.parameters.size(), 2u);
    EXPECT_EQ(o.parameters[0].section, 5);
    EXPECT_EQ(o.parameters[0].parameter, 12);
    EXPECT_EQ(o.parameters[0].position, 3.0f);
    EXPECT_EQ(o.parameters[1].position, 0.25f);
    EXPECT_EQ(o.edition, "tonewellbrekkafull");
    EXPECT_EQ(o.idiom, "phone");
    EXPECT_EQ(o.tailSeconds, 1.5);
    EXPECT_EQ(o.projectName, "Re-amp");
    EXPECT_FALSE(o.antiAliasing);

    // A live run needs no option of its own: offline stays false unless "--offline" is given.
    const auto live = LaunchOptions::Parse({"--device", "jack", "--song", "s.wav", "--metronome"}, error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(live.device, "jack");
    EXPECT_FALSE(live.offline);
    EXPECT_EQ(live.songPath, "s.wav");
    EXPECT_TRUE(live.metronome);
    EXPECT_TRUE(live.antiAliasing) << "on unless asked";
}

// The cases cover missing values, wrong values, malformed settings and options that exclude each
// other. Numbers must be used up to their last character, so "128x" fails although it begins with
// a valid size. They must also be finite and fit a float: 1e39 is beyond its largest value, about
// 3.4e38.
TEST(LaunchOptions, WrongOptionsGiveOneLineNamingTheOption)
{
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--offline"}, "--offline needs"},
        {{"--buffer", "64"}, "--buffer takes"},
        {{"--buffer", "128x"}, "--buffer takes"},
        {{"--set", "5:x=1"}, "--set takes"},
        {{"--set", "5=1:2"}, "--set takes"},
        {{"--set", "-1:0=1"}, "section -1 has no controls"},
        {{"--set", "8:0=1"}, "section 8 has no controls"},
        {{"--set", "5:0=1e39"}, "--set takes"},
        {{"--set", "5:0=nan"}, "--set takes"},
        {{"--tail", "inf"}, "--tail takes"},
        {{"--song"}, "--song needs"},
        {{"--project"}, "--project needs"},
        {{"--anti-aliasing"}, "--anti-aliasing needs on or off"},
        {{"--anti-aliasing", "0"}, "--anti-aliasing takes on or off"},
        {{"--offline", "a", "b", "--device", "alsa"}, "cannot be used together"},
        {{"extra"}, "unknown option"},
    };
    for (const auto& [args, says] : cases) {
        // Each case has its own string, so no message can be left over from the case before.
        std::string error;
        LaunchOptions::Parse(args, error);
        EXPECT_NE(error.find(says), std::string::npos) << error;
        // The message has to stay on one line, whatever the argument was.
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

TEST(LaunchOptions, InterfaceOptionsAreReadAndCheckedTogether)
{
    std::string error;
    // The screenshot is accepted here because "--window" comes with it. The cases below show it
    // refused when given alone.
    const auto o = LaunchOptions::Parse(
        {"--window", "--window-scale", "0.5", "--ui-script", "s.txt", "--screenshot", "w.png", "--idiom", "phone35"},
        error);
    ASSERT_EQ(error, "");
    EXPECT_TRUE(o.ui.window);
    EXPECT_EQ(o.ui.windowScale, 0.5f);
    EXPECT_EQ(o.ui.scriptPath, "s.txt");
    EXPECT_EQ(o.ui.screenshotPath, "w.png");
    EXPECT_EQ(o.idiom, "phone35");
    EXPECT_EQ(LaunchOptions::Parse({"--ui-snapshot", "h.png"}, error).ui.snapshotPath, "h.png");
    EXPECT_EQ(error, "");

    // Some of these options are valid one by one and fail only as a combination, such as
    // "--window" with "--ui-snapshot".
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--window-scale", "8"}, "--window-scale takes"},
        {{"--window-scale", "x"}, "--window-scale takes"},
        {{"--ui-script"}, "--ui-script needs"},
        {{"--screenshot", "a.png"}, "need --window"},
        {{"--window", "--ui-snapshot", "a.png"}, "cannot be used together"},
        {{"--window", "--no-window"}, "--window and --no-window cannot be used together"},
        {{"--idiom", "phone5"}, "--idiom takes"},
    };
    for (const auto& [args, says] : cases) {
        LaunchOptions::Parse(args, error);
        EXPECT_NE(error.find(says), std::string::npos) << error;
    }
}

// An explicit "--window" wins even where no display was found. Without it, a window needs a
// display and a run that is neither offline nor a snapshot.
TEST(LaunchOptions, ALiveRunOpensTheWindowOnADisplayUnlessToldNotToAndAnOfflineOneOnlyWhenAsked)
{
    struct Case {
        std::vector<std::string> args;
        bool display;
        bool window;
    };
    const std::vector<Case> cases = {
        {{}, true, true},
        {{}, false, false},
        {{"--no-window"}, true, false},
        {{"--offline", "in.wav", "out.wav"}, true, false},
        {{"--offline", "in.wav", "out.wav", "--window"}, false, true},
        {{"--ui-snapshot", "s.png"}, true, false},
        {{"--window"}, false, true},
    };
    for (const auto& c : cases) {
        std::string error;
        LaunchOptions o = LaunchOptions::Parse(c.args, error);
        ASSERT_EQ(error, "");
        // The choice takes the display as an argument, so both answers can be tested on any
        // machine.
        o.ui.chooseWindow(o.offline, c.display);
        EXPECT_EQ(o.ui.window, c.window) << testing::PrintToString(c.args) << (c.display ? " on a display" : "");
    }
    EXPECT_NE(LaunchOptions::Usage().find("--no-window"), std::string::npos);
}

TEST(LaunchOptions, TheKeptWindowScaleHoldsUnlessTheCommandLineGivesOneOrItIsOutOfRange)
{
    std::string error;
    auto kept = LaunchOptions::Parse({"--window"}, error);
    // No scale was given on the command line, so the kept 1.5 is taken. The 9.0 that follows is
    // out of range and leaves 1.5 in place.
    kept.ui.takeKeptScale(1.5f);
    EXPECT_EQ(kept.ui.windowScale, 1.5f);
    kept.ui.takeKeptScale(9.0f);
    EXPECT_EQ(kept.ui.windowScale, 1.5f) << "a damaged setting is ignored";
    auto given = LaunchOptions::Parse({"--window", "--window-scale", "0.5"}, error);
    // The scale from the command line stays at 0.5 although the kept 1.5 is itself a valid value.
    given.ui.takeKeptScale(1.5f);
    EXPECT_EQ(given.ui.windowScale, 0.5f);
    EXPECT_EQ(error, "");
}
