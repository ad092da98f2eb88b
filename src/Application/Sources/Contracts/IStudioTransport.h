#pragma once
// The audio device and the studio's transport as the screens drive them: play and stop,
// tempo and metronome, and monitoring of the armed track.

#include "Application/Sources/Contracts/SharedContract.h"

class TimelineTempoSink;

class IStudioTransport : public SharedContract<IStudioTransport> {
public:
    virtual ~IStudioTransport() = default;

    // Starts the audio device (unless the application holds it or it already plays).
    virtual void play() = 0;
    // Stops the audio device.
    virtual void stop() = 0;

    virtual float getBpm() const = 0;
    virtual void setBpm(float bpm) = 0;
    // The metronome as it runs now (0 off), and whether the tools switched it on.
    virtual int getMetronomeActive() const = 0;
    virtual bool metronomeActiveFromTools() const = 0;
    virtual void setMetronomeActiveFromTools(bool on) = 0;

    virtual void applyMonitorArmChanges() = 0;
    virtual void setMonitorEnabledWhenArmed(bool on) = 0;
    virtual bool deviceSupportsStudio() const = 0;

    // The studio's timeline, which follows the tempo: told the current tempo at once, then
    // every accepted change. Not owned; null detaches it.
    virtual void setTimelineTempoSink(TimelineTempoSink* sink) = 0;
};
