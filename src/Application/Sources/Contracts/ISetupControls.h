#pragma once
// What the setup panel and the master effects ask of the engine: levels, latency,
// no-feedback, channels, monitoring and the switches, each setter writing its settings key;
// the routes and devices they depend on; the studio's master effects.

#include "Application/Sources/Contracts/SharedContract.h"

#include <string>

class IMasterEffects;

class ISetupControls : public SharedContract<ISetupControls> {
public:
    virtual ~ISetupControls() = default;

    virtual float levelIn() const = 0;
    virtual float levelOut() const = 0;
    virtual void setLevelIn(float level) = 0;
    virtual void setLevelOut(float level) = 0;
    virtual bool ultraLowBufferSize() const = 0;
    virtual void setUltraLowBufferSize(bool on) = 0;
    virtual bool isRunningNormalBuffersize() const = 0;
    virtual void toggleNoFeedback() = 0;
    virtual bool autoSleep() const = 0;
    virtual void setAutoSleep(bool on) = 0;
    virtual bool retainSettings() const = 0;
    virtual void setRetainSettings(bool on) = 0;
    virtual void setBackgroundAudio(bool on) = 0;
    virtual bool inputMonitorMode() const = 0;
    virtual void setInputMonitorMode(bool on) = 0;
    virtual bool playbackMonitorMode() const = 0;
    virtual void setPlaybackMonitorMode(bool on) = 0;
    virtual bool recordPreRollEnabled() const = 0;
    virtual void setRecordPreRollEnabled(bool on) = 0;
    virtual int getPreferredInputChannel() const = 0;
    virtual void setPreferredInputChannel(int channel) = 0;
    virtual int deviceInputChannels() const = 0;
    virtual const std::string& currentOutputRoute() const = 0;
    virtual bool machineHasBuiltInMic() const = 0;
    virtual bool isAudiobusOutputPortConnected() const = 0;
    virtual int indexForSystemPlatform() const = 0;

    // The studio's master effects; null before initEngine.
    virtual IMasterEffects* masterEffects() const = 0;
};
