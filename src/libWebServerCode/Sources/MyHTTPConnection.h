#pragma once
// One upload request to the server, received as it streams in: the multipart part "song" is
// written to a temporary file in the songs folder and named after the browser's file name
// once the body is complete; every other part is skipped. Runs on one of the server's
// threads; its notices (UploadNotices) reach the main loop in the order it posts them.

#include "libWebServerCode/Sources/StoredUpload.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace httplib {
class ContentReader;
struct MultipartFormData;
} // namespace httplib

namespace Platform {
class NotificationCenter;
}

class MyHTTPConnection {
public:
    MyHTTPConnection(std::filesystem::path songsFolder, Platform::NotificationCenter& notices,
                     std::uint64_t declaredLength);

    // False when the body did not arrive whole and well-formed (a cut connection, a broken
    // multipart body, a write error); nothing is stored then.
    bool receive(const httplib::ContentReader& reader);

    // The browser's file name cut to its last component ("dir/sub\Song.mp3" gives
    // "Song.mp3"), when that may become a song's file name: valid UTF-8, no control
    // characters, at most 255 bytes, and accepted by UploadNames::IsAcceptableUpload.
    static std::optional<std::string> UploadName(const std::string& browserName);

private:
    bool onPartHeader(const httplib::MultipartFormData& part);
    bool onData(const char* data, std::size_t size);
    void finish(bool complete);

    std::filesystem::path songsFolder_;
    Platform::NotificationCenter& notices_;
    std::uint64_t declaredLength_;

    bool songSeen_ = false; // a later part named "song" is skipped
    bool inSong_ = false;   // the data arriving belongs to the stored part
    std::unique_ptr<StoredUpload> upload_;
    std::string uploadedName_;
    std::uint64_t received_ = 0;
    bool firstPiece_ = true;
    std::uint64_t lastPercent_ = 0;
};
