#pragma once
// One node of the groove library: the root, a style, a substyle, or a groove leaf (a file with
// its own tempo). The tree is built from file names such as "1Rock_RockA_2MainA_120_2.m4a":
// each component above the last three opens a level, the third from last names the groove and
// the next one is its tempo; "Rock_RockA_Cymbal.m4a" gives the substyle its crash cymbal.
//
// Nodes are shared: a song keeps the grooves it plays even after the library is scanned
// again. A node does not keep its parent alive.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Application/Sources/DrumsMachine/Engine/DrumDisplayRenames.h"

class NXRandom;

class DrumMachineFile : public std::enable_shared_from_this<DrumMachineFile> {
public:
    using Ptr = std::shared_ptr<DrumMachineFile>;

    explicit DrumMachineFile(std::string displayName);
    static Ptr MakeRoot(); // "Sounds"

    const std::string& displayName() const { return displayName_; }
    const std::string& name() const { return name_; } // a leaf's file name, with extension
    const std::string& path() const { return path_; }
    const std::vector<Ptr>& childs() const { return childs_; }
    float bpm() const { return bpm_; }
    Ptr parent() const { return parent_.lock(); }
    Ptr cymbal() const { return cymbal_; }

    // Places the file under this node by its name's components; the groove leaf it made or
    // updated, or none (a cymbal).
    Ptr addSoundPath(const std::string& path, const std::vector<std::string>& components,
                     const DrumDisplayRenames& renames);
    // Depth first, children in order; a leaf answers for itself.
    Ptr findFileByFileName(std::string_view fileName);
    Ptr findChildByDisplayName(std::string_view displayName) const;

    // Asked of the file on first use and kept; a file that cannot be read stays 0 and is
    // asked again next time. Safe from any thread.
    int64_t framesLength();
    int beatsDuration();

    // A child near the tempo: among those whose last pattern lies within range BPM of it (the
    // bound counts), or among all when none does or range is not above 0; one at random when
    // several. Children without children of their own are never chosen. None when there is
    // nothing to choose.
    Ptr randomChildCloserToBpm(float bpm, float range, NXRandom& random) const;

private:
    Ptr add(const std::string& path, const std::vector<std::string>& components, size_t first,
            const DrumDisplayRenames& renames);
    Ptr makeChild(std::string displayName);

    std::string displayName_;
    std::string name_;
    std::string path_;
    std::vector<Ptr> childs_;
    float bpm_ = 0.0f;
    std::atomic<int64_t> framesLength_{0};
    std::atomic<int> beatsDuration_{0};
    std::weak_ptr<DrumMachineFile> parent_;
    Ptr cymbal_;
};
