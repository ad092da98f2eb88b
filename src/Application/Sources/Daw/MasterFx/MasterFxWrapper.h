#pragma once
// The studio's master-effects unit as the mixer sees it: a numbered list of parameter rows,
// converted like the rig's controls, whose positions are kept as properties of the project's
// master-effects item so that a mix reopens as it was left. Two kinds exist: the four-track
// one (send reverb, master EQ, compressor) and the eight-track one (two sends of eight
// effects, parametric master EQ, compressor).
//
// The first rows (the track rows) describe the per-track mixer controls; their values live on
// the tracks, so these rows store nothing here and only lend their ranges and texts.
//
// Threads: everything but DspProcess and the meters belongs to the main thread, which alone
// touches the project tree. A parameter change reaches the module on the render thread: it is
// queued, and DspProcess applies what is queued before it processes the block, so the
// module's setters never race its processing.

#include "Application/Sources/Catalogue/ParameterInfo.h"
#include "DAW/Project.h"

#include <string>
#include <string_view>

class MasterFxWrapper {
public:
    explicit MasterFxWrapper(const Vorn::DAW::Project::Item& item) : item_(item) {}
    virtual ~MasterFxWrapper() = default;
    MasterFxWrapper(const MasterFxWrapper&) = delete;
    MasterFxWrapper& operator=(const MasterFxWrapper&) = delete;

    // The node that stores the master parameters: a handle sharing the project's node, set
    // whenever a project becomes current. Until then it is invalid and nothing is stored.
    void SetItem(const Vorn::DAW::Project::Item& item) { item_ = item; }
    const Vorn::DAW::Project::Item& GetItem() const { return item_; }

    // Row i of the kind's table; null outside it.
    virtual const tParameterInfo* ParamInfo(int index) const = 0;
    // Stores the position on the item and sends the row's value to the module. Nothing
    // happens for a track row, an index outside the table, a position that is not a number,
    // or while the item is invalid. A position beyond 0 to 1 is taken as the nearer end.
    virtual void SetParameter(int index, float position) = 0;
    // The stored position of a master row (0 when the item does not hold it, the factory
    // position when it holds no readable number, held to 0 to 1); 0 for any other index.
    virtual float GetParameter(int index) const = 0;
    virtual float GetFactoryParameter(int index) const = 0;
    // Sends every stored master position to the module again (a project was opened).
    virtual void ReloadFromItem() = 0;
    virtual std::string GetDisplayText(int index) const = 0;
    // Every master row to its factory position (a new project).
    virtual void ApplyDefaults() = 0;
    // Creates the module at 44,100 Hz for blocks of up to 1024 frames. Audio is stopped.
    virtual void Initialize() = 0;
    // Reallocates: audio is stopped or the chain lock is held.
    virtual void SetMaxBufferSize(int frames) = 0;
    virtual void SetBPM(float bpm) = 0;
    // Render thread. The four-track kind reads four input channels (dry pair, reverb-send
    // pair), the eight-track kind six (dry pair, send-0 pair, send-1 pair); both write a
    // stereo pair. Silence before Initialize.
    virtual void DspProcess(const float** in, float** out, int frames) noexcept = 0;
    // Render thread: a block of silent inputs would give a silent pair and leave the module
    // as it is (no change waits for it, no effect that is on can ring), so it may be skipped.
    virtual bool DspAtRest() const noexcept = 0;
    // Meters, readable from any thread.
    virtual float GetMeterCompressorGR() const = 0;
    virtual float GetMeterCompressorOutput() const = 0;
    virtual bool IsOctoTrack() const = 0;
    // Reads a master-effects text of the older format; false when it holds none or one of a
    // later version, which changes nothing.
    virtual bool LoadFromOldXml(std::string_view text) = 0;
    virtual bool IsTrackParameter(int index) const = 0;
    // The element name of row i in the older text; null outside the table.
    virtual const char* ParamName(int index) const = 0;

protected:
    Vorn::DAW::Project::Item item_;
};
