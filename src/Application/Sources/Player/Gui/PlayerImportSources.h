#pragma once
// Where the player's add-song sources come from. A source without what it needs is not
// offered: Music Library needs a library that is available and a picker; Wi-Fi needs the
// upload server.

#include "Application/Sources/Player/Import/MusicLibrary.h"
#include "Application/Sources/Player/Import/WebImportTask.h"

#include <cstdint>
#include <functional>
#include <string>

struct PlayerImportSources {
    // Free bytes where the songs are kept; unset measures the songs folder's volume.
    std::function<std::uint64_t()> freeBytes;
    const MusicLibrary* library = nullptr;
    MusicLibraryPicker* picker = nullptr;
    WebImportTask::ServerFactory makeServer;
    std::string webResources; // the upload page's files
    // Whether the machine is on a Wi-Fi network; unset counts as on (the server then tells).
    std::function<bool()> onWiFi;
};
