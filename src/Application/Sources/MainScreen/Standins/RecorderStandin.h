#pragma once
// Stand-in for the recorder screen. As the drum machine's engine delegate it answers as the
// engine's own stand-in did (it is handed that one and passes every question on), and when
// the drum sounds have loaded it opens the last project and lets the main screen remove
// its splash. On a tablet it owns the real master panel, which it hands the multitrack
// bridge and sets up when it attaches to the bridge.

#include "Application/Sources/Contracts/DrumMachineDelegates.h"
#include "Application/Sources/MainScreen/Standins/PanelStandin.h"
#include "Application/Sources/MasterFx/PadMasterSlidingViewController.h"

#include <functional>
#include <memory>

class RecorderStandin final : public PanelStandin, public DrumEngineDelegate {
public:
    explicit RecorderStandin(bool tablet)
        : PanelStandin(tablet ? "iPad_Recorder" : "Recorder"),
          padMaster(tablet ? std::make_shared<PadMasterSlidingViewController>() : nullptr)
    {
    }
    std::string className() const override { return "RecorderStandin"; }

    // The tablet's master panel; null on a phone.
    std::shared_ptr<PadMasterSlidingViewController> padMaster;

    // Whom the drum questions go to (not owned; null answers with the defaults), and what
    // runs once the last project is open after the sounds loaded.
    void setDrumAnswers(DrumEngineDelegate* answers) { answers_ = answers ? answers : &defaults_; }
    void setOnProjectOpened(std::function<void()> opened) { onProjectOpened_ = std::move(opened); }

    void attachToMultitrax();
    // True: a project is open (the last one or a new default one).
    bool openLastProjectOrCreateDefault()
    {
        record("openLastProjectOrCreateDefault");
        return true;
    }
    void saveAndReloadCurrentPreset() { record("saveAndReloadCurrentPreset"); }
    void hitPlay() { record("hitPlay"); }
    void hitRec() { record("hitRec"); }
    void hitRewind() { record("hitRewind"); }
    bool isRecording() const { return recording; }
    void activateTimer(bool on) { record(std::string("activateTimer ") + (on ? "1" : "0")); }
    void forceSaveOnSuspend() { record("forceSaveOnSuspend"); }
    // Its pad selector turns to a page (2 is the master page) and acts on it.
    void selectPadPage(int page)
    {
        record("selectPadPage " + std::to_string(page));
        padSliderSelection = page;
    }

    // The tools panel's tempo and metronome follow on the recorder's label and button.
    void updateBPMLabel() { record("updateBPMLabel"); }
    void handleMetronomeAnimation(bool animate)
    {
        record(std::string("handleMetronomeAnimation ") + (animate ? "1" : "0"));
        metronomeAnimating = animate;
    }
    void updateMetronomeButton() { record("updateMetronomeButton"); }
    bool metronomeAnimating = false;

    // What a test makes the recorder report: a take running, the pad selector's page (0
    // tracks, 1 sends, 2 master) and which of its own views shows on a phone.
    bool recording = false;
    int padSliderSelection = 0;
    bool mixerShown = false, browserShown = false;

    // ---- DrumEngineDelegate
    void onDrumEngineSoundsLoaded(DrumMachine* machine) override
    {
        record("onDrumEngineSoundsLoaded");
        answers_->onDrumEngineSoundsLoaded(machine);
        if (openLastProjectOrCreateDefault())
            saveAndReloadCurrentPreset();
        if (onProjectOpened_)
            onProjectOpened_();
    }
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
    bool onDrumEngineIsRecording(DrumMachine*) override { return recording; }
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
    DrumEngineDelegate defaults_;
    DrumEngineDelegate* answers_ = &defaults_;
    std::function<void()> onProjectOpened_;
};
