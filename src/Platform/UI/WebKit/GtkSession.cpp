#include "Platform/UI/WebKit/GtkSession.h"

#include "Platform/RunLoop/Timer.h"

namespace Platform::UI {

namespace {

// GLib's events are handled at the display's rate, as the interface's own are.
constexpr double kPumpInterval = 1.0 / 60.0;

Platform::Timer& pumpTimer()
{
    static Platform::Timer timer;
    return timer;
}

} // namespace

GtkSession* GtkSession::start(const std::string& module, const std::filesystem::path& dataFolder, std::string* why)
{
    static std::unique_ptr<GtkSession> session;
    std::string failure;
    const WebKitEntryPoints* webKit = openWebKitModule(module, failure);
    if (webKit && !session && webKit->start(dataFolder.string(), failure))
        session.reset(new GtkSession(*webKit));
    if (webKit && session)
        return session.get();
    if (why)
        *why = failure;
    return nullptr;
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
    webKit_.pumpOnce();
    // A follower may remove itself (its view went), so each is looked up afresh.
    for (auto it = followers_.begin(); it != followers_.end();) {
        const auto owner = it->first;
        auto follow = it->second;
        follow();
        it = followers_.upper_bound(owner);
    }
}

} // namespace Platform::UI
