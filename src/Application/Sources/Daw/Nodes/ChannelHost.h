#pragma once
// What the studio's channel nodes ask of the bridge during a block, on the render thread:
// the rig for the armed track, the demo song, the drum machine's song and preview, and the
// master effects. Each call only forwards pointers; none allocates, and only the bounce
// thread's rig waits for a lock.

class MasterFxWrapper;

class ChannelHost {
public:
    virtual ~ChannelHost() = default;
    // Runs the rig from in to out (mono); leaves out as it is without a rig. In the studio
    // graph's render, whose caller already holds the chain lock:
    virtual void processFxInStudioBlock(const float* in, float* out, int frames) noexcept = 0;
    // On the bounce thread, which waits for the chain lock, so a frozen file never holds a
    // dropped block:
    virtual void processFxOnBounceThread(const float* in, float* out, int frames) noexcept = 0;
    // The demo song's block for the armed track: replacesInput while the demo plays (the
    // input is not heard), written when out (mono) now holds the song's block; a block the
    // player does not play in leaves out as it is.
    struct DemoBlock {
        bool replacesInput = false;
        bool written = false;
    };
    virtual DemoBlock processDemoPlayer(float* out, int frames) noexcept = 0;
    // Add the drum machine's song at the transport position, or its preview, into the pair.
    virtual void processDrums(float* left, float* right, int frames) noexcept = 0;
    virtual void processDrumsPreview(float* left, float* right, int frames) noexcept = 0;
    // processDrumsPreview would add nothing and move nothing on.
    virtual bool drumsPreviewIdle() noexcept = 0;
    // Six inputs (main, send-1 and send-2 pairs) into a stereo pair, every frame written.
    virtual void processMasterFx(const float** in, float** out, int frames) noexcept = 0;
    virtual MasterFxWrapper* getMasterFxWrapper() = 0;
    // Any thread: a node posted work for the main thread; the bridge runs it soon.
    virtual void wakeMainThread() = 0;
};
