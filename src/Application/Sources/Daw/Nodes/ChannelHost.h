#pragma once
// What the studio's channel nodes ask of the bridge during a block, on the render thread:
// the rig for the armed track, the demo song, the drum machine's song and preview, and the
// master effects. Each call only forwards pointers; none locks or allocates.

class MasterFxWrapper;

class ChannelHost {
public:
    virtual ~ChannelHost() = default;
    // Runs the rig from in to out (mono); leaves out as it is without a rig.
    virtual void processFx(const float* in, float* out, int frames) = 0;
    // Mixes the demo song into left (and right unless null); true while the demo plays.
    virtual bool processDemoPlayer(float* left, float* right, int frames) = 0;
    // Add the drum machine's song at the transport position, or its preview, into the pair.
    virtual void processDrums(float* left, float* right, int frames) = 0;
    virtual void processDrumsPreview(float* left, float* right, int frames) = 0;
    // processDrumsPreview would add nothing and move nothing on.
    virtual bool drumsPreviewIdle() = 0;
    // Six inputs (main, send-1 and send-2 pairs) into a stereo pair.
    virtual void processMasterFx(const float** in, float** out, int frames) = 0;
    virtual MasterFxWrapper* getMasterFxWrapper() = 0;
    // Any thread: a node posted work for the main thread; the bridge runs it soon.
    virtual void wakeMainThread() = 0;
};
