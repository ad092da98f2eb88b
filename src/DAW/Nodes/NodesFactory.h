#pragma once
// Makes graph nodes by the channel type of their PROCESSOR item. The built-in kinds are
// types 1 to 7 (the graph's audio input and output, MIDI input and output, the input and
// output meters and the MIDI input point); the application makes every other kind (its
// tracks and the master effects) through createExternalNode.

#include "DAW/Nodes/DawNode.h"

#include <memory>

namespace Vorn::DAW::Nodes {

enum ChannelType {
    kGraphAudioInput = 1,
    kGraphAudioOutput = 2,
    kGraphMidiInput = 3,
    kGraphMidiOutput = 4,
    kAudioInput = 5,
    kAudioOutput = 6,
    kMidiInput = 7,
};

class NodesFactory {
public:
    virtual ~NodesFactory() = default;

    // Null for a kind the application does not make.
    virtual std::unique_ptr<DawNode> createExternalNode(const Project::Item& item,
                                                        juce::AudioPluginInstance* instance) = 0;

    // A built-in kind with the item's filterId as uid; null for any other channel type.
    static std::unique_ptr<DawNode> createNode(const Project::Item& item);
};

} // namespace Vorn::DAW::Nodes
