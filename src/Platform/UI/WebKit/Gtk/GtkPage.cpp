/*
 * Turns WebKitGTK's signals and asynchronous script results into calls on the page's events and
 * script callbacks. The constructor connects the handlers with the page as their data; after that,
 * control comes back through GLib's main context, so it must be pumped for anything to arrive. The
 * web context must have started before a page is made, and the events object must outlive the
 * page.
 */
#include "Platform/UI/WebKit/Gtk/GtkPage.h"

#include "Platform/UI/WebKit/Gtk/GtkContext.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace Platform::UI::Gtk {

namespace {

// A null address becomes an empty string, since std::string cannot be built from null.
std::string requestAddress(WebKitPolicyDecision* decision)
{
    auto* action = webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    return uri ? uri : "";
}

// g_error_matches is false for a null error, so scriptDone may pass one.
bool wasCancelled(const GError* error)
{
    return g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) ||
           g_error_matches(error, WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE) ||
           g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
}

using ScriptDone = std::function<void(const WebKitScriptAnswer&)>;

} // namespace

struct GtkPage::Signals {
    static gboolean decidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                 gpointer data)
    {
        // FALSE leaves the response to WebKit's default handling; only navigations are asked
        // about.
        if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE)
            return FALSE;
        auto& self = *static_cast<GtkPage*>(data);
        // Loads begun by loadUri or loadHtml also arrive as FollowLink; GtkWebView recognises its
        // own by the timeout it set beforehand.
        const auto kind = type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION
                              ? WebKitPageEvents::Navigation::NewWindow
                              : WebKitPageEvents::Navigation::FollowLink;
        // decide may call loadUri on this same page before it returns Ignore, as GtkWebView does
        // for a new window.
        if (self.events_.decide(requestAddress(decision), kind) == WebKitPageEvents::Decision::Use)
            webkit_policy_decision_use(decision);
        else
            webkit_policy_decision_ignore(decision);
        return TRUE;
    }

    // WebKit also sends FINISHED after a failed load, so loadFinished can follow loadFailed and
    // the receiver has to tell them apart.
    static void loadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer data)
    {
        auto& self = *static_cast<GtkPage*>(data);
        if (event == WEBKIT_LOAD_STARTED)
            self.events_.loadStarted();
        else if (event == WEBKIT_LOAD_FINISHED)
            self.events_.loadFinished();
    }

    static gboolean loadFailed(WebKitWebView*, WebKitLoadEvent, gchar*, GError* error, gpointer data)
    {
        if (!wasCancelled(error))
            static_cast<GtkPage*>(data)->events_.loadFailed(error->message);
        return TRUE; // no error page of WebKit's own
    }

    static gboolean badCertificate(WebKitWebView*, gchar*, GTlsCertificate*, GTlsCertificateFlags, gpointer data)
    {
        static_cast<GtkPage*>(data)->events_.badCertificate();
        return TRUE;
    }

    static void processEnded(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer data)
    {
        static_cast<GtkPage*>(data)->events_.processEnded();
    }

    static GtkWidget* createWindow(WebKitWebView*, WebKitNavigationAction*, gpointer) { return nullptr; }

    static void scriptDone(GObject* source, GAsyncResult* result, gpointer data)
    {
        // Takes back the callback evaluateScript allocated, so it is freed on both paths. The page
        // may be gone by now, so nothing here touches it.
        std::unique_ptr<ScriptDone> done(static_cast<ScriptDone*>(data));
        GError* error = nullptr;
        JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error);
        if (value) {
            // The text, like the error below, is released only after the callback returns, because
            // the answer may still refer to it.
            gchar* text = jsc_value_to_string(value);
            (*done)({text ? text : "", nullptr, false});
            g_free(text);
            g_object_unref(value);
        } else {
            (*done)({{}, error ? error->message : "The script failed.", wasCancelled(error)});
        }
        if (error)
            g_error_free(error);
    }
};

GtkPage::GtkPage(WebKitPageEvents& events) : events_(events)
{
    view_ = WEBKIT_WEB_VIEW(webkit_web_view_new_with_context(context()));
    auto* settings = webkit_web_view_get_settings(view_);
    webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    // A page's new-window requests reach decide-policy, where they are asked and kept in this view.
    webkit_settings_set_javascript_can_open_windows_automatically(settings, TRUE);
    window_ = gtk_offscreen_window_new();
    // The container owns the view; view_ is a borrowed pointer that lasts as long as whichever
    // window holds it.
    gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
    gtk_widget_show_all(window_);
    cancellable_ = g_cancellable_new();
    g_signal_connect(view_, "decide-policy", G_CALLBACK(&Signals::decidePolicy), this);
    g_signal_connect(view_, "load-changed", G_CALLBACK(&Signals::loadChanged), this);
    g_signal_connect(view_, "load-failed", G_CALLBACK(&Signals::loadFailed), this);
    g_signal_connect(view_, "load-failed-with-tls-errors", G_CALLBACK(&Signals::badCertificate), this);
    g_signal_connect(view_, "web-process-terminated", G_CALLBACK(&Signals::processEnded), this);
    g_signal_connect(view_, "create", G_CALLBACK(&Signals::createWindow), this);
}

GtkPage::~GtkPage()
{
    // Must come first, while view_ is still alive: the teardown below could otherwise signal an
    // owner that is itself being destroyed.
    g_signal_handlers_disconnect_by_data(view_, this);
    // Scripts still running finish later as cancelled, so their callbacks are still called and can
    // release what they hold.
    g_cancellable_cancel(cancellable_);
    g_object_unref(cancellable_);
    // Once placed, the view belongs to the child and goes with it, leaving window_ an empty shell
    // to destroy.
    child_.reset();
    gtk_widget_destroy(window_);
}

void GtkPage::loadUri(const std::string& url) { webkit_web_view_load_uri(view_, url.c_str()); }

void GtkPage::loadHtml(const std::string& html, const std::string& baseUrl)
{
    // With a null base WebKit uses about:blank, the address GtkWebView asks the delegate about in
    // that case.
    webkit_web_view_load_html(view_, html.c_str(), baseUrl.empty() ? nullptr : baseUrl.c_str());
}

void GtkPage::evaluateScript(const std::string& script, ScriptDone done)
{
    // The callback moves to the heap because the call returns before the answer; scriptDone frees
    // it.
    webkit_web_view_evaluate_javascript(view_, script.c_str(), static_cast<gssize>(script.size()), nullptr, nullptr,
                                        cancellable_, &Signals::scriptDone, new ScriptDone(std::move(done)));
}

void GtkPage::stopLoading() { webkit_web_view_stop_loading(view_); }

bool GtkPage::canGoBack() const { return webkit_web_view_can_go_back(view_); }

void GtkPage::goBack() { webkit_web_view_go_back(view_); }

void GtkPage::terminateWebProcess() { webkit_web_view_terminate_web_process(view_); }

void GtkPage::place(const PixelRect& where)
{
    // The first call moves the view out of window_ for good; later calls only move the child.
    if (!child_)
        child_ = std::make_unique<NativeChildWindow>(GTK_WIDGET(view_));
    child_->place(where);
}

void GtkPage::hide()
{
    // Before the first place the view is still offscreen, so there is nothing to hide. The child
    // is kept for the next place.
    if (child_)
        child_->hide();
}

} // namespace Platform::UI::Gtk
