/*
 * Fits card callbacks of any length to the stage's fixed rate and block shape. Input passes
 * through in_ when rates differ and gathers in stage1_ and stage2_; ProcessStaged runs whole
 * multiples of four through the stage into the ring, and Drain empties the ring to the card,
 * through out_ when converting. staged_ and ringLevel_ carry over between callbacks, while
 * written_ counts within one. Prepare resets all of this and must not run while Render does.
 */
#include "MTK/AudioIO/RenderPipeline.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
// Fixes the size of convIn_, so longer card blocks are converted in several passes.
constexpr int kPiece = 512;         // card frames interleaved for a converter at a time
constexpr int kConversionSlack = 8; // internal frames of output primed ahead of a converter
constexpr int kRingFrames = 4 * RenderPipeline::kMaxBlockFrames;

// A converter's history would keep a NaN or an infinity for its whole length: such a
// sample enters it as silence.
float FiniteOrSilence(float x) noexcept { return std::isfinite(x) ? x : 0.0f; }

// Frames at the card's rate become the same duration at the internal rate: 48 frames at 48,000 Hz
// are 44.1, rounded to 44. The rate must not be zero; the caller checks ready_ first.
int ToInternal(int deviceFrames, int deviceRate)
{
    return static_cast<int>(
        std::lround(static_cast<double>(deviceFrames) * RenderPipeline::kInternalRate / deviceRate));
}
} // namespace

// Every buffer gets its largest size here, so rendering never has to grow one. The factor of two
// is for interleaved stereo pairs.
RenderPipeline::RenderPipeline()
    : stage1_(kMaxBlockFrames), stage2_(kMaxBlockFrames), blockL_(kMaxBlockFrames), blockR_(kMaxBlockFrames),
      ring_(2 * kRingFrames), ringCapacity_(kRingFrames), convIn_(2 * kPiece), convOut_(2 * kMaxBlockFrames)
{
}

bool RenderPipeline::Prepare(int deviceRate, int deviceBlockFrames)
{
    deviceRate_ = deviceRate;
    converting_ = deviceRate != kInternalRate;
    ready_ = deviceRate > 0;
    if (converting_ && ready_)
        ready_ = in_.Setup(deviceRate, kInternalRate, 2) && out_.Setup(kInternalRate, deviceRate, 2);
    // Up to 3 input frames can stay staged after a callback, so 3 frames of silence in the ring
    // cover them. With blocks of 5 the first callback renders 4, raises the ring from 3 to 7 and
    // hands out 5, leaving 2 in the ring and 1 staged. Without conversion those two always add up
    // to 3 after such a callback.
    if (converting_)
        primeFrames_ = kConversionSlack;
    else
        primeFrames_ = (deviceBlockFrames > 0 && deviceBlockFrames % 4 == 0) ? 0 : 3;

    staged_ = 0;
    std::fill(ring_.begin(), ring_.end(), 0.0f);
    ringRead_ = 0;
    // The ring was just zeroed, so counting the priming frames as filled makes them silence.
    ringLevel_ = primeFrames_;
    shortfall_.store(0, std::memory_order_relaxed);
    return ready_;
}

int RenderPipeline::InputLatencyFrames() const noexcept
{
    // The input converter counts its delay in card frames, so it has to be rescaled. The output
    // converter's delay is already in internal frames and is added as it stands.
    return converting_ && ready_ ? ToInternal(in_.DelayFrames(), deviceRate_) : 0;
}

int RenderPipeline::OutputLatencyFrames() const noexcept
{
    return primeFrames_ + (converting_ && ready_ ? out_.DelayFrames() : 0);
}

