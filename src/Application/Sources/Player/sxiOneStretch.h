#pragma once
// The song player's speed and pitch stage. The stretcher always runs in blocks of the same
// output length (resizing it would empty its queues and gap the sound), into a small FIFO
// that serves requests of any length. A jump in the requested position (a seek or a loop
// return) empties the FIFO and reading goes on from the new place; the stretcher keeps its
// own tail, so a loop wraps without a silent run. Source positions are kept in double
// precision, exact far past what a float holds.

#include "Application/Sources/Player/gpoAudioBuffer.h"
#include "Application/Sources/Player/gpoAudioSource.h"
#include "Dorvek/FX/CNMO/PSTS/CNMO_PSTS_Unit.h"

#include <atomic>
#include <memory>

namespace sxi {

class OneStretch : public gpoAudioSource {
public:
    static constexpr int kStretchBlock = 128; // output frames of every stretcher run
    static constexpr int kLargestRequest = 4096;
    // A requested start this close to where reading stands is taken as continuous.
    static constexpr int kContinuityFrames = 15;

    // Main thread, with audio stopped: builds the stretcher for the source's channels.
    void SetSource(gpoAudioSource* source);
    // Deletes the stretcher; the stage passes nothing until the next SetSource.
    void Detach();
    // Above 1 plays faster; values that are not positive numbers are ignored.
    void SetTimeRatio(float ratio);
    void SetPitchRatio(float ratio);
    float GetTimeRatio() const { return timeRatio_.load(std::memory_order_relaxed); }

    // The song's length on the stretched time line.
    int32_t GetFramesDuration() override;
    int CopyAudio(gpoAudioData& out) override;
    int GetChannels() override { return source_ ? source_->GetChannels() : 0; }
    // Positions on the stretched time line, handed down on the song's.
    void SetLoopPoint(uint64_t start, uint64_t end) override;
    void SetPosition(uint64_t frame) override;

private:
    void RunStretcher(double ratio);
    double ToSource(uint64_t frame) const { return static_cast<double>(frame) * GetTimeRatio(); }

    gpoAudioSource* source_ = nullptr;
    std::unique_ptr<Vorn::Dorvek::FX::CNMO::PSTS::Mono> mono_;
    std::unique_ptr<Vorn::Dorvek::FX::CNMO::PSTS::Stereo> stereo_;
    gpoAudioBuffer input_;
    gpoAudioBuffer fifo_;
    int fifoFrames_ = 0;
    std::atomic<float> pitchRatio_{1.0f};
    std::atomic<float> timeRatio_{1.0f};
    double sourceEnd_ = 0.0;   // song position where the next stretcher block starts reading
    double fillRatio_ = 1.0;   // time ratio the FIFO was filled at
    uint64_t expectedOut_ = 0; // the request that would continue the last one
    bool started_ = false;
};

} // namespace sxi
