/*
 * Turns the channelType stored in a project item into one of seven node classes. Types 1 to 4
 * become wrappers of the graph's own ends, and 5 to 7 become pass-through nodes. The caller owns
 * the result.
 */
#include "DAW/Nodes/NodesFactory.h"

#include "DAW/Nodes/InternalIoNodes.h"
#include "DAW/Nodes/PassThroughNodes.h"
#include "DAW/ProjectIds.h"
#include "DAW/Utilities/PropertyValues.h"

namespace Vorn::DAW::Nodes {

std::unique_ptr<DawNode> NodesFactory::createNode(const Project::Item& item)
{
    // Read as a signed int, so a negative filterId wraps: -1 becomes 4294967295.
    const auto uid = static_cast<unsigned int>(Utilities::readInt(item.getNode()[ProjectIds::filterId]));
    switch (Utilities::readInt(item.getNode()[ProjectIds::channelType])) {
    case kGraphAudioInput: return std::make_unique<InternalAudioIn>(uid, item);
    case kGraphAudioOutput: return std::make_unique<InternalAudioOut>(uid, item);
    case kGraphMidiInput: return std::make_unique<InternalMidiIn>(uid, item);
    case kGraphMidiOutput: return std::make_unique<InternalMidiOut>(uid, item);
    case kAudioInput: return std::make_unique<AudioInput>(uid, item);
    case kAudioOutput: return std::make_unique<AudioOutput>(uid, item);
    case kMidiInput: return std::make_unique<MidiInput>(uid, item);
    default: return nullptr;
    }
}

} // namespace Vorn::DAW::Nodes
