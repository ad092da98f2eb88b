/*
 * FeedBuffer writes a block into a ring, then moves a fractional read head through it and shares
 * each sample between a closing grain and an opening one. Positions are counted from the write
 * index, so they are negative and drop by n with each block. Each boundary completes one grain and
 * starts another in the next of the 32 slots. Readers take a slot from GetGrain and add it
 * piecewise with MixGrain2Buffer, before counter_ comes round to that slot again.
 */
#include "Dorvek/FX/CNMO/PitchShifterSync/CNMO_PitchShifterSync_Grainer.h"

#include "Dorvek/FX/CNMO/PitchShifterSync/CNMO_PitchShifterSync_Hermite.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Vorn::Dorvek::FX::CNMO::PitchShifterSync::Impl {

namespace {
constexpr int kHannSize = 32768;
}

Grainer::Grainer(const GrainerSetup& setup) : hann_(kHannSize)
{
    for (int i = 0; i < kHannSize; ++i)
        hann_[static_cast<std::size_t>(i)] =
            static_cast<float>(0.5 + 0.5 * std::cos((double(i) / kHannSize - 0.5) * 2.0 * std::numbers::pi));
    Reallocate(setup);
}

void Grainer::Reallocate(const GrainerSetup& setup)
{
    // Two periods of the lowest frequency, times the highest ratio because that ratio reads in
    // smaller steps and makes more samples: 44100 * 2 * 2 / 80 = 2205.
    maxGrainLength_ =
        std::max(2, static_cast<int>(setup.sampleRate * 2.0f * setup.highestFormantRatio / setup.lowestHz));
    for (Grain& g : grains_)
        g.samples.assign(static_cast<std::size_t>(maxGrainLength_), 0.0f);
    // The read head runs up to two samples behind the newest input plus one block, and
    // its interpolator reaches one sample further back.
    ring_.assign(static_cast<std::size_t>(setup.maxBlock) +
                     static_cast<std::size_t>(std::ceil(setup.highestFormantRatio)) + 6u,
                 0.0f);
    slicing_ = std::min(static_cast<float>(maxGrainLength_ / 2), slicing_);
    Reset();
}

void Grainer::Reset() noexcept
{
    for (Grain& g : grains_) {
        std::fill(g.samples.begin(), g.samples.end(), 0.0f);
        g.length = 0;
        g.complete = false;
    }
    // With counter_ at 1, slot 0 is closing and slot 1 opening. Slot 1 begins with up to 100 zeros
    // in place of a rising half that was never read.
    grains_[1].length = std::min(100, maxGrainLength_);
    readPosition_ = 0.0f;
    nextBoundary_ = 0.0f;
    counter_ = 1;
    readStep_ = 1.0f / formantRatio_;
    std::fill(ring_.begin(), ring_.end(), 0.0f);
    write_ = 0;
}

void Grainer::SetSlicingLen(float length) noexcept
{
    slicing_ = std::clamp(length, 1.0f, static_cast<float>(maxGrainLength_ / 2));
}

// Hann window over d from 0 to 1, peaking at 0.5. The clamp maps d = 1 to the last table entry.
float Grainer::Window(float d) const noexcept
{
    const int i = std::clamp(static_cast<int>(d * kHannSize), 0, kHannSize - 1);
    return hann_[static_cast<std::size_t>(i)];
}

float Grainer::GetResample(float position) const noexcept
{
    const int size = static_cast<int>(ring_.size());
    const float fl = std::floor(position);
    const float t = position - fl;
    const int base = write_ + static_cast<int>(fl);
    // The double modulo also wraps negative indices. At position -2 exactly, at(2) is a slot the
    // newest input has not reached, but t is 0 and it has no weight.
    auto at = [&](int k) { return ring_[static_cast<std::size_t>(((base + k) % size + size) % size)]; };
    return Hermite4(at(-1), at(0), at(1), at(2), t);
}

void Grainer::Append(Grain& g, float s) noexcept
{
    // A full grain drops further samples rather than growing, so nothing is allocated here.
    if (g.length < maxGrainLength_)
        g.samples[static_cast<std::size_t>(g.length++)] = s;
}

void Grainer::FeedBuffer(const float* in, int n) noexcept
{
    const int size = static_cast<int>(ring_.size());
    for (int k = 0; k < n; ++k) {
        ring_[static_cast<std::size_t>(write_)] = in[k];
        write_ = write_ + 1 == size ? 0 : write_ + 1;
    }
    readPosition_ -= static_cast<float>(n);
    nextBoundary_ -= static_cast<float>(n);
    const float twoL = 2.0f * slicing_;
    while (readPosition_ <= -2.0f) {
        const float s = GetResample(readPosition_);
        Grain& closing = grains_[(counter_ + kGrainSlots - 1) % kGrainSlots];
        Grain& opening = grains_[counter_ % kGrainSlots];
        // At the boundary the opening grain is at its peak and takes the sample whole, while the
        // closing one has faded out.
        if (readPosition_ >= nextBoundary_) {
            closing.complete = true;
            Append(opening, s);
            // Counting on from the old boundary rather than from the read head keeps the average
            // spacing right for fractional slicing lengths.
            nextBoundary_ += slicing_;
            ++counter_;
            Grain& fresh = grains_[counter_ % kGrainSlots];
            fresh.samples[0] = s * Window(1.0f / twoL);
            fresh.length = 1;
            fresh.complete = false;
            // A new formant ratio takes effect only here, so the read speed does not change in the
            // middle of a fade.
            readStep_ = 1.0f / formantRatio_;
        } else {
            // At slicing length 100 and 25 samples before the boundary, the argument is 0.125: the
            // closing grain gets a weight of 0.146 and the opening one 0.854.
            const float w = Window(std::min((nextBoundary_ - readPosition_) / twoL, 1.0f));
            Append(closing, s * w);
            Append(opening, s * (1.0f - w));
        }
        readPosition_ += readStep_;
    }
}

int Grainer::GetGrain() noexcept
{
    // Walks back from the newest slot, past the grains still being written. c can go below zero,
    // hence the second modulo: -1 becomes slot 31.
    for (int c = counter_; c > counter_ - kGrainSlots; --c) {
        const int slot = ((c % kGrainSlots) + kGrainSlots) % kGrainSlots;
        if (!grains_[slot].complete)
            continue;
        if (c == 1) // the start-up grain holds no input
            std::fill(grains_[slot].samples.begin(), grains_[slot].samples.end(), 0.0f);
        return slot;
    }
    return 0; // only before the first grain completes; slot 0 is then empty
}

// A grain can span several blocks: with n = 128, offset 100 and 200 samples, the first call adds
// 28 and returns 28 for the next. An offset at or beyond n adds nothing and keeps the read offset.
int Grainer::MixGrain2Buffer(float* buffer, int n, int offset, int grain, int readOffset) const noexcept
{
    const Grain& g = grains_[grain];
    if (!g.complete || offset >= n)
        return g.complete && g.length - readOffset > 1 ? readOffset : -1;
    const int count = std::min(n - offset, g.length - readOffset);
    const float* src = g.samples.data() + readOffset;
    for (int k = 0; k < count; ++k)
        buffer[offset + k] += src[k];
    const int next = readOffset + std::max(count, 0);
    return g.length - next <= 1 ? -1 : next;
}

} // namespace Vorn::Dorvek::FX::CNMO::PitchShifterSync::Impl
