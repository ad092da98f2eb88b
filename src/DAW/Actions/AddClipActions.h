#pragma once
// Adding a clip to a track: a new clip made from an audio file, or an existing clip item.
// Both insert at index 0 of the track; undo removes the clip again by its id.

#include "DAW/Project.h"

#include <juce_data_structures/juce_data_structures.h>

#include <cstdint>

namespace Vorn::DAW::Actions {

class AddClipActionFromFile : public juce::UndoableAction {
public:
    // Reserves the clip's id in the track's project.
    AddClipActionFromFile(const juce::File& audioFile, const Project::Item& track, std::int64_t startSample,
                          double recordedTempo);

    // The new clip and its properties are made without undo.
    bool perform() override;
    bool undo() override;
    int getSizeInUnits() override { return 10; }

private:
    Project::Item track_;
    juce::File audioFile_;
    int clipId_ = 0;
    std::int64_t startSample_ = 0;
    double recordedTempo_ = 0.0;
};

class AddClipAction : public juce::UndoableAction {
public:
    AddClipAction(const Project::Item& clip, const Project::Item& track, int clipId);

    // The id is set without undo; the insertion and the track's edited flag with it.
    bool perform() override;
    bool undo() override;
    int getSizeInUnits() override { return 10; }

private:
    Project::Item clip_;
    Project::Item track_;
    int clipId_ = 0;
};

// Removes the track's clip with that id without undo; false when there is none.
bool removeClipWithId(const Project::Item& track, int clipId);

} // namespace Vorn::DAW::Actions
