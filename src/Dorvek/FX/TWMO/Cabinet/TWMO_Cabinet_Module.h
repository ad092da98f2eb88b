#pragma once
// A speaker cabinet recorded through one of two microphones. High quality convolves with
// the (model, microphone) impulse response of 128 or 512 taps; low quality, for devices too
// slow for that, runs up to four second-order sections and a gain instead.
//
// Model, Mic and Quality come from the main thread while Process runs: the choice is
// published as one pointer to an immutable record (table and length together), read once
// per block; the render thread designs the low-quality sections for the record it reads,
// and clears each rendition's state when it is entered.

#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/FX/TWMO/Cabinet/TWMO_Cabinet_Tables.h"
#include "Dorvek/TK/Filter/TK_Filter.h"

#include <atomic>

namespace Vorn::Dorvek::FX::TWMO::Cabinet {

enum Models : int { kModelBypass = 0, kModelCount = 23 }; // 1 to 22: the cabinets
enum Mics : int { kMicSM57 = 0, kMicU87 = 1, kMicCount = 2 };

// One (model, microphone) choice.
struct ImpulseResponse {
    const float* taps;
    int length; // 128 or 512, a power of two
    int model;
    int mic;
};
extern const ImpulseResponse gcIRMatrix[kModelCount][kMicCount];

class Module {
public:
    static constexpr int kMaxTaps = 512;
    // The input in time order: the kMaxTaps − 1 samples every output needs, then room for
    // new ones; when the room is used up the last kMaxTaps − 1 move back to the start.
    static constexpr int kHistoryLength = kMaxTaps - 1 + 1024;
    static constexpr int kSectionCount = 4;

    Module() = default;
    ~Module();
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    void Initialize();
    void Deinitialize();
    void SetSampleRate(float fs) noexcept;
    void SetMaxBufferSize(int n) noexcept { blockLimit_ = n; }
    void Reset() noexcept;
    // The chain passes in == out; other callers may pass two buffers.
    void Process(const float* in, float* out, int n) noexcept;

    // Out-of-range choices are ignored.
    void Model(Models m) noexcept;
    void Mic(Mics c) noexcept;
    void Quality(bool high) noexcept { quality_.store(high, std::memory_order_relaxed); }

    Models CurrentModel() const noexcept { return static_cast<Models>(model_); }
    Mics CurrentMic() const noexcept { return static_cast<Mics>(mic_); }

private:
    void Choose(int model, int mic) noexcept;
    void DesignSections(const ImpulseResponse& ir) noexcept;
    void ClearHistory() noexcept;
    void EnterRendition(bool high) noexcept;
    void Convolve(const ImpulseResponse& ir, const float* in, float* out, int n) noexcept;
    void RunSections(const ImpulseResponse& ir, const float* in, float* out, int n) noexcept;

    AmpCommon::ModelLifecycle life_;
    int blockLimit_ = 0;
    int model_ = 1;
    int mic_ = kMicSM57;
    std::atomic<const ImpulseResponse*> current_{&gcIRMatrix[1][kMicSM57]};
    std::atomic<bool> quality_{true};
    bool renderedQuality_ = true; // render thread: the rendition of the last block
    TK::Filter::FilterOrder2 sections_[kSectionCount];
    const ImpulseResponse* designedFor_ = nullptr; // render thread: the sections' choice
    int historyEnd_ = kMaxTaps - 1;                // render thread: one past the newest sample
    float* history_ = nullptr;
};

} // namespace Vorn::Dorvek::FX::TWMO::Cabinet
