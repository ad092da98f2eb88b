/*
 * Runs listings and uploads through one FTP client and reports their end to the delegate. Both
 * starts build the address first, drop the running transfer and keep the new one's id in running_,
 * which the completion callback sets back to 0. The account is put together at each start, so
 * setAccount affects only transfers started after it.
 */
#include "MTK/FTP/FtpWrapper.h"

#include "MTK/FTP/FtpDirectoryUrl.h"

FtpWrapper::FtpWrapper(Platform::NetSettings settings, FtpWrapperDelegate* delegate)
    : client_(std::move(settings)), delegate_(delegate)
{
}

void FtpWrapper::setAccount(std::string username, std::string password, bool plainAllowed)
{
    username_ = std::move(username);
    password_ = std::move(password);
    plainAllowed_ = plainAllowed;
}

Platform::FtpAccount FtpWrapper::account() const
{
    Platform::FtpAccount account;
    if (!username_.empty()) {
        account.user = username_;
        account.password = password_;
    } else {
        account.user = "anonymous";
    }
    account.encryption = plainAllowed_ ? Platform::FtpEncryption::PlainAllowed : Platform::FtpEncryption::Required;
    return account;
}

void FtpWrapper::dropTransfer()
{
    if (running_ != 0)
        client_.cancel(running_);
    running_ = 0;
}

bool FtpWrapper::getDirectoryListing(const std::string& server, const std::string& path)
{
    const auto url = FtpDirectoryUrl(server, path);
    if (!url)
        return false;
    // Reached only with a usable address, so a refused one leaves the running transfer and the
    // last listing alone.
    dropTransfer();
    listing_.clear();
    running_ = client_.list(*url, account(), [this](const Platform::FtpResult& result) {
        // Cleared before the delegate is told, so a delegate that starts another transfer from its
        // callback does not cancel the one just ended. The error and names are stored first too,
        // ready for it to read.
        running_ = 0;
        streamError_ = result.error;
        if (result.succeeded())
            listing_ = result.names;
        if (delegate_ == nullptr)
            return;
        // Kept apart from an ordinary failure so that the delegate can ask the user about plain
        // FTP.
        if (result.outcome == Platform::FtpResult::Outcome::NotOffered)
            delegate_->plainOnlyServer();
        else
            delegate_->getDataComplete(result.succeeded());
    });
    return true;
}

bool FtpWrapper::uploadFile(const std::filesystem::path& file, const std::string& server, const std::string& path)
{
    const auto directory = FtpDirectoryUrl(server, path);
    if (!directory) {
        streamError_ = "Invalid destination URL: " + server + "/" + path + ".";
        return false;
    }
    dropTransfer();
    // The directory already ends with a slash, and the file name is escaped separately: "my
    // song.wav" is stored under "my%20song.wav" in the address.
    const std::string destination = *directory + FtpEscapedPath(file.filename().string());
    running_ = client_.upload(
        file, destination, account(),
        [this](const Platform::FtpResult& result) {
            running_ = 0;
            streamError_ = result.error;
            if (delegate_ != nullptr)
                delegate_->ftpComplete(result.succeeded());
        },
        [this](std::uint64_t sent, std::uint64_t total) {
            // The test of total avoids dividing by zero for an empty file.
            if (delegate_ != nullptr && total > 0)
                delegate_->progressUpdate(static_cast<float>(static_cast<double>(sent) / static_cast<double>(total)));
        });
    return true;
}

void FtpWrapper::cancel()
{
    dropTransfer();
    // The error text of the last finished transfer is left in place.
    listing_.clear();
}
