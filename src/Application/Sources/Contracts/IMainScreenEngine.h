#pragma once
// What the main screen asks of the engine: start-up, the engine's callbacks, the
// application's comings and goings, the splash, the audio monitor and the footer's meters.

#include "Application/Sources/Contracts/SharedContract.h"

#include <string>

class KelvoAppEngineDelegate;

class IMainScreenEngine : public SharedContract<IMainScreenEngine> {
public:
    virtual ~IMainScreenEngine() = default;

    virtual void initEngine() = 0;
    // Not owned; null clears it.
    virtual void setDelegate(KelvoAppEngineDelegate* delegate) = 0;
    virtual void hardwareUnmute() = 0;
    virtual void applicationDidBecomeActive() = 0;
    virtual void applicationWillResignWithBackgroundAudio(bool background) = 0;
    virtual bool backgroundAudio() const = 0;
    virtual const std::string& currentInputRoute() const = 0;
    virtual int noFeedbackMode() const = 0;
    virtual void setNoFeedbackMode(int mode, bool forced) = 0;
    virtual void readMeters(float& in, float& outLeft, float& outRight) const = 0;
    virtual bool isInterAppAudioConnected() const = 0;
    virtual bool isAudiobusConnected() const = 0;
    virtual bool applicationSupportsCadencer() const = 0;

    // The audio monitor: the stream's rate and the engine's load.
    virtual double getStreamFormatSampleRate() const = 0;
    virtual float getCpuLoad() const = 0;
    virtual float getMaxCpuLoad() const = 0;
    // The audio device as the session reports it: its rate, the rate asked for, and the
    // frames per block now and as asked (the current ones when nothing was asked).
    virtual double sessionSampleRate() const = 0;
    virtual double sessionPreferredSampleRate() const = 0;
    virtual double sessionBufferFrames() const = 0;
    virtual double sessionPreferredBufferFrames() const = 0;
};
