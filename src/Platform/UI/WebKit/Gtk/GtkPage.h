#pragma once
// A page drawn by WebKitGTK in an offscreen window until it is placed: every navigation asks
// its events first, a new-window request never opens a window, and a load stopped or replaced
// is no failure.

#include "Platform/UI/WebKit/Gtk/NativeChildWindow.h"
#include "Platform/UI/WebKit/WebKitModule.h"

#include <memory>

typedef struct _GtkWidget GtkWidget;
typedef struct _WebKitWebView WebKitWebView;
typedef struct _GCancellable GCancellable;

namespace Platform::UI::Gtk {

class GtkPage : public WebKitPage {
public:
    explicit GtkPage(WebKitPageEvents& events);
    ~GtkPage() override;
    GtkPage(const GtkPage&) = delete;
    GtkPage& operator=(const GtkPage&) = delete;

    void loadUri(const std::string& url) override;
    void loadHtml(const std::string& html, const std::string& baseUrl) override;
    void evaluateScript(const std::string& script, std::function<void(const WebKitScriptAnswer&)> done) override;
    void stopLoading() override;
    bool canGoBack() const override;
    void goBack() override;
    void terminateWebProcess() override;
    void place(const PixelRect& where) override;
    void hide() override;

private:
    struct Signals;

    WebKitPageEvents& events_;
    GtkWidget* window_ = nullptr;
    WebKitWebView* view_ = nullptr;
    GCancellable* cancellable_ = nullptr;
    std::unique_ptr<NativeChildWindow> child_;
};

} // namespace Platform::UI::Gtk
