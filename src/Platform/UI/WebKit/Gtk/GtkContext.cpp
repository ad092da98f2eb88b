#include "Platform/UI/WebKit/Gtk/GtkContext.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <filesystem>

namespace Platform::UI::Gtk {

namespace {

// Enough for a busy page, few enough that a flood of events cannot hold the run loop.
constexpr int kMaxEventsPerPump = 200;

WebKitWebContext* started = nullptr;

WebKitWebContext* newContext(const std::filesystem::path& dataFolder)
{
    // The page is drawn in software into an X window of its own: no GPU buffers to share with
    // a compositor that may not be there.
    g_setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", FALSE);
    g_setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", FALSE);
    const auto data = (dataFolder / "data").string();
    const auto cache = (dataFolder / "cache").string();
    auto* manager = webkit_website_data_manager_new("base-data-directory", data.c_str(), "base-cache-directory",
                                                    cache.c_str(), nullptr);
    webkit_cookie_manager_set_persistent_storage(webkit_website_data_manager_get_cookie_manager(manager),
                                                 (dataFolder / "data" / "cookies.sqlite").c_str(),
                                                 WEBKIT_COOKIE_PERSISTENT_STORAGE_SQLITE);
    // A certificate the system does not trust fails the load; nothing asks the user to accept it.
    webkit_website_data_manager_set_tls_errors_policy(manager, WEBKIT_TLS_ERRORS_POLICY_FAIL);
    auto* context = webkit_web_context_new_with_website_data_manager(manager);
    g_object_unref(manager);
    return context;
}

} // namespace

bool startContext(const std::string& dataFolder, std::string& why)
{
    static std::string failure;
    if (!started && failure.empty()) {
        gdk_set_allowed_backends("x11");
        if (gtk_init_check(nullptr, nullptr))
            started = newContext(dataFolder);
        else
            failure = "GTK found no X display";
    }
    if (!started)
        why = failure;
    return started != nullptr;
}

WebKitWebContext* context() { return started; }

void pumpOnce()
{
    for (int i = 0; i < kMaxEventsPerPump && g_main_context_iteration(nullptr, FALSE); ++i) {
    }
}

} // namespace Platform::UI::Gtk
