/*
 * Copies six sample properties of a clip's project node into the memento, overwriting what it
 * held.
 */
#include "Application/Sources/Daw/Gui/TimeLine/ClipParametersMemento.h"

#include "DAW/ProjectIds.h"

namespace Ids = Vorn::DAW::ProjectIds;

void ClipParametersMemento::store(const Vorn::DAW::Project::Item& clip)
{
    const auto& node = clip.getNode();
    // A property the node lacks reads as 0, and the number is narrowed from double to float.
    const auto read = [&](const juce::Identifier& id) { return static_cast<float>(double(node.getProperty(id, 0.0))); };
    playStartSample = read(Ids::playStartSample);
    playEndSample = read(Ids::playEndSample);
    waveStartSample = read(Ids::waveStartSample);
    waveEndSample = read(Ids::waveEndSample);
    fadeInSample = read(Ids::fadeInSample);
    fadeOutSample = read(Ids::fadeOutSample);
}
