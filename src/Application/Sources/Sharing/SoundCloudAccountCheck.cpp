/*
 * Tests a typed account with a real login and stores it when that succeeds. validate() turns away
 * incomplete input, then makes this object the manager's delegate and starts the login; the answer
 * comes back through one of the two callbacks, and both end in finish().
 */
#include "Application/Sources/Sharing/SoundCloudAccountCheck.h"

#include "Application/Sources/Sharing/ServiceNotSetUp.h"

SoundCloudAccountCheck::SoundCloudAccountCheck(SharingAccounts& accounts, SoundCloudUploadManager& manager,
                                               ReachabilityAlerts& reachability, UXDeferredAlert& alerts,
                                               std::function<void(bool)> busyChanged)
    : accounts_(accounts), manager_(manager), reachability_(reachability), alerts_(alerts),
      busyChanged_(std::move(busyChanged))
{
}

SoundCloudAccountCheck::~SoundCloudAccountCheck()
{
    // The manager holds a bare pointer to this object, so a running check must withdraw it here;
    // busyChanged_ is not called.
    if (busy_) {
        manager_.setDelegate(nullptr);
        manager_.logout();
    }
}

void SoundCloudAccountCheck::validate(const SoundCloudAccountSettings& typed)
{
    if (typed.username.empty()) {
        alerts_.showWithMessage("Please enter your SoundCloud username before validating settings.");
        return;
    }
    if (typed.password.empty()) {
        alerts_.showWithMessage("Please enter your SoundCloud password before validating settings.");
        return;
    }
    if (!manager_.configured()) {
        alerts_.showWithMessage(kServiceNotSetUp);
        return;
    }
    if (!reachability_.isConnetedToWiFiNetworkAlertIfNot())
        return;
    // Kept because the answer comes later, when the fields may hold other text.
    typed_ = typed;
    manager_.setDelegate(this);
    // A second validate() during a check restarts the login but does not report busy again.
    if (!busy_) {
        busy_ = true;
        if (busyChanged_)
            busyChanged_(true);
    }
    manager_.loginWithUsername(typed.username, typed.password);
}

void SoundCloudAccountCheck::didAuthenticate(bool authenticated)
{
    if (authenticated && accounts_.storeSoundCloud(typed_))
        alerts_.showWithMessage("SoundCloud Login Successful");
    else if (authenticated)
        alerts_.showWithTitle("SoundCloud Login Failed", "The account could not be saved.");
    finish();
}

void SoundCloudAccountCheck::scFailedWithError(const SharingError&)
{
    alerts_.showWithTitle("SoundCloud Login Failed", "Please check username and password.");
    finish();
}

void SoundCloudAccountCheck::cancel()
{
    if (busy_)
        finish();
}

void SoundCloudAccountCheck::finish()
{
    // The delegate goes first: logout() reports didAuthenticate(false), which would lead back into
    // finish() and on to logout() without end.
    manager_.setDelegate(nullptr);
    manager_.logout();
    busy_ = false;
    if (busyChanged_)
        busyChanged_(false);
}
