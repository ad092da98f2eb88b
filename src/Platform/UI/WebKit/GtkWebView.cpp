#include "Platform/UI/WebKit/GtkWebView.h"

#include "Platform/UI/WebKit/GtkSession.h"
#include "Platform/UI/Views/NativeSurface.h"
#include "Platform/UI/Views/Window.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace Platform::UI {

namespace {

std::string requestAddress(WebKitPolicyDecision* decision)
{
    auto* action = webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    return uri ? uri : "";
}

bool wasCancelled(const GError* error)
{
    return g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) ||
           g_error_matches(error, WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE) ||
           g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
}

// A script's answer owed to a page; it keeps the pump running until it comes.
struct PendingScript {
    GtkSession& session;
    WebView::PageToken page;
    WebView::ScriptDone done;
};

} // namespace

struct GtkWebView::Signals {
    static gboolean decidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                 gpointer data)
    {
        auto& self = *static_cast<GtkWebView*>(data);
        if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE)
            return FALSE;
        const auto url = requestAddress(decision);
        if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && self.ownLoadTimeout_) {
            self.pageReplaced(*self.ownLoadTimeout_);
            self.ownLoadTimeout_.reset();
            webkit_policy_decision_use(decision);
            return TRUE;
        }
        if (!self.askDelegate(url)) {
            // A refused redirect ends its load without a page: nothing finished, nothing to time.
            if (self.loading_) {
                self.ended_ = true;
                self.loadEnded();
            }
            webkit_policy_decision_ignore(decision);
            return TRUE;
        }
        if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
            // No window of its own: the page the delegate allowed loads here.
            webkit_policy_decision_ignore(decision);
            self.expectOwnLoad(kDefaultTimeoutSeconds);
            webkit_web_view_load_uri(self.view_, url.c_str());
            return TRUE;
        }
        self.pageReplaced(kDefaultTimeoutSeconds);
        webkit_policy_decision_use(decision);
        return TRUE;
    }

    static void loadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer data)
    {
        auto& self = *static_cast<GtkWebView*>(data);
        if (event == WEBKIT_LOAD_STARTED) {
            self.loading_ = true;
            self.ended_ = false;
            self.reportStart();
        } else if (event == WEBKIT_LOAD_FINISHED) {
            const bool report = self.loading_ && !self.ended_;
            self.loading_ = false;
            if (report)
                self.reportFinish();
        }
    }

    static gboolean loadFailed(WebKitWebView*, WebKitLoadEvent, gchar*, GError* error, gpointer data)
    {
        auto& self = *static_cast<GtkWebView*>(data);
        if (!self.ended_ && !wasCancelled(error)) {
            self.ended_ = true;
            self.reportFailure(error->message);
        }
        return TRUE; // no error page of WebKit's own
    }

    static gboolean badCertificate(WebKitWebView*, gchar*, GTlsCertificate*, GTlsCertificateFlags, gpointer data)
    {
        auto& self = *static_cast<GtkWebView*>(data);
        if (!self.ended_) {
            self.ended_ = true;
            self.reportFailure(kBadCertificateError);
        }
        return TRUE;
    }

    static void processEnded(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer data)
    {
        auto& self = *static_cast<GtkWebView*>(data);
        self.loading_ = false;
        self.ended_ = true;
        self.ownLoadTimeout_.reset();
        self.pageGone();
        self.reportFailure(kProcessEndedError);
    }

    static GtkWidget* createWindow(WebKitWebView*, WebKitNavigationAction*, gpointer) { return nullptr; }

    static void scriptDone(GObject* source, GAsyncResult* result, gpointer data)
    {
        std::unique_ptr<PendingScript> pending(static_cast<PendingScript*>(data));
        GError* error = nullptr;
        JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error);
        if (value) {
            gchar* text = jsc_value_to_string(value);
            const std::string_view view = text ? text : "";
            WebView::answerLater(pending->page, std::move(pending->done),
                                 view.size() > kMaxScriptValueBytes ? ScriptResult::failure(kValueTooLongError)
                                                                    : ScriptResult{std::string(view), std::nullopt});
            g_free(text);
            g_object_unref(value);
        } else if (!wasCancelled(error)) {
            WebView::answerLater(pending->page, std::move(pending->done),
                                 ScriptResult::failure(error ? error->message : "The script failed."));
        }
        if (error)
            g_error_free(error);
        pending->session.release();
    }
};

GtkWebView::GtkWebView(GtkSession& session) : session_(session)
{
    session_.retain();
    view_ = WEBKIT_WEB_VIEW(webkit_web_view_new_with_context(session_.context()));
    auto* settings = webkit_web_view_get_settings(view_);
    webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    // A page's new-window requests reach decide-policy, where they are asked and kept in this view.
    webkit_settings_set_javascript_can_open_windows_automatically(settings, TRUE);
    window_ = gtk_offscreen_window_new();
    gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
    gtk_widget_show_all(window_);
    cancellable_ = g_cancellable_new();
    g_signal_connect(view_, "decide-policy", G_CALLBACK(&Signals::decidePolicy), this);
    g_signal_connect(view_, "load-changed", G_CALLBACK(&Signals::loadChanged), this);
    g_signal_connect(view_, "load-failed", G_CALLBACK(&Signals::loadFailed), this);
    g_signal_connect(view_, "load-failed-with-tls-errors", G_CALLBACK(&Signals::badCertificate), this);
    g_signal_connect(view_, "web-process-terminated", G_CALLBACK(&Signals::processEnded), this);
    g_signal_connect(view_, "create", G_CALLBACK(&Signals::createWindow), this);
    session_.addFollower(this, [this] { followFrame(); });
}

