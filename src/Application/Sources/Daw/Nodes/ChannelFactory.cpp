#include "Application/Sources/Daw/Nodes/ChannelFactory.h"

#include "Application/Sources/Daw/Nodes/AudioChannel.h"
#include "Application/Sources/Daw/Nodes/ChannelTypes.h"
#include "Application/Sources/Daw/Nodes/DrumsChannel.h"
#include "Application/Sources/Daw/Nodes/MasterFxChannel.h"
#include "DAW/ProjectIds.h"
#include "DAW/Utilities/PropertyValues.h"

namespace Ids = Vorn::DAW::ProjectIds;

std::unique_ptr<Vorn::DAW::Nodes::DawNode> ChannelFactory::createExternalNode(const Vorn::DAW::Project::Item& item,
                                                                              juce::AudioPluginInstance*)
{
    const auto uid = static_cast<unsigned int>(Vorn::DAW::Utilities::readInt(item.getNode()[Ids::filterId]));
    switch (Vorn::DAW::Utilities::readInt(item.getNode()[Ids::channelType])) {
    case Vorn::DAW::Nodes::kAudioChannel: return std::make_unique<AudioChannel>(uid, item, engine_);
    case Vorn::DAW::Nodes::kMasterFxChannel: return std::make_unique<MasterFxChannel>(uid, item);
    case Vorn::DAW::Nodes::kDrumsChannel: return std::make_unique<DrumsChannel>(uid, item);
    default: return nullptr;
    }
}
