#pragma once
// Stand-in for the recorder screen as the drum machine's engine delegate, over the studio's
// bridge until the recorder exists: the transport is the studio's (which does not run yet),
// the loop and the drums channel's mix are kept here, the system tempo follows the drum
// song, and exports are named after the project ("Song" until projects exist).

#include <functional>
#include <string>

#include "Application/Sources/DrumsMachine/Engine/DrumMachine.h"
#include "Application/Sources/Daw/DawMultiTrax.h"

class StudioDrumEngineDelegate final : public DrumEngineDelegate {
public:
    StudioDrumEngineDelegate(DawMultiTrax& studio, std::function<void(float)> setSystemBpm)
        : studio_(studio), setSystemBpm_(std::move(setSystemBpm))
    {
    }

    bool onDrumEngineTransportIsPlaying(DrumMachine*) override { return !studio_.IsTransportStopped(); }
    bool onDrumEngineTransportLoopIsEnabled(DrumMachine*) override { return true; }
    void onDrumEngineLoopSetActive(DrumMachine*, bool active, int in, int out) override
    {
        loopActive_ = active;
        loopIn_ = in;
        loopOut_ = out;
    }
    void onDrumEngineLoopGetActive(DrumMachine*, bool* active, int* in, int* out) override
    {
        if (active)
            *active = loopActive_;
        if (in)
            *in = loopIn_;
        if (out)
            *out = loopOut_;
    }
    void onDrumEngineBpmUpdated(DrumMachine* machine) override { setSystemBpm_(machine->currentBpm()); }
    void onDrumEngineSetSend1(DrumMachine*, float value) override { send1_ = value; }
    void onDrumEngineSetSend2(DrumMachine*, float value) override { send2_ = value; }
    float onDrumEngineGetSend1(DrumMachine*) override { return send1_; }
    float onDrumEngineGetSend2(DrumMachine*) override { return send2_; }
    void onDrumEngineSetVolume(DrumMachine*, float value) override { volume_ = value; }
    void onDrumEngineSetSolo(DrumMachine*, bool on) override { solo_ = on; }
    void onDrumEngineSetMute(DrumMachine*, bool on) override { mute_ = on; }
    float onDrumEngineGetVolume(DrumMachine*) override { return volume_; }
    bool onDrumEngineGetSolo(DrumMachine*) override { return solo_; }
    bool onDrumEngineGetMute(DrumMachine*) override { return mute_; }
    std::string onDrumEngineRenderFilePrefix(DrumMachine*) override { return "Song"; }

private:
    DawMultiTrax& studio_;
    std::function<void(float)> setSystemBpm_;
    bool loopActive_ = false;
    int loopIn_ = 0, loopOut_ = 0;
    float send1_ = 0.0f, send2_ = 0.0f, volume_ = 0.7273f;
    bool solo_ = false, mute_ = false;
};
