/*
 * Turns a streamed multipart body into at most one stored song and the notices about it. The
 * reader calls onPartHeader for a part and onData for its pieces, and finish then settles the
 * result whether or not the body was complete. upload_ links these steps: it is set just before
 * the start notice is posted, and finish posts the end notice only when it is set, so the two come
 * in pairs. The state covers a single body, so a request needs an object of its own.
 */
#include "libWebServerCode/Sources/MyHTTPConnection.h"

#include "libWebServerCode/Sources/UploadNames.h"
#include "libWebServerCode/Sources/UploadNotices.h"
#include "Platform/Notifications/NotificationCenter.h"

#include <httplib.h>

namespace {

constexpr std::size_t kMaxNameBytes = 255;

// Well-formed UTF-8 without control characters (C0, DEL).
bool IsCleanUtf8(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        std::uint32_t code = lead;
        if (lead >= 0xf0 && lead <= 0xf4) {
            length = 4;
            code = lead & 0x07u;
        } else if (lead >= 0xe0) {
            length = 3;
            code = lead & 0x0fu;
        } else if (lead >= 0xc2 && lead < 0xe0) {
            length = 2;
            code = lead & 0x1fu;
        } else if (lead >= 0x80) {
            // Bytes 0x80 to 0xc1 cannot start a character: they are continuation bytes, or 0xc0
            // and 0xc1, which could only spell ASCII in two bytes.
            return false;
        }
        if (i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xc0u) != 0x80u)
                return false;
            // Each continuation byte adds six bits: c3 a9 starts as 3 and becomes 0xe9.
            code = (code << 6) | (next & 0x3fu);
        }
        // An overlong form is a second spelling of a shorter one: e0 80 af would decode to 0x2f,
        // the slash.
        const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
        const bool surrogate = code >= 0xd800 && code <= 0xdfff;
        if (overlong || surrogate || code > 0x10ffff || code < 0x20 || code == 0x7f)
            return false;
        i += length;
    }
    return true;
}

} // namespace

MyHTTPConnection::MyHTTPConnection(std::filesystem::path songsFolder, Platform::NotificationCenter& notices,
                                   std::uint64_t declaredLength)
    : songsFolder_(std::move(songsFolder)), notices_(notices), declaredLength_(declaredLength)
{
}

std::optional<std::string> MyHTTPConnection::UploadName(const std::string& browserName)
{
    const auto separator = browserName.find_last_of("/\\");
    std::string name = separator == std::string::npos ? browserName : browserName.substr(separator + 1);
    if (name.size() > kMaxNameBytes || !IsCleanUtf8(name) || !UploadNames::IsAcceptableUpload(name))
        return std::nullopt;
    return name;
}

bool MyHTTPConnection::receive(const httplib::ContentReader& reader)
{
    const bool complete = reader([this](const httplib::MultipartFormData& part) { return onPartHeader(part); },
                                 [this](const char* data, std::size_t size) { return onData(data, size); });
    finish(complete);
    return complete;
}

bool MyHTTPConnection::onPartHeader(const httplib::MultipartFormData& part)
{
    inSong_ = false;
    if (part.name != "song" || songSeen_)
        return true;
    // Set before the name is checked, so a first "song" part that is turned down still keeps later
    // ones out.
    songSeen_ = true;
    const auto name = UploadName(part.filename);
    if (!name)
        return true;
    auto upload = std::make_unique<StoredUpload>(songsFolder_);
    // Returning true with inSong_ still false lets the reader go on while onData ignores this
    // part.
    if (!upload->isOpen())
        return true;
    upload_ = std::move(upload);
    uploadedName_ = *name;
    inSong_ = true;
    notices_.PostOnMainThread(UploadNotices::kStarted);
    return true;
}

bool MyHTTPConnection::onData(const char* data, std::size_t size)
{
    if (!inSong_)
        return true;
    // False makes the reader stop, so receive calls finish(false) and the temporary file is
    // dropped.
    if (!upload_->write(data, size))
        return false;
    received_ += size;
    // Like a body handed over in pieces: the first piece reports nothing, later ones each new
    // whole percent. The file is always shorter than the body, so 100 never comes from here.
    if (firstPiece_) {
        firstPiece_ = false;
        return true;
    }
    // With 1000 bytes declared, 705 received give 70; at 709 the percent is still 70 and nothing
    // is posted.
    const std::uint64_t percent = received_ * 100 / declaredLength_;
    if (percent > lastPercent_ && percent < 100) {
        lastPercent_ = percent;
        notices_.PostOnMainThread(UploadNotices::kPercentage, nullptr, static_cast<float>(percent));
    }
    return true;
}

void MyHTTPConnection::finish(bool complete)
{
    if (!upload_)
        return;
    const std::string stored = complete ? upload_->keepAs(uploadedName_) : std::string();
    // Removes the temporary name; a song that was kept lives on under its own link.
    upload_.reset();
    notices_.PostOnMainThread(UploadNotices::kEnded);
    if (!stored.empty())
        notices_.PostOnMainThread(UploadNotices::kSuccessful, nullptr, UploadNotices::Success{stored, uploadedName_});
}
