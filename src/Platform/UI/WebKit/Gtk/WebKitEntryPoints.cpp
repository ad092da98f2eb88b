// The one symbol the WebKit module exports: its entry points, for the web views to find.
#include "Platform/UI/WebKit/Gtk/GtkContext.h"
#include "Platform/UI/WebKit/Gtk/GtkPage.h"

#include <glib.h>

namespace {

std::unique_ptr<Platform::UI::WebKitPage> newPage(Platform::UI::WebKitPageEvents& events)
{
    return std::make_unique<Platform::UI::Gtk::GtkPage>(events);
}

bool isValidAddress(const std::string& url) { return g_uri_is_valid(url.c_str(), G_URI_FLAGS_NONE, nullptr); }

} // namespace

extern "C" __attribute__((visibility("default"))) const Platform::UI::WebKitEntryPoints* tonewell_webkit_entry_points()
{
    static const Platform::UI::WebKitEntryPoints entries{&Platform::UI::Gtk::startContext, &newPage,
                                                         &Platform::UI::Gtk::pumpOnce, &isValidAddress};
    return &entries;
}
