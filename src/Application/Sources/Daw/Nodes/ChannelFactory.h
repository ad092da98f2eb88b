#pragma once
// The application's node factory: the audio track, master-effect and drums channels, each
// built from its item's filterId and the item; every other kind is left to the core factory.

#include "DAW/Nodes/NodesFactory.h"

namespace Vorn::DAW {
class Engine;
}

class ChannelFactory final : public Vorn::DAW::Nodes::NodesFactory {
public:
    // The engine the audio tracks record into; not owned.
    void setEngine(Vorn::DAW::Engine* engine) { engine_ = engine; }

    std::unique_ptr<Vorn::DAW::Nodes::DawNode> createExternalNode(const Vorn::DAW::Project::Item& item,
                                                                  juce::AudioPluginInstance* instance) override;

private:
    Vorn::DAW::Engine* engine_ = nullptr;
};
