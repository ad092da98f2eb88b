#pragma once
// The recorder as the drum machine's host: the drum machine plays, stops and moves the
// recorder's transport, sets and reads its loop, taps and follows the tempo, mixes the
// studio's drums channel, learns whether the recorder records, names its renders after the
// project and shows their progress in the project name, and hands over a rendered sequence
// for export. Once the drum sounds have loaded it opens the last project (reloading the
// armed track's rig when a new one was made) and tells the main screen. Main thread.

#include "Application/Sources/Contracts/DrumMachineDelegates.h"

#include <functional>

class RecorderViewController;

class RecorderDrumHost final : public DrumEngineDelegate {
public:
    explicit RecorderDrumHost(RecorderViewController& recorder) : recorder_(recorder) {}

    void setOnProjectOpened(std::function<void()> opened) { onProjectOpened_ = std::move(opened); }

    void onDrumEngineTransportPlay(DrumMachine*) override;
    void onDrumEngineTransportStop(DrumMachine*) override;
    bool onDrumEngineTransportIsPlaying(DrumMachine*) override;
    bool onDrumEngineTransportLoopIsEnabled(DrumMachine*) override;
    void onDrumEngineTransportSetHead(DrumMachine*, int frame) override;
    void onDrumEngineLoopSetActive(DrumMachine*, bool active, int in, int out) override;
    void onDrumEngineLoopGetActive(DrumMachine*, bool* active, int* in, int* out) override;
    void onDrumEngineBpmTapTempo(DrumMachine*) override;
    void onDrumEngineBpmUpdated(DrumMachine* machine) override;
    void onDrumEngineSetSend1(DrumMachine*, float value) override;
    void onDrumEngineSetSend2(DrumMachine*, float value) override;
    float onDrumEngineGetSend1(DrumMachine*) override;
    float onDrumEngineGetSend2(DrumMachine*) override;
    void onDrumEngineSetVolume(DrumMachine*, float value) override;
    void onDrumEngineSetSolo(DrumMachine*, bool on) override;
    void onDrumEngineSetMute(DrumMachine*, bool on) override;
    float onDrumEngineGetVolume(DrumMachine*) override;
    bool onDrumEngineGetSolo(DrumMachine*) override;
    bool onDrumEngineGetMute(DrumMachine*) override;
    // The drums channel's meter through the recorder's drum curve.
    float onDrumEngineGetLevel(DrumMachine*) override;
    void onDrumEngineFileRenderedAtPath(DrumMachine*, const std::string& path) override;
    bool onDrumEngineIsRecording(DrumMachine*) override;
    void onDrumEngineSoundsLoaded(DrumMachine*) override;
    std::string onDrumEngineRenderFilePrefix(DrumMachine*) override;
    void onDrumMachineEngineStartsRender(DrumMachine*) override;
    void onDrumMachineEngineEndsRender(DrumMachine*) override;
    // "Processing 50%" in the project name's place.
    void onDrumMachineEngineRenderProgress(DrumMachine*, float progress) override;

private:
    void enablePlay(bool enabled);

    RecorderViewController& recorder_;
    std::function<void()> onProjectOpened_;
};
