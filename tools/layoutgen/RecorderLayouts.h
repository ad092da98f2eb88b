#pragma once
// The recorder's layouts: "Recorder" (the phone's page: cassette, meter panel, loop bar,
// cursors, mixer page and transport bar) and "iPad_Recorder" (the reels, time wheels,
// transport, cursors and the sliding panels' scroller and selector), and the per-track
// pages "RecorderTrackChannelStrip", "iPad_RecorderTrackPre", "iPad_RecorderTrackVolume"
// and "iPad_RecorderTrackSends", and the bounce panel "RecorderBounce2" and
// "iPad_RecorderBounce2". The transport's actions are wired here; the track pages'
// controls are connected by the recorder.

#include "PanelLayout.h"

namespace LayoutGen {

PanelOutput generateRecorderLayouts();

} // namespace LayoutGen
