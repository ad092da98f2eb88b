/*
 * Installs the process-wide web view factory on construction and removes it on destruction. The
 * alert sink is passed as a plain pointer, so it should outlive this object.
 */
#include "Application/Sources/Startup/ProgramWebViews.h"

#include "Platform/UI/WebKit/WebViewInstaller.h"
#include "Platform/UrlOpener/UrlOpener.h"

#include <memory>

ProgramWebViews::ProgramWebViews(const Platform::Folders& folders, Platform::AlertSink& alerts)
{
    // The callback shares ownership of the opener, which therefore outlives this constructor.
    auto opener = std::make_shared<Platform::UrlOpener>(std::vector<std::string>{});
    Platform::UI::installWebViews({folders.Caches() / "WebKit",
                                   [opener](const std::string& url) { return opener->open(url); },
                                   &alerts,
                                   {},
                                   false});
}

ProgramWebViews::~ProgramWebViews() { Platform::UI::WebView::installFactory(nullptr); }
