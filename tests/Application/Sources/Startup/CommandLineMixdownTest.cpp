// The command line's mixdown of the open project: a complete file and exit code 0, or one
// line saying why not, with what was at the path left as it was.

#include "Application/Sources/Daw/DawMultiTrax.h"
#include "Application/Sources/Daw/StudioTestProject.h"
#include "Application/Sources/Startup/CommandLineMixdown.h"
#include "DAW/DawTestFiles.h"
#include "Platform/Defaults/UserDefaults.h"
#include "Support/MessageLoop.h"
#include "Support/Signals.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>

namespace {

using namespace std::chrono_literals;

// Holds a studio bridge over in-memory settings and runs one mixdown at a time on a message loop.
// The bridge is built with a reference to the settings, so they are declared first and outlive it.
class CommandLineMixdownTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        bridge.SetTracksCount(8);
        bridge.SetBufferSamples(128);
    }
    // The bridge has to let go of the project before the members are destroyed, and the assertion
    // fails the test if it refuses.
    void TearDown() override { ASSERT_TRUE(bridge.setCurrentProject(nullptr)); }
    // Gives the exit code the mixdown reports, or nothing if no code arrives within 60 seconds.
    // When start() returns false the loop is not run, so only a code reported during that call is
    // returned.
    std::optional<int> Mixdown(const std::filesystem::path& path)
    {
        std::optional<int> code;
        CommandLineMixdown mixdown(&bridge, path.string(), err, [&code](int c) { code = c; });
        if (mixdown.start())
            loop.RunUntil([&] { return code.has_value(); }, 60s);
        return code;
    }

    TestSupport::MessageLoop loop;
    TestSupport::TempFolder folder;
    std::unique_ptr<Platform::UserDefaults> defaults = Platform::UserDefaults::InMemory();
    std::unique_ptr<Vorn::DAW::Project> project;
    DawMultiTrax bridge{true, *defaults};
    std::ostringstream err;
};

TEST_F(CommandLineMixdownTest, WritesTheOpenProjectsMixdownAndEndsWithZero)
{
    auto tracks = StudioTest::Tracks(8);
    // The clip plays from sample 1000 to 45100, which is its 44100 samples of sound moved 1000 to
    // the right.
    tracks[1] = {"fxButton=\"0\"",
                 "<AUDIOCLIP id=\"C1\" name=\"tone\" clipId=\"1\" audioFile=\"tone.wav\" playStartSample=\"1000\""
                 " playEndSample=\"45100\" waveStartSample=\"0\" waveEndSample=\"44100\" totalLength=\"44100\""
                 " amplitude=\"1.0\" fadeInSample=\"0\" fadeOutSample=\"44100\"/>"};
    std::filesystem::create_directories(folder / "song" / "Audio");
    ASSERT_TRUE(DawTest::WriteWav(folder / "song" / "Audio" / "tone.wav", {TestSupport::Sine(1000.0, 0.5, 44100)}, 16));
    project = StudioTest::WriteProject(folder / "song", StudioTest::ProjectXml(tracks, true));
    ASSERT_TRUE(bridge.setCurrentProject(project.get()));

    EXPECT_EQ(Mixdown(folder / "mix.wav"), 0);
    EXPECT_EQ(err.str(), "");
    const auto audio = DawTest::ReadFirstChannel(folder / "mix.wav");
    EXPECT_EQ(audio.channels, 2);
    // The expected length is the clip's end plus 220500 samples, cut down to whole blocks of 1024:
    // 265600 / 1024 gives 259, and 259 * 1024 is 265216.
    EXPECT_EQ(audio.samples.size(), static_cast<std::size_t>((45100 + 220500) / 1024 * 1024));
    EXPECT_FALSE(bridge.IsBounceModeActive());
}

TEST_F(CommandLineMixdownTest, WithoutAProjectSaysSoAndKeepsTheFile)
{
    // A file with known text stands at the path, so a refused run that emptied or replaced it
    // would show.
    ASSERT_TRUE(juce::File((folder / "mix.wav").string()).replaceWithText("older"));
    EXPECT_EQ(Mixdown(folder / "mix.wav"), 1);
    EXPECT_NE(err.str().find("no project is open; " + (folder / "mix.wav").string() + " is left as it was\n"),
              std::string::npos)
        << err.str();
    EXPECT_EQ(juce::File((folder / "mix.wav").string()).loadFileAsString(), "older");
}

} // namespace
