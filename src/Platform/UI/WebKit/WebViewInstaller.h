#pragma once
// Makes WebKit's views the program's web views. The WebKit module is opened and WebKit started
// with the first view; where they cannot (the module does not load, no X display for GTK), that view and every later one is the browser fallback, the
// log gets one line with the reason and the user, once per run, an alert.

#include "Platform/Alerts/AlertSink.h"
#include "Platform/Net/LogLine.h"
#include "Platform/UI/WebKit/BrowserFallbackWebView.h"
#include "Platform/UI/WebKit/WebKitModule.h"

#include <filesystem>
#include <string>

namespace Platform::UI {

struct WebViewSetup {
    // Cache, cookies and storage of every page.
    std::filesystem::path dataFolder;
    BrowserFallbackWebView::OpenInBrowser openInBrowser;
    Platform::AlertSink* alerts = nullptr;
    Platform::LogLine log;
    // Tests of the fallback keep WebKit from starting.
    bool keepWebKitFromStarting = false;
    // The WebKit module: the one built with the program unless a test says otherwise.
    std::string webKitModule = builtWebKitModule();
};

inline constexpr const char* kNoWebViewAlert =
    "Web pages cannot be shown inside the program here: %@. Links open in your web browser.";

void installWebViews(WebViewSetup setup);

} // namespace Platform::UI
