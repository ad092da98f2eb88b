/*
 * Checks an FTP account by listing its path, and saves it only if that works. Control goes from
 * validate to start, then returns through the wrapper's two callbacks, one of which may call start
 * again with plain FTP allowed. The typed_ copy carries the account across these steps, and busy_
 * stays true from the first listing until finish, including while the encryption question is open.
 */
#include "Application/Sources/Sharing/FtpAccountCheck.h"

#include <array>
#include <utility>

// wrapper_ reads the member settings_, not the moved-from parameter, so settings_ must stay
// declared before it.
FtpAccountCheck::FtpAccountCheck(SharingAccounts& accounts, ReachabilityAlerts& reachability, UXDeferredAlert& alerts,
                                 Platform::NetSettings settings, std::function<void(bool)> busyChanged)
    : accounts_(accounts), reachability_(reachability), alerts_(alerts), settings_(std::move(settings)),
      busyChanged_(std::move(busyChanged)), wrapper_(settings_, this), self_(std::make_shared<FtpAccountCheck*>(this))
{
}

void FtpAccountCheck::validate(const FtpAccountSettings& typed)
{
    if (!reachability_.isConnetedToWiFiNetworkAlertIfNot())
        return;
    const std::array<std::pair<const std::string*, const char*>, 4> required{{
        {&typed.server, "Please enter your server URL."},
        {&typed.username, "Please enter your FTP username."},
        {&typed.password, "Please enter your FTP password."},
        {&typed.path, "Please enter the desired FTP path."},
    }};
    // Stops at the first gap in table order: with username and password both empty, only the
    // username message shows.
    for (const auto& [field, message] : required) {
        if (field->empty()) {
            alerts_.showWithMessage(message);
            return;
        }
    }
    typed_ = typed;
    start(false);
}

void FtpAccountCheck::start(bool plainAllowed)
{
    wrapper_.cancel();
    wrapper_.setAccount(typed_.username, typed_.password, plainAllowed);
    typed_.plainAllowed = plainAllowed;
    if (!wrapper_.getDirectoryListing(typed_.server, typed_.path)) {
        alerts_.showWithTitle("FTP Login Failed", "The server URL you provided is invalid.");
        // On a first attempt busy_ is still false, so busyChanged_ hears no false without an
        // earlier true.
        if (busy_)
            finish();
        return;
    }
    // The plain retry arrives with busy_ already set, so true is not reported twice.
    if (!busy_) {
        busy_ = true;
        if (busyChanged_)
            busyChanged_(true);
    }
}

void FtpAccountCheck::getDataComplete(bool succeeded)
{
    // The short-circuit keeps a failed listing from reaching storeFtp; the next branch therefore
    // means the listing worked but the save was refused.
    if (succeeded && accounts_.storeFtp(typed_))
        alerts_.showWithMessage("FTP Login Validated");
    else if (succeeded)
        alerts_.showWithTitle("FTP Login Failed", "The account could not be saved.");
    else
        alerts_.showWithTitle("FTP Login Failed", "Incorrect username, password, or server URL.");
    finish();
}

void FtpAccountCheck::plainOnlyServer()
{
    const std::weak_ptr<FtpAccountCheck*> weak = self_;
    auto still = [weak] {
        const auto self = weak.lock();
        // Null once the check is destroyed or no longer busy, so a late answer neither touches a
        // dead object nor restarts a cancelled check.
        return self && (*self)->busy() ? *self : nullptr;
    };
    alerts_.showWithTitle("Unencrypted FTP",
                          "This server offers no encryption: your password and your mixes would travel in the "
                          "clear. Use it anyway?",
                          {"Cancel",
                           [still] {
                               if (auto* check = still())
                                   check->finish();
                           }},
                          {{"Use Unencrypted", [still] {
                                if (auto* check = still())
                                    check->start(true);
                            }}});
}

void FtpAccountCheck::cancel()
{
    wrapper_.cancel();
    if (busy_)
        finish();
}

void FtpAccountCheck::finish()
{
    busy_ = false;
    if (busyChanged_)
        busyChanged_(false);
}
