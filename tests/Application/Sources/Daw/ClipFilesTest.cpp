// The names a track gives its files never reach outside the project's audio folder.

#include "Application/Sources/Daw/Nodes/ClipFiles.h"

#include <gtest/gtest.h>

namespace {

TEST(ClipFiles, TakeNamesArePlainFileNamesAndClipFilesStayInTheAudioFolder)
{
    // Each row pairs a channel name with the take name expected from it. "../../etc/passwd" loses
    // its dots and slashes and becomes "etcpasswd", while ".." and the empty name leave nothing
    // usable and fall back to "Audio".
    const struct {
        const char* channelName;
        const char* takeName;
    } takes[] = {
        {"Audio", "Audio"}, {"Lead: take?", "Lead take"}, {"../../etc/passwd", "etcpasswd"}, {"..", "Audio"},
        {"", "Audio"},
    };
    for (const auto& t : takes)
        EXPECT_EQ(ClipFiles::takeBaseName(t.channelName), juce::String(t.takeName)) << t.channelName;

    const auto audio =
        juce::File::getSpecialLocation(juce::File::tempDirectory).getChildFile("Song").getChildFile("Audio");
    EXPECT_EQ(ClipFiles::audioFileIn(audio, "Audio (2).wav"), audio.getChildFile("Audio (2).wav"));
    // A refused name gives a default juce::File, not a path cut down to fit the folder.
    for (const char* refused : {"", ".", "..", "../other.wav", "sub/take.wav", "..\\take.wav", "/etc/passwd"})
        EXPECT_EQ(ClipFiles::audioFileIn(audio, refused), juce::File()) << refused;
}

} // namespace