// Runs one callback: pushes the input, renders what has gathered, drains, then fills whatever is
// missing. The push methods also receive the outputs because a full stage has to be rendered and
// drained in the middle of a long block.
void RenderPipeline::Render(const float* const* inputs, int numInputs, float* const* outputs, int numOutputs,
                            int frames, Stage& stage) noexcept
{
    if (frames <= 0)
        return;
    const float* hw1 = numInputs > 0 && inputs ? inputs[0] : nullptr;
    const float* hw2 = numInputs > 1 && inputs ? inputs[1] : nullptr;
    const int numOut = outputs ? numOutputs : 0;
    written_ = 0;
    if (!ready_) {
        for (int c = 0; c < numOut; ++c)
            if (outputs[c])
                std::memset(outputs[c], 0, sizeof(float) * static_cast<size_t>(frames));
        return;
    }
    if (CanRenderInPlace(hw1, hw2, outputs, numOut, frames)) {
        RenderInPlace(hw1, hw2, outputs, numOut, frames, stage);
        return;
    }
    if (converting_)
        PushConverted(hw1, hw2, frames, stage, outputs, numOut, frames);
    else
        PushInput(hw1, hw2, frames, stage, outputs, numOut, frames);
    ProcessStaged(stage);
    Drain(outputs, numOut, frames);

    // Happens, for example, when an unprimed pipeline gets a block of 5: 4 frames are rendered, 1
    // stays staged, and the last output frame is silence and adds 1 to the count.
    if (written_ < frames) {
        shortfall_.fetch_add(static_cast<uint64_t>(frames - written_), std::memory_order_relaxed);
        for (int c = 0; c < std::min(numOut, 2); ++c)
            if (outputs[c])
                std::memset(outputs[c] + written_, 0, sizeof(float) * static_cast<size_t>(frames - written_));
    }
    for (int c = 2; c < numOut; ++c)
        if (outputs[c])
            std::memset(outputs[c], 0, sizeof(float) * static_cast<size_t>(frames));
}

// Frames already staged or in the ring must go out first, so both have to be empty; a pipeline
// primed with 3 frames therefore takes the buffered path. The stage also needs two real output
// buffers.
bool RenderPipeline::CanRenderInPlace(const float* hw1, const float* hw2, float* const* out, int numOut,
                                      int frames) const noexcept
{
    if (converting_ || staged_ != 0 || ringLevel_ != 0 || frames % 4 != 0 || frames > kMaxBlockFrames || numOut < 2 ||
        !out[0] || !out[1])
        return false;
    // The stage reads its input while it writes its output: a card that hands the same
    // memory both ways goes through the stage's own buffers.
    for (const float* in : {hw1, hw2})
        if (in == out[0] || in == out[1])
            return false;
    return true;
}

void RenderPipeline::RenderInPlace(const float* hw1, const float* hw2, float* const* out, int numOut, int frames,
                                   Stage& stage) noexcept
{
    // Nothing is waiting on either side: the card's block is the stage's block.
    if (!hw1 || !hw2)
        std::memset(stage1_.data(), 0, sizeof(float) * static_cast<size_t>(frames));
    // One silent buffer can stand in for both missing inputs, and stage1_ is free for it because
    // staged_ is 0 here.
    stage.ProcessBlock(hw1 ? hw1 : stage1_.data(), hw2 ? hw2 : stage1_.data(), out[0], out[1], frames);
    for (int c = 2; c < numOut; ++c)
        if (out[c])
            std::memset(out[c], 0, sizeof(float) * static_cast<size_t>(frames));
}

// A block longer than the stage is split: from an empty stage, 10,000 frames are rendered as 4,096
// and 4,096, and the last 1,808 are left for Render's own ProcessStaged call. As 4,096 is a
// multiple of four, a full stage empties completely, so n is at least 1 on each pass.
void RenderPipeline::PushInput(const float* hw1, const float* hw2, int frames, Stage& stage, float* const* out,
                               int numOut, int total) noexcept
{
    int pos = 0;
    while (pos < frames) {
        const int n = std::min(frames - pos, kMaxBlockFrames - staged_);
        if (hw1)
            std::memcpy(stage1_.data() + staged_, hw1 + pos, sizeof(float) * static_cast<size_t>(n));
        else
            std::memset(stage1_.data() + staged_, 0, sizeof(float) * static_cast<size_t>(n));
        if (hw2)
            std::memcpy(stage2_.data() + staged_, hw2 + pos, sizeof(float) * static_cast<size_t>(n));
        else
            std::memset(stage2_.data() + staged_, 0, sizeof(float) * static_cast<size_t>(n));
        staged_ += n;
        pos += n;
        if (staged_ == kMaxBlockFrames) {
            ProcessStaged(stage);
            Drain(out, numOut, total);
        }
    }
}

