/*
 * Moves the WAVs lying directly in the audio folder that are not in the used set to its "Unused"
 * subfolder, each with its ".peak" file. The pair shares one new stem from freeStem, so the two
 * still match after a rename.
 */
#include "Application/Sources/Daw/Documents/UnusedAudio.h"

namespace UnusedAudio {
namespace {

// "name.wav", "name(2).wav", ... the first for which neither the WAV nor its overview exists.
juce::String freeStem(const juce::File& folder, const juce::String& stem)
{
    auto candidate = stem;
    // With "take.wav" and "take(2).peak" there, "take" becomes "take(3)".
    for (int number = 2;
         folder.getChildFile(candidate + ".wav").exists() || folder.getChildFile(candidate + ".peak").exists();
         ++number)
        candidate = stem + "(" + juce::String(number) + ")";
    return candidate;
}

} // namespace

void setAside(const juce::File& audioFolder, const std::set<juce::String>& used)
{
    const auto unused = audioFolder.getChildFile("Unused");
    // Not recursive, so files already in "Unused" are not picked up again.
    for (const auto& file : audioFolder.findChildFiles(juce::File::findFiles, false, "*.wav")) {
        if (used.count(file.getFileName()) != 0)
            continue;
        // Created only once an unused file turns up.
        if (unused.createDirectory().failed())
            return;
        const auto stem = freeStem(unused, file.getFileNameWithoutExtension());
        if (!file.moveFileTo(unused.getChildFile(stem + ".wav")))
            continue;
        const auto overview = file.withFileExtension("peak");
        if (overview.existsAsFile())
            overview.moveFileTo(unused.getChildFile(stem + ".peak"));
    }
}

} // namespace UnusedAudio
