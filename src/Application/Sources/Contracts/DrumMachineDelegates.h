#pragma once
// Who the drum machine tells: the drum screen (DrumMachineDelegate) about every change, and
// the studio's owner of transport, loop and drums channel (DrumEngineDelegate), which the
// model drives. Every call arrives on the main thread; each does nothing unless overridden.

#include <string>

class DrumMachine;

class DrumMachineDelegate {
public:
    virtual ~DrumMachineDelegate() = default;
    virtual void onDrumMachineStartsRender(DrumMachine*) {}
    virtual void onDrumMachineEndsRender(DrumMachine*) {}
    virtual void onDrumMachineRenderProgress(DrumMachine*, float) {}
    virtual void onDrumMachineTransportChanged(DrumMachine*) {}
    virtual void onDrumMachineSequenceReloaded(DrumMachine*) {}
    virtual void onDrumMachineSequenceChanged(DrumMachine*) {}
    virtual void onDrumMachineSoundsLoaded(DrumMachine*) {}
    virtual void onDrumMachineUpdatedBpm(DrumMachine*) {}
    // An audition loops until it is replaced or stopped, so this is never sent.
    virtual void onDrumMachinePreviewEnded(DrumMachine*) {}
    virtual void onDrumMachineDoneRenderCheck(DrumMachine*) {}
    virtual void onDrumMachineRefreshProject(DrumMachine*) {}
};

class DrumEngineDelegate {
public:
    virtual ~DrumEngineDelegate() = default;
    virtual void onDrumEngineTransportPlay(DrumMachine*) {}
    virtual void onDrumEngineTransportStop(DrumMachine*) {}
    virtual bool onDrumEngineTransportIsPlaying(DrumMachine*) { return false; }
    virtual bool onDrumEngineTransportLoopIsEnabled(DrumMachine*) { return false; }
    virtual void onDrumEngineTransportSetHead(DrumMachine*, int) {}
    virtual void onDrumEngineLoopSetActive(DrumMachine*, bool, int, int) {}
    // Each out-argument may be null; frames the studio does not know are -1.
    virtual void onDrumEngineLoopGetActive(DrumMachine*, bool* active, int* frameIn, int* frameOut)
    {
        if (active)
            *active = false;
        if (frameIn)
            *frameIn = -1;
        if (frameOut)
            *frameOut = -1;
    }
    virtual void onDrumEngineBpmTapTempo(DrumMachine*) {}
    virtual void onDrumEngineBpmUpdated(DrumMachine*) {}
    virtual void onDrumEngineSetSend1(DrumMachine*, float) {}
    virtual void onDrumEngineSetSend2(DrumMachine*, float) {}
    virtual float onDrumEngineGetSend1(DrumMachine*) { return 0.0f; }
    virtual float onDrumEngineGetSend2(DrumMachine*) { return 0.0f; }
    virtual void onDrumEngineSetVolume(DrumMachine*, float) {}
    virtual void onDrumEngineSetSolo(DrumMachine*, bool) {}
    virtual void onDrumEngineSetMute(DrumMachine*, bool) {}
    virtual float onDrumEngineGetVolume(DrumMachine*) { return 0.0f; }
    virtual bool onDrumEngineGetSolo(DrumMachine*) { return false; }
    virtual bool onDrumEngineGetMute(DrumMachine*) { return false; }
    virtual float onDrumEngineGetLevel(DrumMachine*) { return 0.0f; }
    virtual void onDrumEngineFileRenderedAtPath(DrumMachine*, const std::string&) {}
    virtual bool onDrumEngineIsRecording(DrumMachine*) { return false; }
    virtual void onDrumEngineSoundsLoaded(DrumMachine*) {}
    virtual std::string onDrumEngineRenderFilePrefix(DrumMachine*) { return "Song"; }
    virtual void onDrumMachineEngineStartsRender(DrumMachine*) {}
    virtual void onDrumMachineEngineEndsRender(DrumMachine*) {}
    virtual void onDrumMachineEngineRenderProgress(DrumMachine*, float) {}
};
