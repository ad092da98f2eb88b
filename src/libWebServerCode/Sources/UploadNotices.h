#pragma once
// What the upload connections post, on the main loop, while a song arrives. Notices carry no
// connection identity: two uploads at once interleave theirs.

#include <string>

namespace UploadNotices {

constexpr const char* kStarted = "UploadStarted";
// userInfo: the whole percent received, a float below 100.
constexpr const char* kPercentage = "UploadPercentage";
constexpr const char* kEnded = "UploadEnded";
// userInfo: an UploadNotices::Success; posted after kEnded, only for a complete upload.
constexpr const char* kSuccessful = "UploadSuccessful";

struct Success {
    std::string storedPath;   // the file in the songs folder
    std::string uploadedName; // the name the browser sent, cut to its last component
};

} // namespace UploadNotices
