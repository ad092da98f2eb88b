/*
 * Turns names into plain file names: one function repairs a name, the other refuses what it cannot
 * use.
 */
#include "Application/Sources/Daw/Nodes/ClipFiles.h"

namespace ClipFiles {

juce::String takeBaseName(const juce::String& channelName)
{
    auto name = juce::File::createLegalFileName(channelName.removeCharacters("/\\")).trim();
    // Leading dots go one by one: "..take" becomes "take", and "..." ends in the fallback.
    while (name.startsWithChar('.'))
        name = name.substring(1);
    return name.isEmpty() ? juce::String("Audio") : name;
}

juce::File audioFileIn(const juce::File& audioFolder, const juce::String& name)
{
    if (name.isEmpty() || name == "." || name == ".." || name.containsAnyOf("/\\"))
        return {};
    return audioFolder.getChildFile(name);
}

} // namespace ClipFiles
