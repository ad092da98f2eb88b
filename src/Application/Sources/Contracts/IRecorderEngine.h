#pragma once
// What the recorder screen asks of the engine beyond the transport's tempo and metronome
// (IStudioTransport): the studio it drives, the metronome's states and beat clock, the
// record latency, the routing host's transport triggers, and the drum machine as it follows
// the recorder's transport.

#include "Application/Sources/Contracts/SharedContract.h"

#include <cstdint>
#include <string>

class IRecorderMultiTrax;

class IRecorderEngine : public SharedContract<IRecorderEngine> {
public:
    // The routing host's triggers.
    static constexpr int kPlaybackTrigger = 0, kRecordTrigger = 1, kRewindTrigger = 2;

    virtual ~IRecorderEngine() = default;

    // The studio; null before initEngine.
    virtual IRecorderMultiTrax* recorderMultiTrax() const = 0;

    // Metronome status: 0 off, 1 audible click, 2 visual only.
    virtual void setMetronomeActive(int status) = 0;
    // The click sounds during a record pre-roll.
    virtual void setMetronomeActiveDuringPreroll() = 0;
    virtual void resetmAbsoluteFrameCounter() = 0;
    virtual uint64_t getAbsoluteFrameCounter() const = 0;
    virtual int getRecordingLatencySamples() const = 0;
    virtual void refreshTransportPlaybackMode() = 0;
    virtual void setTransportTrigger(int type, bool on) = 0;
    virtual bool transportTrigger(int type) const = 0;
    virtual void applyDspNoFeedback() = 0;

    // The drum machine follows the recorder's transport; positions at the drum tempo.
    virtual void drumsPlayFromExternal() = 0;
    virtual void drumsStopFromExternal() = 0;
    virtual void drumsLoopUpdatedFromExternal() = 0;
    // The whole number of beats at or before the frame (toward zero), in frames.
    virtual int drumsFramePositionRoundToBeat(int frame) const = 0;
    virtual int drumsFramesForBeats(int beats) const = 0;
    // Tempo 120 and the default sequence.
    virtual void drumsNewDefaultDocument() = 0;

    // Clears the rig's state (delay lines, reverb tails) before a render of the armed track.
    virtual void resetDspEngine() = 0;

    // What a project's mix export tells the world about this program: its edition (the
    // application identifier), bundle identifier and version for the store link in an
    // e-mail, and whether this machine encodes M4A (without it, no e-mail or upload service).
    struct MixExportFacts {
        std::string edition, bundleIdentifier, version;
        bool m4aEncoding = true;
    };
    virtual MixExportFacts mixExportFacts() const = 0;
};
