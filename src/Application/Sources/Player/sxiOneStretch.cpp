/*
 * Plays a source with its speed and pitch changed. CopyAudio decides whether a request continues
 * the last one, calls RunStretcher until the FIFO holds enough frames, copies them out and moves
 * the rest to the front. Speed comes from how much of the song each run reads for its fixed
 * output, while pitch is handed to the stretcher itself. The two ratios are atomics and may change
 * between calls; the FIFO and position fields are plain, so SetSource must not overlap CopyAudio.
 */
#include "Application/Sources/Player/sxiOneStretch.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace sxi {

namespace {
constexpr float kSampleRate = 44100.0f;
constexpr float kGrainFrequency = 15.0f;
constexpr unsigned kQualityReduction = 3;

template <class Stretcher>
std::unique_ptr<Stretcher> MakeStretcher()
{
    auto s = std::make_unique<Stretcher>();
    s->SampleRate(kSampleRate);
    s->GrainFrequency(kGrainFrequency);
    s->QualityReduction(kQualityReduction);
    s->OutputBufferSize(OneStretch::kStretchBlock);
    return s;
}

// NaN fails the comparison and infinity fails isfinite; std::clamp alone would let NaN through to
// the position arithmetic.
bool Usable(float ratio) { return ratio > 0.0f && std::isfinite(ratio); }
} // namespace

void OneStretch::Detach()
{
    mono_.reset();
    stereo_.reset();
    source_ = nullptr;
}

void OneStretch::SetSource(gpoAudioSource* source)
{
    Detach();
    source_ = source;
    if (!source)
        return;
    const int channels = std::clamp(source->GetChannels(), 1, 2);
    if (channels == 2)
        stereo_ = MakeStretcher<Vorn::Dorvek::FX::CNMO::PSTS::Stereo>();
    else
        mono_ = MakeStretcher<Vorn::Dorvek::FX::CNMO::PSTS::Mono>();
    // At time ratio 2 a block takes twice its output from the source, plus the rounding.
    input_.AllocateAndUse(2 * kStretchBlock + 2, channels);
    // A run starts only while fewer frames are held than requested, at most 4095, and adds 128, so
    // the FIFO holds 4223 at the most.
    fifo_.AllocateAndUse(kLargestRequest + kStretchBlock, channels);
    fifoFrames_ = 0;
    started_ = false;
}

void OneStretch::SetTimeRatio(float ratio)
{
    // The limit of 2 is what input_ is sized for: a block then reads 256 frames, and 258 fit.
    if (Usable(ratio))
        timeRatio_.store(std::clamp(ratio, 0.5f, 2.0f), std::memory_order_relaxed);
}

void OneStretch::SetPitchRatio(float ratio)
{
    if (Usable(ratio))
        pitchRatio_.store(ratio, std::memory_order_relaxed);
}

int32_t OneStretch::GetFramesDuration()
{
    if (!source_)
        return 0;
    return static_cast<int32_t>(static_cast<double>(source_->GetFramesDuration()) * (1.0 / GetTimeRatio()));
}

void OneStretch::SetLoopPoint(uint64_t start, uint64_t end)
{
    if (source_)
        source_->SetLoopPoint(static_cast<uint64_t>(ToSource(start)), static_cast<uint64_t>(ToSource(end)));
}

void OneStretch::SetPosition(uint64_t frame)
{
    if (source_)
        source_->SetPosition(static_cast<uint64_t>(ToSource(frame)));
}

void OneStretch::RunStretcher(double ratio)
{
    // Both ends are rounded down from the same running sum, so in continuous play each block
    // starts where the last one ended and no song frame is skipped or read twice. At ratio 0.7 the
    // sum goes 0, 89.6, 179.2: the blocks read 89 and then 90 frames.
    const double start = std::floor(sourceEnd_);
    const double end = std::floor(sourceEnd_ + ratio * kStretchBlock);
    input_.position = static_cast<uint64_t>(start);
    input_.frames = static_cast<int32_t>(end - start);
    // A block not streamed yet, or past the song's end, goes through as silence: the
    // stretcher keeps its timing and plays out what it holds.
    if (source_->CopyAudio(input_) != 1)
        input_.Silence();
    const float pitch = pitchRatio_.load(std::memory_order_relaxed);
    if (stereo_) {
        stereo_->InputBufferSize(static_cast<unsigned>(input_.frames));
        stereo_->PitchRatio(pitch);
        const float* in[2] = {input_.data[0], input_.data[1]};
        float* out[2] = {fifo_.data[0] + fifoFrames_, fifo_.data[1] + fifoFrames_};
        stereo_->Process(in, out);
    } else {
        mono_->InputBufferSize(static_cast<unsigned>(input_.frames));
        mono_->PitchRatio(pitch);
        mono_->Process(input_.data[0], fifo_.data[0] + fifoFrames_);
    }
    fifoFrames_ += kStretchBlock;
    sourceEnd_ += ratio * kStretchBlock;
}

int OneStretch::CopyAudio(gpoAudioData& out)
{
    if (!source_ || (!mono_ && !stereo_) || out.frames <= 0 || out.frames > kLargestRequest)
        return 0;
    const double ratio = GetTimeRatio();
    if (!started_ || out.position != expectedOut_) {
        const double wanted = static_cast<double>(out.position) * ratio;
        // The song position of the oldest frame still in the FIFO. At ratio 1, after a first
        // request of 100 frames from 0, one run has read up to 128 and 28 frames are left, so the
        // head is 100.
        const double head = sourceEnd_ - fillRatio_ * fifoFrames_;
        if (!started_ || std::abs(wanted - head) > kContinuityFrames) {
            fifoFrames_ = 0;
            sourceEnd_ = wanted;
        }
        started_ = true;
    }
    expectedOut_ = out.position + static_cast<uint64_t>(out.frames);
    fillRatio_ = ratio;
    while (fifoFrames_ < out.frames)
        RunStretcher(ratio);

    const int channels = fifo_.channels;
    // A mono song fills both output channels; channels past the second are not written.
    for (int c = 0; c < out.channels && c < 2; ++c)
        std::memcpy(out.data[c], fifo_.data[std::min(c, channels - 1)],
                    sizeof(float) * static_cast<std::size_t>(out.frames));
    fifoFrames_ -= out.frames;
    // memmove, because the kept frames can overlap their new place, as with 127 left after a
    // request of 64.
    for (int c = 0; c < channels; ++c)
        std::memmove(fifo_.data[c], fifo_.data[c] + out.frames, sizeof(float) * static_cast<std::size_t>(fifoFrames_));
    return 1;
}

} // namespace sxi
