#pragma once
// A node of the studio's own kinds (audio track, drums, master effects): a graph node that
// the bridge reaches through its channel type and hands itself to, so that the node can call
// the rig, the drum machine and the master effects during a block.

#include "Application/Sources/Daw/Nodes/ChannelHost.h"
#include "DAW/Nodes/DawNode.h"

class StudioChannel : public Vorn::DAW::Nodes::DawNode {
public:
    StudioChannel(unsigned int uid, const Vorn::DAW::Project::Item& item, int channelType)
        : DawNode(uid, item), channelType_(channelType)
    {
    }

    int channelType() const { return channelType_; }
    // Main thread; the node re-reads its properties, which need the bridge's rows.
    virtual void setMultiTrax(ChannelHost* host) = 0;

private:
    const int channelType_;
};
