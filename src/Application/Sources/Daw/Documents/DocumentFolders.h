#pragma once
// Where a document lives: one folder per document, named exactly as the document, directly
// inside the working folder. A name typed by the user becomes a folder name, so only plain
// names are taken: not empty, not "." or "..", without "/", "\" or NUL, and with something
// left once made a legal file name (the project file's name). Links are followed before
// anything is trusted: a document folder that leads out of the working folder is refused, and
// so is a document whose folder holds a link leading out of it, since saves, takes and the
// clean-up of unused audio would write or move files wherever it points.

#include <juce_core/juce_core.h>

namespace DocumentFolders {

bool isDocumentName(const juce::String& name);
// The document's folder, or an empty File for a refused name or an unset working folder.
juce::File folderOf(const juce::File& workingFolder, const juce::String& name);
// Why folderOf refuses that name, as a phrase.
juce::String refusal(const juce::File& workingFolder, const juce::String& name);
// A name as a message shows it: whole when short, else its start and "...".
juce::String shownName(const juce::String& name);
// The first link inside the document folder (at any depth, links not followed) that leads
// out of it, or an empty File when there is none.
juce::File linkLeavingFolder(const juce::File& folder);

} // namespace DocumentFolders
