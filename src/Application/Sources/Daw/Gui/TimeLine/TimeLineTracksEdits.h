#pragma once
// The small steps the tracks view's edits share: reading a clip's sample counts, the
// project's undo manager and its named transactions, and the check that a clip item says
// where it plays. Main thread only.

#include "DAW/Project.h"
#include "DAW/ProjectIds.h"

namespace TracksEdits {

using Item = Vorn::DAW::Project::Item;

inline double property(const Item& item, const juce::Identifier& id) { return item.getNode().getProperty(id, 0.0); }

// A sample count as the project stores it.
inline juce::var samples(float value) { return static_cast<juce::int64>(value); }

// A clip item says where it plays and which part of its take; one that does not is left
// alone by every edit.
inline bool hasBounds(const Item& clip)
{
    namespace Ids = Vorn::DAW::ProjectIds;
    const auto& node = clip.getNode();
    for (const auto& id : {Ids::playStartSample, Ids::playEndSample, Ids::waveStartSample, Ids::waveEndSample})
        if (!node.hasProperty(id))
            return false;
    return true;
}

inline juce::UndoManager* undoOf(const Item& item)
{
    return item.getProject() != nullptr ? item.getProject()->getUndoManager() : nullptr;
}

inline void beginTransaction(const Item& item, const char* name)
{
    if (auto* undo = undoOf(item))
        undo->beginNewTransaction(name);
}

// Laying a clip into a track gives it a new clip id outside the undo history; this puts
// that change into the open transaction, so that its undo gives the clip its old id back.
class KeptClipId {
public:
    explicit KeptClipId(Item& clip) : clip_(clip), old_(clip.getNode()[Vorn::DAW::ProjectIds::clipId]) {}
    ~KeptClipId()
    {
        namespace Ids = Vorn::DAW::ProjectIds;
        auto& node = clip_.getNode();
        const auto now = node[Ids::clipId];
        if (now == old_)
            return;
        node.setProperty(Ids::clipId, old_, nullptr);
        node.setProperty(Ids::clipId, now, undoOf(clip_));
    }
    KeptClipId(const KeptClipId&) = delete;
    KeptClipId& operator=(const KeptClipId&) = delete;

private:
    Item& clip_;
    juce::var old_;
};

} // namespace TracksEdits
