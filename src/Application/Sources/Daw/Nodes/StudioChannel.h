#pragma once
// A node of the studio's own kinds (audio track, drums, master effects): a graph node that
// the bridge reaches through its channel type and hands itself to, so that the node can call
// the rig, the drum machine and the master effects during a block.

#include "Application/Sources/Daw/Nodes/ChannelHost.h"
#include "DAW/Nodes/DawNode.h"
#include "DAW/ProjectIds.h"
#include "DAW/Utilities/PropertyValues.h"

#include <algorithm>

class StudioChannel : public Vorn::DAW::Nodes::DawNode {
public:
    StudioChannel(unsigned int uid, const Vorn::DAW::Project::Item& item, int channelType)
        : DawNode(uid, item), channelType_(channelType)
    {
    }

    int channelType() const { return channelType_; }
    // The inputs of a track or the drums: mono or stereo as the project says, never more, so
    // that no file sizes the buffers.
    static int monoOrStereoInputsOf(const Vorn::DAW::Project::Item& item)
    {
        return std::clamp(Vorn::DAW::Utilities::readInt(item.getNode()[Vorn::DAW::ProjectIds::numChannels], 1), 1, 2);
    }
    // Main thread; the node re-reads its properties, which need the bridge's rows.
    virtual void setMultiTrax(ChannelHost* host) = 0;

private:
    const int channelType_;
};
