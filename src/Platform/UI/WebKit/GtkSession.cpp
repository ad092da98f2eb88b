#include "Platform/UI/WebKit/GtkSession.h"

#include "Platform/RunLoop/Timer.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <memory>

namespace Platform::UI {

namespace {

// GLib's events are handled at the display's rate, as the interface's own are.
constexpr double kPumpInterval = 1.0 / 60.0;
// Enough for a busy page, few enough that a flood of events cannot hold the run loop.
constexpr int kMaxEventsPerPump = 200;

Platform::Timer& pumpTimer()
{
    static Platform::Timer timer;
    return timer;
}

} // namespace

GtkSession* GtkSession::start(const std::filesystem::path& dataFolder, std::string* why)
{
    static std::unique_ptr<GtkSession> session;
    static std::string failure;
    if (!session && failure.empty()) {
        gdk_set_allowed_backends("x11");
        if (gtk_init_check(nullptr, nullptr))
            session.reset(new GtkSession(dataFolder));
        else
            failure = "GTK found no X display";
    }
    if (!session && why)
        *why = failure;
    return session.get();
}

GtkSession::GtkSession(const std::filesystem::path& dataFolder)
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
    context_ = webkit_web_context_new_with_website_data_manager(manager);
    g_object_unref(manager);
}

void GtkSession::retain()
{
    if (users_++ == 0)
        pumpTimer().start(kPumpInterval, true, [this] { pumpOnce(); });
}

void GtkSession::release()
{
    if (users_ > 0 && --users_ == 0)
        pumpTimer().stop();
}

void GtkSession::addFollower(const void* owner, std::function<void()> follow) { followers_[owner] = std::move(follow); }

void GtkSession::removeFollower(const void* owner) { followers_.erase(owner); }

void GtkSession::pumpOnce()
{
    for (int i = 0; i < kMaxEventsPerPump && g_main_context_iteration(nullptr, FALSE); ++i) {
    }
    // A follower may remove itself (its view went), so each is looked up afresh.
    for (auto it = followers_.begin(); it != followers_.end();) {
        const auto owner = it->first;
        auto follow = it->second;
        follow();
        it = followers_.upper_bound(owner);
    }
}

} // namespace Platform::UI
