#pragma once
// The process's one GTK and WebKit, through the WebKit module: GTK on its X11 backend (the
// program's window is an X window), one web context whose cache, cookies and storage live in a
// folder of the caller's, and GLib's main context pumped from the main run loop at display
// ticks while anything needs it (a view, or a script whose answer is still owed), so the run
// loop never waits for a page and nothing wakes while no page lives.

#include "Platform/UI/WebKit/WebKitModule.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Platform::UI {

class GtkSession {
public:
    // Opens the module at `module` and starts GTK and the web context once; null with the
    // reason when that module does not load or GTK cannot start (no X display). Later calls
    // whose module loads return the same session, whatever their folder.
    static GtkSession* start(const std::string& module, const std::filesystem::path& dataFolder, std::string* why);

    std::unique_ptr<WebKitPage> newPage(WebKitPageEvents& events) const { return webKit_.newPage(events); }
    bool isValidAddress(const std::string& url) const { return webKit_.isValidAddress(url); }
    // Counts a user of the pump; the pump runs while the count is above zero.
    void retain();
    void release();
    // Told at every pump, after GLib's events: views that follow their frames.
    void addFollower(const void* owner, std::function<void()> follow);
    void removeFollower(const void* owner);
    // Handles what GLib has ready now, never waiting (a bounded number of events), then the
    // followers.
    void pumpOnce();

private:
    explicit GtkSession(const WebKitEntryPoints& webKit) : webKit_(webKit) {}

    const WebKitEntryPoints& webKit_;
    int users_ = 0;
    std::map<const void*, std::function<void()>> followers_;
};

} // namespace Platform::UI
