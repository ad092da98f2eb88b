/*
 * Builds the groove tree from file name components and answers lookups on it. addSoundPath walks
 * down one level per component, reusing a child with the same display name or making one, until it
 * reaches the groove leaf or the cymbal. Lengths in frames and beats are worked out on first
 * request and cached in atomics, while the tree itself has no lock. The random pick looks only at
 * direct children that have children themselves.
 */
#include "Application/Sources/DrumsMachine/Engine/DrumMachineFile.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "Application/Sources/DrumsMachine/Engine/DrumMachineEngine.h"
#include "Application/Sources/DrumsMachine/Engine/DrumMachineUtils.h"
#include "MTK/Nxux/NXPathHelpers.h"
#include "MTK/Nxux/NXRandom.h"

namespace {

// The number a text begins with, as a user reads "120" or "96.5"; 0 for none.
float LeadingNumber(const std::string& text)
{
    // Stays 0 when the text has no number. The isfinite test is needed because from_chars also
    // accepts "inf" and "nan".
    float value = 0.0f;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && std::isfinite(value) ? value : 0.0f;
}

} // namespace

DrumMachineFile::DrumMachineFile(std::string displayName) : displayName_(std::move(displayName)) {}

DrumMachineFile::Ptr DrumMachineFile::MakeRoot() { return std::make_shared<DrumMachineFile>("Sounds"); }

DrumMachineFile::Ptr DrumMachineFile::addSoundPath(const std::string& path, const std::vector<std::string>& components,
                                                   const DrumDisplayRenames& renames)
{
    return components.empty() ? nullptr : add(path, components, 0, renames);
}

DrumMachineFile::Ptr DrumMachineFile::makeChild(std::string displayName)
{
    auto child = std::make_shared<DrumMachineFile>(std::move(displayName));
    // weak_from_this yields a parent only if this node is already owned by a shared_ptr.
    child->parent_ = weak_from_this();
    return child;
}

DrumMachineFile::Ptr DrumMachineFile::add(const std::string& path, const std::vector<std::string>& components,
                                          size_t first, const DrumDisplayRenames& renames)
{
    // A copy, since the digit is cut from it; only one goes, so "12Rock" becomes "2Rock".
    std::string component = components[first];
    // A leading digit only orders the files.
    if (!component.empty() && std::isdigit(static_cast<unsigned char>(component[0])))
        component.erase(0, 1);
    const auto rename = renames.find(component);
    const std::string shown = rename != renames.end() ? rename->second : component;
    const size_t remaining = components.size() - first;

    // Tested before renaming takes effect, so a renamed "Cymbal" is still recognised. The node
    // hangs on this level outside childs_, so searches do not find it, and a later cymbal replaces
    // it.
    if (remaining == 1 && component == "Cymbal") {
        cymbal_ = makeChild(shown);
        cymbal_->path_ = path;
        cymbal_->name_ = NXPath::pathFileName(path);
        return nullptr;
    }
    Ptr child = findChildByDisplayName(shown);
    if (!child) {
        child = makeChild(shown);
        childs_.push_back(child);
    }
    // With components 1Rock, RockA, 2MainA, 120, 2, the levels see 5, 4, then 3 remaining: MainA
    // becomes the leaf and takes 120 as its tempo. Without the Cymbal test, Rock, RockA, Cymbal
    // would stop at Rock as a leaf.
    if (remaining <= 3 && components.back() != "Cymbal") {
        child->path_ = path;
        child->name_ = NXPath::pathFileName(path);
        child->bpm_ = remaining > 1 ? LeadingNumber(components[first + 1]) : 0.0f;
        return child;
    }
    return child->add(path, components, first + 1, renames);
}

DrumMachineFile::Ptr DrumMachineFile::findFileByFileName(std::string_view fileName)
{
    // Nodes that are not leaves have an empty name, so an empty request must not match them.
    if (!name_.empty() && name_ == fileName)
        return shared_from_this();
    for (const auto& child : childs_)
        if (auto found = child->findFileByFileName(fileName))
            return found;
    return nullptr;
}

DrumMachineFile::Ptr DrumMachineFile::findChildByDisplayName(std::string_view displayName) const
{
    for (const auto& child : childs_)
        if (child->displayName_ == displayName)
            return child;
    return nullptr;
}

int64_t DrumMachineFile::framesLength()
{
    int64_t frames = framesLength_.load(std::memory_order_acquire);
    // Threads arriving together may each measure the file; they store the same kind of result, so
    // no lock is needed.
    if (frames == 0 && !path_.empty()) {
        frames = DrumMachineEngine::GetFramesLength(path_);
        framesLength_.store(frames, std::memory_order_release);
    }
    return frames;
}

int DrumMachineFile::beatsDuration()
{
    int beats = beatsDuration_.load(std::memory_order_acquire);
    if (beats == 0) {
        beats = DrumMachineUtils::nearestBeatsWithFrames(framesLength(), bpm_);
        beatsDuration_.store(beats, std::memory_order_release);
    }
    return beats;
}

DrumMachineFile::Ptr DrumMachineFile::randomChildCloserToBpm(float bpm, float range, NXRandom& random) const
{
    std::vector<Ptr> substyles, near;
    for (const auto& child : childs_) {
        if (child->childs_.empty())
            continue;
        substyles.push_back(child);
        // For 120 with range 5, a last pattern at 125 counts and one at 126 does not.
        if (range > 0.0f && std::fabs(child->childs_.back()->bpm_ - bpm) <= range)
            near.push_back(child);
    }
    const auto& candidates = near.empty() ? substyles : near;
    if (candidates.empty())
        return nullptr;
    if (candidates.size() == 1)
        return candidates.front();
    return candidates[static_cast<size_t>(random.randomizeIntFromTo(0, static_cast<int>(candidates.size())))];
}
