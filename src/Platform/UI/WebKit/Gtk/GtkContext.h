#pragma once
// The module's one GTK and web context, started once for the process.

#include <string>

typedef struct _WebKitWebContext WebKitWebContext;

namespace Platform::UI::Gtk {

// Starts GTK on its X11 backend and the web context once; false with the reason when GTK
// cannot start (no X display). Later calls answer as the first did, whatever their folder.
bool startContext(const std::string& dataFolder, std::string& why);
// The started context; null before a successful start.
WebKitWebContext* context();
// Handles what GLib has ready now, never waiting (a bounded number of events).
void pumpOnce();

} // namespace Platform::UI::Gtk
