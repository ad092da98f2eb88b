#pragma once
// WebKitGTK is loaded only when the first web view is made: GTK, WebKit and the two hundred
// libraries they pull in (GStreamer, codecs, speech) live in a module of their own
// (Platform/UI/WebKit/Gtk), opened on first use, instead of being mapped and relocated at every
// start of the program (an offline re-amp or a headless start never shows a page). These are
// the module's entry points: a page drawn by WebKit, told what to load, and telling back what
// happened to it. Everything that knows our view tree stays on this side.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Platform::UI {

// Where in which X window (by its id) a page is shown, in that window's pixels.
struct PixelRect {
    unsigned long parent = 0;
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};

// What a page tells its view, on the main thread while GLib's events are handled.
class WebKitPageEvents {
public:
    enum class Navigation { FollowLink, NewWindow };
    enum class Decision { Use, Ignore };

    // Asked before every navigation the page makes; a new window's page is never opened by
    // WebKit, whatever the answer.
    virtual Decision decide(const std::string& url, Navigation kind) = 0;
    virtual void loadStarted() = 0;
    virtual void loadFinished() = 0;
    // A load failed for a reason other than being stopped or replaced.
    virtual void loadFailed(const std::string& message) = 0;
    virtual void badCertificate() = 0;
    virtual void processEnded() = 0;

protected:
    ~WebKitPageEvents() = default;
};

// A script's value (or the reason it failed); told once for every script, also when the
// page went or was stopped first (cancelled, with neither).
struct WebKitScriptAnswer {
    std::string_view value;
    const char* error = nullptr;
    bool cancelled = false;
};

class WebKitPage {
public:
    virtual ~WebKitPage() = default;
    virtual void loadUri(const std::string& url) = 0;
    virtual void loadHtml(const std::string& html, const std::string& baseUrl) = 0;
    virtual void evaluateScript(const std::string& script, std::function<void(const WebKitScriptAnswer&)> done) = 0;
    virtual void stopLoading() = 0;
    virtual bool canGoBack() const = 0;
    virtual void goBack() = 0;
    // Ends the page's web process, as a crash would.
    virtual void terminateWebProcess() = 0;
    // Shows the page as a child of another window at that window's pixels, or takes it out of
    // sight.
    virtual void place(const PixelRect& where) = 0;
    virtual void hide() = 0;
};

struct WebKitEntryPoints {
    // Starts GTK and the one web context (cache, cookies and storage in dataFolder) once;
    // false with the reason when GTK cannot start. Later calls answer as the first did.
    bool (*start)(const std::string& dataFolder, std::string& why);
    // A page of the started context; its events go to `events` until it is destroyed.
    std::unique_ptr<WebKitPage> (*newPage)(WebKitPageEvents& events);
    // Handles what GLib has ready now, never waiting, at most a bounded number of events.
    void (*pumpOnce)();
    bool (*isValidAddress)(const std::string& url);
};

// The symbol the module exports: a function taking nothing and returning its entry points.
inline constexpr const char* kWebKitEntryPointsSymbol = "tonewell_webkit_entry_points";

// The module as built with the program.
const char* builtWebKitModule();

// Opens the module at `path` once, on first use; nullptr when it cannot be loaded, with the
// reason in error.
const WebKitEntryPoints* openWebKitModule(const std::string& path, std::string& error);

} // namespace Platform::UI
