#pragma once
// Laying a clip over a track: clips it covers are deleted, clips it overlaps are cut at
// its edges and their inner pieces deleted, then the clip is added with a new id. Undo
// goes through the tree changes recorded in the caller's transaction, so the actions' own
// undo does nothing.

#include "DAW/Project.h"

#include <juce_data_structures/juce_data_structures.h>

#include <cstdint>

namespace Vorn::DAW::Actions {

class PunchClipActionFromFile : public juce::UndoableAction {
public:
    PunchClipActionFromFile(const juce::File& audioFile, const Project::Item& track, std::int64_t startSample,
                            double recordedTempo);

    bool perform() override;
    bool undo() override { return true; }
    int getSizeInUnits() override { return 10; }

private:
    Project::Item track_;
    juce::File audioFile_;
    std::int64_t startSample_ = 0;
    double recordedTempo_ = 0.0;
};

class PunchClipAction : public juce::UndoableAction {
public:
    PunchClipAction(const Project::Item& clip, const Project::Item& track) : clip_(clip), track_(track) {}

    bool perform() override;
    bool undo() override { return true; }
    int getSizeInUnits() override { return 10; }

private:
    Project::Item clip_;
    Project::Item track_;
};

} // namespace Vorn::DAW::Actions
