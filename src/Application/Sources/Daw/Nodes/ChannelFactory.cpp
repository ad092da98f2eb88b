/*
 * Builds the application's own channel nodes from project items, holding each type to a maximum
 * count. The item's channelType picks the class, and the nodes already in the engine are counted
 * before one more is made. Null is returned both for a type not handled here and for one that is
 * full. setEngine should come first, because the engine supplies the count and is also passed to
 * the audio tracks for recording.
 */
#include "Application/Sources/Daw/Nodes/ChannelFactory.h"

#include "Application/Sources/Daw/Documents/DefaultProject.h"
#include "Application/Sources/Daw/Nodes/AudioChannel.h"
#include "Application/Sources/Daw/Nodes/ChannelTypes.h"
#include "Application/Sources/Daw/Nodes/DrumsChannel.h"
#include "Application/Sources/Daw/Nodes/MasterFxChannel.h"
#include "DAW/Engine.h"
#include "DAW/ProjectIds.h"
#include "DAW/Utilities/PropertyValues.h"

namespace Ids = Vorn::DAW::ProjectIds;

namespace {

// Counts the engine's nodes of one channel type; nodes that are not StudioChannels fail the cast
// and are passed over. Without an engine the answer is 0, so the limits then stop nothing.
int madeOfType(const Vorn::DAW::Engine* engine, int type)
{
    if (engine == nullptr)
        return 0;
    int made = 0;
    for (auto* node : engine->getNodes())
        if (auto* channel = dynamic_cast<StudioChannel*>(node); channel != nullptr && channel->channelType() == type)
            ++made;
    return made;
}

} // namespace

std::unique_ptr<Vorn::DAW::Nodes::DawNode> ChannelFactory::createExternalNode(const Vorn::DAW::Project::Item& item,
                                                                              juce::AudioPluginInstance*)
{
    namespace Nodes = Vorn::DAW::Nodes;
    const auto uid = static_cast<unsigned int>(Vorn::DAW::Utilities::readInt(item.getNode()[Ids::filterId]));
    const int type = Vorn::DAW::Utilities::readInt(item.getNode()[Ids::channelType]);
    // A file cannot make more channels than the studio has: each one more would cost the
    // graph time on every change.
    const auto room = [this, type](int most) { return madeOfType(engine_, type) < most; };
    // The limit applies to each type separately: with a maximum of 8 and 8 nodes present, 8 < 8 is
    // false and the ninth item gets null, while other types can still be made.
    switch (type) {
    case Nodes::kAudioChannel:
        return room(DefaultProject::kAudioTracks) ? std::make_unique<AudioChannel>(uid, item, engine_) : nullptr;
    case Nodes::kMasterFxChannel:
        return room(Nodes::kMostMasterFxChannels) ? std::make_unique<MasterFxChannel>(uid, item) : nullptr;
    case Nodes::kDrumsChannel:
        return room(Nodes::kMostDrumsChannels) ? std::make_unique<DrumsChannel>(uid, item) : nullptr;
    default: return nullptr;
    }
}
