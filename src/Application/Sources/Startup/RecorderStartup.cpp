/*
 * Opens the studio's project and remembers its name in the settings. The working folder is set
 * first, since a new project is numbered by what that folder holds.
 */
#include "Application/Sources/Startup/RecorderStartup.h"

#include "Application/Sources/Daw/DawMultiTrax.h"
#include "Platform/Defaults/UserDefaults.h"

#include <algorithm>

namespace RecorderStartup {
namespace {
constexpr const char* kLastDocumentKey = "LastRecorderDocument";
const juce::String kUntitled = "Untitled ";
} // namespace

juce::String NewDocumentName(const juce::File& workingFolder)
{
    int largest = 0;
    for (const auto& entry : workingFolder.findChildFiles(juce::File::findFilesAndDirectories, false)) {
        // The full name counts, extension included: with "Untitled 2", "Untitled 7" and "Untitled
        // 9.bak" the result is "Untitled 8".
        const auto name = entry.getFileName();
        const auto number = name.fromFirstOccurrenceOf(kUntitled, false, false);
        if (name.startsWith(kUntitled) && number.containsOnly("0123456789") && number.isNotEmpty())
            largest = std::max(largest, number.getIntValue());
    }
    return kUntitled + juce::String(largest + 1);
}

bool OpenProject(DawMultiTrax& studio, Platform::UserDefaults& defaults, const std::string& documents,
                 const std::string& requested)
{
    studio.SetWorkingFolder((documents + "/").c_str());
    bool opened = false;
    if (!requested.empty()) {
        // A requested project that fails to open is not replaced by another one.
        opened = studio.DocumentOpen(requested.c_str());
    } else {
        const auto last = defaults.StringForKey(kLastDocumentKey);
        opened = last && !last->empty() && studio.DocumentOpen(last->c_str());
        if (!opened)
            opened = studio.DocumentNew(NewDocumentName(studio.WorkingFolder()).toRawUTF8());
    }
    // Stored only on success, so a failed start keeps the earlier name.
    if (opened)
        defaults.SetString(kLastDocumentKey, studio.GetDocumentName().toStdString());
    return opened;
}

} // namespace RecorderStartup
