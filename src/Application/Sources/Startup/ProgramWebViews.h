#pragma once
// The windowed program's web views, for as long as it lives: WebKit's, with their cache,
// cookies and storage in the Caches folder, or where WebKit cannot start, the browser
// fallback that opens links through the URL opener and tells the user once in the window.

#include "Platform/Alerts/AlertSink.h"
#include "Platform/Folders/Folders.h"

class ProgramWebViews {
public:
    ProgramWebViews(const Platform::Folders& folders, Platform::AlertSink& alerts);
    ~ProgramWebViews();
    ProgramWebViews(const ProgramWebViews&) = delete;
    ProgramWebViews& operator=(const ProgramWebViews&) = delete;
};
