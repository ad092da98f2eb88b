#pragma once
// Where a document lives: one folder per document, named exactly as the document, directly
// inside the working folder. A name typed by the user becomes a folder name, so only plain
// names are taken: not empty, not "." or "..", without "/", "\" or NUL, and with something
// left once made a legal file name (the project file's name).

#include <juce_core/juce_core.h>

namespace DocumentFolders {

bool isDocumentName(const juce::String& name);
// The document's folder, or an empty File for a refused name or an unset working folder.
juce::File folderOf(const juce::File& workingFolder, const juce::String& name);

} // namespace DocumentFolders
