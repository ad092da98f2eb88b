#pragma once
// A host for the engine bridge that records what the engine asks of the application.

#include "Application/Sources/Engine/DspEngine.h"

#include <string>
#include <vector>

struct EngineTestHost : IDspEngineHost {
    std::vector<std::string> calls;
    std::string machine = "Linux";
    bool routingHostConnected = false;
    bool tunerProcessing = true;
    int platformIndex = -100;
    std::vector<std::pair<int, float>> settings;

    void enforceBypassForCNFX() override { calls.push_back("enforceBypassForCNFX"); }
    void checkAccelerometerActivation() override { calls.push_back("checkAccelerometerActivation"); }
    void changeAudioBufferSize(int frames) override
    {
        calls.push_back("changeAudioBufferSize " + std::to_string(frames));
    }
    void audioRouteChanged(const std::string& in, const std::string& out) override
    {
        calls.push_back("audioRouteChanged " + in + " " + out);
    }
    void audioPlayWithoutRouteChange() override { calls.push_back("audioPlayWithoutRouteChange"); }
    void stop() override { calls.push_back("stop"); }
    bool isRoutingHostConnected() override { return routingHostConnected; }
    void onInterAppAudioConnectionChanged() override { calls.push_back("onInterAppAudioConnectionChanged"); }
    void updateTempoToHost() override { calls.push_back("updateTempoToHost"); }
    void onMidiGuiLearnSuccess() override { calls.push_back("onMidiGuiLearnSuccess"); }
    void onMidiGuiSectionParameterChanged(int, int) override { calls.push_back("onMidiGuiSectionParameterChanged"); }
    void onMidiProgramChange(int) override { calls.push_back("onMidiProgramChange"); }
    void onMidiGuiSectionParameterAutomated(int, int) override
    {
        calls.push_back("onMidiGuiSectionParameterAutomated");
    }
    void onMidiGuiSettingParameter(int setting, float value) override { settings.emplace_back(setting, value); }
    std::string readHwMachine() override { return machine; }
    void setIndexForSystemPlatform(int device) override { platformIndex = device; }
    bool deviceSupportsTunerProcessing() override { return tunerProcessing; }
};

// Selects a model the way the application engine does: under the chain lock, every row set
// to the position the model starts from, then the model settled at those positions.
inline void SelectWithDefaults(DspEngine& engine, int section, int model)
{
    DspEngine::ChainLock lock(engine);
    engine.DspSelectStompOrAmp(section, model, true);
    for (int p = 0; p < engine.DspGetParametersCount(section); ++p)
        engine.DspSetParameter(section, p, engine.DspGetDefaultParameter(section, p));
    engine.SettleSection(section);
}

// Sets a row as the main thread does and lets it reach its model, as the next block would.
inline void SetAndApply(DspEngine& engine, int section, int row, float position)
{
    engine.DspSetParameter(section, row, position);
    engine.ApplyPendingChanges();
}

// An engine set up the way the application engine sets it up at start-up.
inline void PrepareEngine(DspEngine& engine, int maxFrames = 512)
{
    engine.SetSampleRate(44100.0f);
    engine.DectectDevice();
    engine.DspSetMaxBufferSize(maxFrames);
}
