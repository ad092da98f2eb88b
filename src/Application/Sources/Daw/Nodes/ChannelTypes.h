#pragma once
// The channel types of the studio's own nodes, beside the built-in kinds of the core factory.

namespace Vorn::DAW::Nodes {

enum StudioChannelType {
    kAudioChannel = 9,
    kMasterFxChannel = 18,
    kDrumsChannel = 19,
};

} // namespace Vorn::DAW::Nodes
