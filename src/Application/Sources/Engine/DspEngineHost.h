#pragma once
// What the engine bridge needs of the application engine above it. The application
// engine implements it; tests implement it to watch the engine. Every call is made on the
// main thread: work that starts on the render thread is queued and handed over by
// DspEngine::RunMainThreadTasks, which the idle tick calls.

#include <string>

class IDspEngineHost {
public:
    virtual ~IDspEngineHost() = default;

    // Model selection and tilt.
    virtual void enforceBypassForCNFX() = 0;
    virtual void checkAccelerometerActivation() = 0;

    // Audio device events.
    virtual void changeAudioBufferSize(int frames) = 0;
    virtual void audioRouteChanged(const std::string& inputRoute, const std::string& outputRoute) = 0;
    virtual void audioPlayWithoutRouteChange() = 0;
    virtual void stop() = 0;
    virtual bool isRoutingHostConnected() = 0;
    virtual void onInterAppAudioConnectionChanged() = 0;
    virtual void updateTempoToHost() = 0;

    // MIDI binding results for the screens.
    virtual void onMidiGuiLearnSuccess() = 0;
    virtual void onMidiGuiSectionParameterChanged(int section, int parameter) = 0;
    virtual void onMidiProgramChange(int program) = 0;
    virtual void onMidiGuiSectionParameterAutomated(int section, int parameter) = 0;
    virtual void onMidiGuiSettingParameter(int setting, float value) = 0;

    // Device detection.
    virtual std::string readHwMachine() = 0;
    virtual void setIndexForSystemPlatform(int device) = 0;
    virtual bool deviceSupportsTunerProcessing() = 0;
};
