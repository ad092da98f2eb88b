#pragma once
// The process's one GTK and WebKit: GTK on its X11 backend (the program's window is an X
// window), one web context whose cache, cookies and storage live in a folder of the caller's,
// and GLib's main context pumped from the main run loop at display ticks while anything
// needs it (a view, or a script whose answer is still owed), so the run loop never waits for
// a page and nothing wakes while no page lives.

#include <filesystem>
#include <functional>
#include <map>
#include <string>

typedef struct _WebKitWebContext WebKitWebContext;

namespace Platform::UI {

class GtkSession {
public:
    // Starts GTK and the web context once; null with the reason when GTK cannot start (no X
    // display). Later calls return the same session, whatever their folder.
    static GtkSession* start(const std::filesystem::path& dataFolder, std::string* why);

    WebKitWebContext* context() const { return context_; }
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
    explicit GtkSession(const std::filesystem::path& dataFolder);

    WebKitWebContext* context_ = nullptr;
    int users_ = 0;
    std::map<const void*, std::function<void()>> followers_;
};

} // namespace Platform::UI
