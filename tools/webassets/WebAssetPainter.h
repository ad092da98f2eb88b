#pragma once
// The upload page's pictures: its banner "header.gif" (the program's name over "Wi-Fi song
// import"), the spinner "loader.gif" shown while a song is sent (eight frames, a bright dot
// going round), and the tab's icon "favicon.ico" (a 32-pixel PNG in an icon file).

#include "GifWriter.h"

#include <filesystem>
#include <string>

namespace WebAssets {

constexpr int kHeaderWidth = 320, kHeaderHeight = 60;
constexpr int kLoaderSize = 32, kLoaderFrames = 8;
constexpr int kIconSize = 32;

GifPicture HeaderPicture();
GifPicture LoaderPicture();
// The icon file's bytes; empty when the picture could not be made.
std::string FaviconIco(const std::filesystem::path& scratch);

// The three pictures, and the page's templates copied from `templates`, into `folder`.
bool WriteWebAssets(const std::filesystem::path& folder, const std::filesystem::path& templates, std::string* error);

} // namespace WebAssets