GtkWebView::~GtkWebView()
{
    session_.removeFollower(this);
    g_signal_handlers_disconnect_by_data(view_, this);
    g_cancellable_cancel(cancellable_);
    g_object_unref(cancellable_);
    child_.reset();
    gtk_widget_destroy(window_);
    session_.release();
}

namespace {

// Whether `view` draws anything over `area` (window points): itself when it has a colour or is
// more than a plain container, else one of its subviews.
bool drawsOver(const View& view, const Rect& area)
{
    if (view.isHidden() || view.alpha() <= 0.0f)
        return false;
    const auto background = view.backgroundColor();
    const bool container = view.className() == "View" || view.className() == "PassThroughView";
    if ((!container || (background && background->a > 0.0f)) &&
        view.convertRectTo(view.bounds(), nullptr).intersects(area))
        return true;
    for (const auto& child : view.subviews())
        if (drawsOver(*child, area))
            return true;
    return false;
}

// Whether a view drawn after `view` (a later sibling of it or of an ancestor: alerts, popovers,
// labels, the touch mask) draws over `area`.
bool coveredAbove(const View& view, const Rect& area)
{
    const View* v = &view;
    for (auto parent = view.superview(); parent; v = parent.get(), parent = parent->superview()) {
        const auto& siblings = parent->subviews();
        auto at = std::find_if(siblings.begin(), siblings.end(), [v](const View::Ptr& s) { return s.get() == v; });
        if (at == siblings.end())
            continue;
        for (++at; at != siblings.end(); ++at)
            if (drawsOver(**at, area))
                return true;
    }
    return false;
}

} // namespace

std::optional<PixelRect> GtkWebView::wantedPlace(Rect& points) const
{
    Window* shownIn = window();
    const NativeSurface* surface = shownIn ? nativeSurfaceOf(*shownIn) : nullptr;
    if (!surface)
        return std::nullopt;
    Rect shown = convertRectTo(bounds(), nullptr);
    for (const View* v = this; v; v = v->superview().get()) {
        if (v->isHidden() || v->alpha() <= 0.0f)
            return std::nullopt;
        shown = shown.intersection(v->convertRectTo(v->bounds(), nullptr));
    }
    // An X child window cannot show our drawing through it: while anything of ours is drawn
    // over the page, the page steps aside.
    if (shownIn->isHidden() || shown.isEmpty() || coveredAbove(*this, shown))
        return std::nullopt;
    points = shown;
    const Rect pixels = surface->toPixels(shown);
    const int x0 = static_cast<int>(std::lround(pixels.minX())), y0 = static_cast<int>(std::lround(pixels.minY()));
    const int x1 = static_cast<int>(std::lround(pixels.maxX())), y1 = static_cast<int>(std::lround(pixels.maxY()));
    if (x1 <= x0 || y1 <= y0)
        return std::nullopt;
    return PixelRect{surface->windowId, x0, y0, x1 - x0, y1 - y0};
}

void GtkWebView::followFrame()
{
    Rect points;
    const auto wanted = wantedPlace(points);
    if (wanted == placed_)
        return;
    // What the page covered shows the views beneath it again at once, without waiting for the
    // X server's word that the area is bare; also when the view has left that window.
    if (auto shownIn = placedIn_.lock(); shownIn && placed_)
        static_cast<Window&>(*shownIn).invalidate(placedPoints_);
    placed_ = wanted;
    placedPoints_ = points;
    placedIn_.reset();
    if (Window* shownIn = window(); shownIn && wanted)
        placedIn_ = shownIn->weak_from_this();
    if (!wanted) {
        if (child_)
            child_->hide();
        return;
    }
    if (!child_)
        child_ = std::make_unique<NativeChildWindow>(GTK_WIDGET(view_));
    child_->place(*wanted);
}

void GtkWebView::expectOwnLoad(double timeoutSeconds) { ownLoadTimeout_ = timeoutSeconds; }

void GtkWebView::startRequest(const std::string& url, double timeoutSeconds)
{
    if (!g_uri_is_valid(url.c_str(), G_URI_FLAGS_NONE, nullptr)) {
        reportFailure(kNotAnAddressError);
        return;
    }
    if (!askDelegate(url))
        return;
    expectOwnLoad(timeoutSeconds);
    webkit_web_view_load_uri(view_, url.c_str());
}

void GtkWebView::loadHTMLString(const std::string& html, const std::string& baseUrl)
{
    if (!askDelegate(baseUrl.empty() ? "about:blank" : baseUrl))
        return;
    expectOwnLoad(kDefaultTimeoutSeconds);
    webkit_web_view_load_html(view_, html.c_str(), baseUrl.empty() ? nullptr : baseUrl.c_str());
}

void GtkWebView::evaluateScript(const std::string& script, ScriptDone done)
{
    session_.retain();
    webkit_web_view_evaluate_javascript(view_, script.c_str(), static_cast<gssize>(script.size()), nullptr, nullptr,
                                        cancellable_, &Signals::scriptDone,
                                        new PendingScript{session_, currentPage(), std::move(done)});
}

void GtkWebView::stopLoading()
{
    ended_ = true;
    ownLoadTimeout_.reset();
    loadEnded();
    webkit_web_view_stop_loading(view_);
}

void GtkWebView::cancelTimedOutLoad()
{
    ended_ = true;
    webkit_web_view_stop_loading(view_);
}

bool GtkWebView::canGoBack() const { return webkit_web_view_can_go_back(view_); }

void GtkWebView::goBack() { webkit_web_view_go_back(view_); }

void GtkWebView::terminateWebProcess() { webkit_web_view_terminate_web_process(view_); }

} // namespace Platform::UI
