#pragma once
// The recorder screen's start-up duty in runs without the interface: the studio's documents live
// in the Documents folder, and the document asked for, else the last one opened
// ("LastRecorderDocument"), else a new "Untitled N", is opened; from then on the program
// plays through the studio's armed track. Its name is kept as the last document.

#include <juce_core/juce_core.h>

#include <string>

class DawMultiTrax;

namespace Platform {
class UserDefaults;
}

namespace RecorderStartup {

// False when no document could be opened (a refused name, a project that does not load);
// with an empty `requested` a new one is made when the last cannot be opened.
bool OpenProject(DawMultiTrax& studio, Platform::UserDefaults& defaults, const std::string& documents,
                 const std::string& requested);
// "Untitled " and one more than the largest number after that prefix among the folder's
// names; "Untitled 1" when there is none.
juce::String NewDocumentName(const juce::File& workingFolder);

} // namespace RecorderStartup