void RenderPipeline::PushConverted(const float* hw1, const float* hw2, int frames, Stage& stage, float* const* out,
                                   int numOut, int total) noexcept
{
    int pos = 0;
    while (pos < frames) {
        const int n = std::min(frames - pos, kPiece);
        for (int i = 0; i < n; ++i) {
            const auto at = static_cast<size_t>(2 * i);
            convIn_[at] = hw1 ? FiniteOrSilence(hw1[pos + i]) : 0.0f;
            convIn_[at + 1] = hw2 ? FiniteOrSilence(hw2[pos + i]) : 0.0f;
        }
        int offset = 0;
        // The converter stops when its input runs out or the stage is full, so one piece may need
        // several calls, each resuming at offset.
        while (offset < n) {
            int consumed = 0, produced = 0;
            in_.Process(convIn_.data() + 2 * offset, n - offset, convOut_.data(), kMaxBlockFrames - staged_, consumed,
                        produced);
            // The samples have to leave convOut_ before Drain runs, since Drain uses it as its own
            // scratch when converting.
            for (int i = 0; i < produced; ++i) {
                const auto from = static_cast<size_t>(2 * i);
                stage1_[static_cast<size_t>(staged_ + i)] = convOut_[from];
                stage2_[static_cast<size_t>(staged_ + i)] = convOut_[from + 1];
            }
            staged_ += produced;
            offset += consumed;
            if (staged_ == kMaxBlockFrames) {
                ProcessStaged(stage);
                Drain(out, numOut, total);
            } else if (consumed == 0) {
                break; // cannot happen with room left in the stage; never spin
            }
        }
        pos += n;
    }
}

void RenderPipeline::ProcessStaged(Stage& stage) noexcept
{
    // Rounds down to a multiple of four: 1,027 staged frames give a block of 1,024 and leave 3.
    const int frames = staged_ & ~3;
    if (frames == 0)
        return;
    stage.ProcessBlock(stage1_.data(), stage2_.data(), blockL_.data(), blockR_.data(), frames);
    RingWrite(blockL_.data(), blockR_.data(), frames);
    const int rest = staged_ - frames;
    // The rest is at most 3 frames and the block at least 4, so source and destination never
    // overlap.
    for (int i = 0; i < rest; ++i) {
        stage1_[static_cast<size_t>(i)] = stage1_[static_cast<size_t>(frames + i)];
        stage2_[static_cast<size_t>(i)] = stage2_[static_cast<size_t>(frames + i)];
    }
    staged_ = rest;
}

void RenderPipeline::RingWrite(const float* left, const float* right, int frames) noexcept
{
    // The card drains after every block, so the ring never holds more than a block and
    // the slack; a block that would not fit is dropped rather than overwrite the unread.
    if (frames > ringCapacity_ - ringLevel_)
        return;
    // The write position follows the unread frames and wraps: reading at 16,380 with 10 waiting
    // gives 16,390, which is slot 6 of 16,384.
    int write = (ringRead_ + ringLevel_) % ringCapacity_;
    for (int i = 0; i < frames; ++i) {
        ring_[static_cast<size_t>(2 * write)] = left[i];
        ring_[static_cast<size_t>(2 * write + 1)] = right[i];
        write = write + 1 == ringCapacity_ ? 0 : write + 1;
    }
    ringLevel_ += frames;
}

// Frames leave the ring even when an output channel is missing or null, so its level does not
// depend on the card's channels.
void RenderPipeline::Drain(float* const* out, int numOut, int total) noexcept
{
    float* left = numOut > 0 ? out[0] : nullptr;
    float* right = numOut > 1 ? out[1] : nullptr;
    while (written_ < total && ringLevel_ > 0) {
        // A pass stops at the end of the ring: with 1,000 frames waiting at 16,000, it offers 384
        // and the next one 616.
        const int contiguous = std::min(ringLevel_, ringCapacity_ - ringRead_);
        const float* src = ring_.data() + 2 * ringRead_;
        int consumed = 0, produced = 0;
        if (converting_) {
            // Limited to what convOut_ holds. Input the converter did not take stays in the ring
            // for the next pass or callback.
            const int want = std::min(total - written_, kMaxBlockFrames);
            out_.Process(src, contiguous, convOut_.data(), want, consumed, produced);
            src = convOut_.data();
        } else {
            consumed = produced = std::min(contiguous, total - written_);
        }
        for (int i = 0; i < produced; ++i) {
            if (left)
                left[written_ + i] = src[2 * i];
            if (right)
                right[written_ + i] = src[2 * i + 1];
        }
        written_ += produced;
        ringRead_ = (ringRead_ + consumed) % ringCapacity_;
        ringLevel_ -= consumed;
        // Taking input without giving output is still progress for a converter; only a pass that
        // does neither ends the loop early.
        if (consumed == 0 && produced == 0)
            break;
    }
}
