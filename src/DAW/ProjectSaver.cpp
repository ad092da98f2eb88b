/*
 * Serialises the project tree and replaces the target file with the result. The project is pointed
 * at the new file before the write and back at the previous one if it fails.
 */
#include "DAW/ProjectSaver.h"

#include "DAW/Project.h"
#include "DAW/ProjectXml.h"
#include "DAW/Utilities/FileHelpers.h"

namespace Vorn::DAW {

juce::Result ProjectSaver::save()
{
    const juce::File previousFile = project_.getFile();
    project_.setFile(file_);
    if (writeMainProjectFile())
        return juce::Result::ok();
    project_.setFile(previousFile);
    return juce::Result::fail("Couldn't write to the target file!");
}

bool ProjectSaver::writeMainProjectFile()
{
    if (file_ == juce::File())
        return false;
    const auto xml = ProjectXml::xmlFromTree(project_.getProjectRoot());
    // The whole text is built in memory first, so it can be compared with the file on disk.
    juce::MemoryOutputStream bytes;
    juce::XmlElement::TextFormat format; // UTF-8 declaration, no DTD, wrapped at 60 columns
    xml->writeTo(bytes, format);
    return Utilities::FileHelpers::overwriteFileWithNewDataIfDifferent(file_, bytes);
}

} // namespace Vorn::DAW
