// The README's first-rig commands, run as a new user would run them from the source tree:
// each `build/tools/presets/make_rig` line runs the built rig tool, each `scripts/run` line
// runs the built program as scripts/run does (the DI clip into out.wav when only --preset
// and --set are given), in a fresh folder.

#include "RenderedWav.h"

#include "MTK/LAF/AudioFileFixtures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <iterator>
#include <regex>
#include <sstream>

namespace {

const std::string kBeginMarker = "<!-- first-rig commands";
const std::string kEndMarker = "<!-- end of first-rig commands -->";

std::string ReadText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The indented command lines between the README's markers.
std::vector<std::string> FirstRigCommands()
{
    const std::string readme = ReadText(std::string(TONEWELL_SOURCE_DIR) + "/README.md");
    const auto begin = readme.find(kBeginMarker);
    const auto end = readme.find(kEndMarker);
    if (begin == std::string::npos || end == std::string::npos || end < begin)
        return {};
    std::vector<std::string> commands;
    std::istringstream block(readme.substr(begin, end - begin));
    std::string line;
    while (std::getline(block, line))
        if (line.rfind("    ", 0) == 0)
            commands.push_back(line.substr(4));
    return commands;
}

// The command as the shell in `folder` runs it, with the built tools in place of the
// source tree's paths.
std::string Runnable(const std::string& command, const std::string& folder)
{
    std::string runnable = command;
    const std::string makeRig = "build/tools/presets/make_rig ";
    const std::string run = "scripts/run ";
    if (runnable.rfind(makeRig, 0) == 0)
        runnable = std::string(TONEWELL_MAKE_RIG) + " " + runnable.substr(makeRig.size());
    else if (runnable.rfind(run, 0) == 0)
        runnable = std::string(TONEWELL_PROGRAM) + " --offline " + TONEWELL_SOURCE_DIR +
                   "/resources/guitar_di.wav out.wav " + runnable.substr(run.size());
    else
        return {};
    return "cd '" + folder + "' && TONEWELL_HOME='" + folder + "/home' " + runnable + " >>log.txt 2>&1";
}

// The render of the same command without its --set options.
std::string WithoutSets(const std::string& command)
{
    return std::regex_replace(command, std::regex(" --set [^ ]+"), "");
}

} // namespace

TEST(ReadmeCommandsTest, TheFirstRigCommandsRenderTheDiThroughAMetalAmpWithAChorusAndTurnTheGain)
{
    juce::ScopedJuceInitialiser_GUI juce;
    LAFTest::TempFolder folder;
    const std::string dir = folder.Path("");
    const auto commands = FirstRigCommands();
    ASSERT_EQ(commands.size(), 3u) << "the README's first-rig block is missing or has changed shape";

    // The rig the first command writes: a metal amp, a chorus in the first slot, switched on.
    ASSERT_EQ(std::system(Runnable(commands[0], dir).c_str()), 0) << commands[0] << "\n" << ReadText(dir + "/log.txt");
    const std::string rig = ReadText(dir + "/metal-chorus.xml");
    const std::regex section("<id>(stomp0|amp)</id>\\s*<count>\\d+</count>\\s*<stompamp>([^<]*)</stompamp>");
    std::map<std::string, std::string> codes;
    for (auto it = std::sregex_iterator(rig.begin(), rig.end(), section); it != std::sregex_iterator(); ++it)
        codes[(*it)[1]] = (*it)[2];
    EXPECT_EQ(codes["stomp0"], "chorus");
    EXPECT_EQ(codes["amp"], "metal");

    // The render, and the same rig without the turned controls: the gain makes a difference.
    ASSERT_NE(commands[1].find("--set 5:0="), std::string::npos) << "the README no longer turns the amp's gain";
    ASSERT_EQ(std::system(Runnable(commands[1], dir).c_str()), 0) << commands[1] << "\n" << ReadText(dir + "/log.txt");
    const ToolsTest::RenderedWav turned(dir + "/out.wav");
    EXPECT_USABLE_RENDER(turned, commands[1]);
    ASSERT_EQ(std::system(Runnable(WithoutSets(commands[1]), dir).c_str()), 0) << ReadText(dir + "/log.txt");
    const ToolsTest::RenderedWav asStored(dir + "/out.wav");
    ASSERT_EQ(turned.left.size(), asStored.left.size());
    EXPECT_NE(turned.left, asStored.left);

    // The cabinet and microphone, set as the README says they are reached: the run takes
    // them without a word and another cabinet sounds.
    ASSERT_NE(commands[2].find("--set 5:12=15 --set 5:13=1"), std::string::npos)
        << "the README no longer sets the cabinet and microphone";
    std::remove((dir + "/log.txt").c_str());
    ASSERT_EQ(std::system(Runnable(commands[2], dir).c_str()), 0) << commands[2] << "\n" << ReadText(dir + "/log.txt");
    EXPECT_EQ(ReadText(dir + "/log.txt").find("tonewell: "), std::string::npos) << ReadText(dir + "/log.txt");
    const ToolsTest::RenderedWav cabinet(dir + "/out.wav");
    EXPECT_USABLE_RENDER(cabinet, commands[2]);
    ASSERT_EQ(cabinet.left.size(), asStored.left.size());
    EXPECT_NE(cabinet.left, asStored.left);
}
