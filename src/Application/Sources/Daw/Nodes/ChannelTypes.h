#pragma once
// The channel types of the studio's own nodes, beside the built-in kinds of the core factory.

namespace Vorn::DAW::Nodes {

enum StudioChannelType {
    kAudioChannel = 9,
    kMasterFxChannel = 18,
    kDrumsChannel = 19,
};

// What the studio offers, and so what a project file can make beside its audio tracks (as
// many as a new project has): one drums channel and one master; channels beyond them stay
// in the file without a node.
constexpr int kMostDrumsChannels = 1;
constexpr int kMostMasterFxChannels = 1;

} // namespace Vorn::DAW::Nodes
