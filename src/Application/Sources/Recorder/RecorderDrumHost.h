#pragma once
// The recorder as the drum machine's host, until the recorder's editing half answers the
// drum machine itself: every question goes on to the engine's own delegate (the studio's
// answers), the recording state is the recorder's, and once the drum sounds have loaded it
// opens the last project (reloading the armed track's rig when a new one was made) and
// tells the main screen. Main thread.

#include "Application/Sources/Contracts/DrumMachineDelegates.h"

#include <functional>

class RecorderViewController;

class RecorderDrumHost final : public DrumEngineDelegate {
public:
    explicit RecorderDrumHost(RecorderViewController& recorder) : recorder_(recorder) {}

    // Not owned; null answers with the defaults.
    void setDrumAnswers(DrumEngineDelegate* answers) { answers_ = answers ? answers : &defaults_; }
    void setOnProjectOpened(std::function<void()> opened) { onProjectOpened_ = std::move(opened); }

    void onDrumEngineSoundsLoaded(DrumMachine* machine) override;
    bool onDrumEngineIsRecording(DrumMachine*) override;

    void onDrumEngineTransportPlay(DrumMachine* m) override { answers_->onDrumEngineTransportPlay(m); }
    void onDrumEngineTransportStop(DrumMachine* m) override { answers_->onDrumEngineTransportStop(m); }
    bool onDrumEngineTransportIsPlaying(DrumMachine* m) override { return answers_->onDrumEngineTransportIsPlaying(m); }
    bool onDrumEngineTransportLoopIsEnabled(DrumMachine* m) override
    {
        return answers_->onDrumEngineTransportLoopIsEnabled(m);
    }
    void onDrumEngineTransportSetHead(DrumMachine* m, int frame) override
    {
        answers_->onDrumEngineTransportSetHead(m, frame);
    }
    void onDrumEngineLoopSetActive(DrumMachine* m, bool active, int in, int out) override
    {
        answers_->onDrumEngineLoopSetActive(m, active, in, out);
    }
    void onDrumEngineLoopGetActive(DrumMachine* m, bool* active, int* in, int* out) override
    {
        answers_->onDrumEngineLoopGetActive(m, active, in, out);
    }
    void onDrumEngineBpmTapTempo(DrumMachine* m) override { answers_->onDrumEngineBpmTapTempo(m); }
    void onDrumEngineBpmUpdated(DrumMachine* m) override { answers_->onDrumEngineBpmUpdated(m); }
    void onDrumEngineSetSend1(DrumMachine* m, float v) override { answers_->onDrumEngineSetSend1(m, v); }
    void onDrumEngineSetSend2(DrumMachine* m, float v) override { answers_->onDrumEngineSetSend2(m, v); }
    float onDrumEngineGetSend1(DrumMachine* m) override { return answers_->onDrumEngineGetSend1(m); }
    float onDrumEngineGetSend2(DrumMachine* m) override { return answers_->onDrumEngineGetSend2(m); }
    void onDrumEngineSetVolume(DrumMachine* m, float v) override { answers_->onDrumEngineSetVolume(m, v); }
    void onDrumEngineSetSolo(DrumMachine* m, bool on) override { answers_->onDrumEngineSetSolo(m, on); }
    void onDrumEngineSetMute(DrumMachine* m, bool on) override { answers_->onDrumEngineSetMute(m, on); }
    float onDrumEngineGetVolume(DrumMachine* m) override { return answers_->onDrumEngineGetVolume(m); }
    bool onDrumEngineGetSolo(DrumMachine* m) override { return answers_->onDrumEngineGetSolo(m); }
    bool onDrumEngineGetMute(DrumMachine* m) override { return answers_->onDrumEngineGetMute(m); }
    float onDrumEngineGetLevel(DrumMachine* m) override { return answers_->onDrumEngineGetLevel(m); }
    void onDrumEngineFileRenderedAtPath(DrumMachine* m, const std::string& path) override
    {
        answers_->onDrumEngineFileRenderedAtPath(m, path);
    }
    std::string onDrumEngineRenderFilePrefix(DrumMachine* m) override
    {
        return answers_->onDrumEngineRenderFilePrefix(m);
    }
    void onDrumMachineEngineStartsRender(DrumMachine* m) override { answers_->onDrumMachineEngineStartsRender(m); }
    void onDrumMachineEngineEndsRender(DrumMachine* m) override { answers_->onDrumMachineEngineEndsRender(m); }
    void onDrumMachineEngineRenderProgress(DrumMachine* m, float progress) override
    {
        answers_->onDrumMachineEngineRenderProgress(m, progress);
    }

private:
    RecorderViewController& recorder_;
    DrumEngineDelegate defaults_;
    DrumEngineDelegate* answers_ = &defaults_;
    std::function<void()> onProjectOpened_;
};
