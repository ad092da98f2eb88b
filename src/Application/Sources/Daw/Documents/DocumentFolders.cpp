#include "Application/Sources/Daw/Documents/DocumentFolders.h"

#include "MTK/Nxux/NXPathHelpers.h"

namespace DocumentFolders {

bool isDocumentName(const juce::String& name)
{
    const auto utf8 = name.toStdString();
    return NXPath::isPlainFileName(utf8) && !name.containsChar('\\') &&
           juce::File::createLegalFileName(name).isNotEmpty();
}

juce::File folderOf(const juce::File& workingFolder, const juce::String& name)
{
    if (workingFolder == juce::File() || !isDocumentName(name))
        return {};
    const auto folder = workingFolder.getChildFile(name);
    // Checked again on the result: nothing is ever moved, copied or deleted elsewhere.
    if (folder.getParentDirectory() != workingFolder || folder == workingFolder)
        return {};
    return folder;
}

} // namespace DocumentFolders
