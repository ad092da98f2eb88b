#pragma once
// The 128 favourite slots and their file, "favorites.xml" in the private folder: tagged text
// holding the version and one element "favorite0" ... "favorite127" per slot, each the
// slot's name element followed by its preset text, or empty.
//
// Writes go in order through one background queue, each text built beforehand on the main
// thread, so the main thread never waits for the disk and the last store is the one on
// disk. A file that exists but cannot be parsed gives empty slots and is copied to
// "favorites.xml.bak" (or a free variant) before the first store replaces it.

#include "Application/Sources/Presets/PresetsData.h"

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Platform {
class SerialQueue;
}

struct FavoriteSlot {
    std::string name;
    std::string preset; // a "singlepreset" text; empty for an empty slot
    bool operator==(const FavoriteSlot&) const = default;
};

inline constexpr int kFavoriteSlotCount = 128;
using FavoriteSlots = std::array<FavoriteSlot, kFavoriteSlotCount>;

// The whole file's text.
std::string favoritesText(const FavoriteSlots& slots, std::string_view version);
// The slots of a file's text; false (and every slot empty) when it holds no "favorites".
bool parseFavorites(std::string_view text, FavoriteSlots& slots);
// The factory library's presets in order, categories first to last, as many as fit.
FavoriteSlots defaultFavorites(const PresetsData& factory);

class FavoritesFile {
public:
    // `queue` runs the writes and must outlive every write asked of this object.
    FavoritesFile(std::filesystem::path path, std::string version, Platform::SerialQueue& queue);

    // The file's slots; a missing file is a first run and gives the factory's slots (the
    // factory library is read only then). Writes nothing.
    FavoriteSlots load(const std::function<PresetsData()>& factory);
    // Queues the write of these slots. A damaged file read by load is copied away first;
    // while that copy cannot be made, nothing is written.
    void store(const FavoriteSlots& slots);

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    std::string version_;
    Platform::SerialQueue& queue_;
    bool keepDamagedCopy_ = false;
};
