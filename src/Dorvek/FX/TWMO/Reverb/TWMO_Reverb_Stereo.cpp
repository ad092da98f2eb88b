/*
 * Gives each of two channels its own high-pass, four all-pass lines in series and low-pass, then
 * adds the result to the scaled dry input. The channels share gains, colour and feedback but not
 * delay lengths, so their echoes fall at different times. SetSampleRate sizes the lines and
 * designs the filters, and SetMaxBufferSize allocates the scratch blocks; Process needs both.
 * Changing the rate empties the lines.
 */
#include "Dorvek/FX/TWMO/Reverb/TWMO_Reverb_Stereo.h"

#include "Dorvek/FX/TWMO/AmpCommon/BlockOps.h"
#include "Dorvek/TK/TK_Utils.h"

#include <algorithm>
#include <cmath>

namespace Vorn::Dorvek::FX::TWMO::Reverb {

namespace {

// Line delays in seconds: left 0 … 3, right 4 … 7.
constexpr double gcDelays[2 * Stereo::kLinesPerChannel] = {
    0.1006349, 0.0693197, 0.0482312, 0.0375737, 0.0906349, 0.0593197, 0.0382312, 0.0475737,
};
const float gcReverbFloor = TK::Utils::dB2Linear(-60.0f);

} // namespace

Stereo::~Stereo()
{
    if (life_.IsInitialised())
        Deinitialize();
}

void Stereo::Initialize()
{
    UpdateDelayLines();
    for (int ch = 0; ch < 2; ++ch) {
        highPass_[ch].Initialize();
        lowPass_[ch].Initialize();
    }
    life_.Initialized();
}

void Stereo::Deinitialize() noexcept
{
    for (AllPassLine& line : lines_)
        line.pairs = {};
    for (int ch = 0; ch < 2; ++ch) {
        highPass_[ch].Deinitialize();
        lowPass_[ch].Deinitialize();
        scratch_[ch] = {};
    }
    life_.Deinitialized();
}

void Stereo::SetSampleRate(float fs)
{
    life_.SetSampleRate(fs);
    UpdateDelayLines();
    float b[3], a[2];
    TK::Filter::MakeRBJHighPass(b, a, 1.0f, 150.0f, 0.7f, fs);
    for (auto& filter : highPass_)
        filter.SetCoeffsZ(b[0], b[1], b[2], a[0], a[1]);
    DesignOutputLowPass();
}

void Stereo::UpdateDelayLines()
{
    for (int i = 0; i < 2 * kLinesPerChannel; ++i) {
        const int length = static_cast<int>(gcDelays[i] * life_.SampleRate() + 0.5) + 1;
        // Input and output lie interleaved in one flat array, hence twice the length: pair i sits
        // at 2i and 2i + 1.
        lines_[i].pairs.assign(2 * static_cast<size_t>(std::max(length, 2)), 0.0f);
        lines_[i].read = 1;
        lines_[i].write = 0;
    }
}

void Stereo::DesignOutputLowPass() noexcept
{
    float b[3], a[2];
    // color_ is already cubed, so it moves the corner linearly from 2 to 20 kHz.
    TK::Filter::MakeRBJLowPass(b, a, 1.0f, color_ * 18000.0f + 2000.0f, 0.7f, life_.SampleRate());
    for (auto& filter : lowPass_)
        filter.SetCoeffsZ(b[0], b[1], b[2], a[0], a[1]);
}

void Stereo::SetMaxBufferSize(int n)
{
    life_.SetBlockLimit(n);
    for (auto& block : scratch_)
        block.assign(static_cast<size_t>(std::max(n, 0)), 0.0f);
}

void Stereo::Reset() noexcept
{
    for (AllPassLine& line : lines_) {
        std::fill(line.pairs.begin(), line.pairs.end(), 0.0f);
        line.read = 1;
        line.write = 0;
    }
    for (int ch = 0; ch < 2; ++ch) {
        highPass_[ch].Reset();
        lowPass_[ch].Reset();
    }
}

void Stereo::Mix(float x) noexcept
{
    // Expects x within 0..1, where both roots are real and their squares add up to 1.
    wet_ = std::sqrt(x);
    dry_ = std::sqrt(1.0f - x);
}

void Stereo::Color(float x) noexcept
{
    const float c = x * x * x;
    if (c == color_)
        return;
    color_ = c;
    DesignOutputLowPass();
}

void Stereo::DecayTime(float seconds) noexcept
{
    g_ = std::pow(gcReverbFloor, static_cast<float>(gcDelays[0]) / seconds);
}

void Stereo::RunLines(AllPassLine* lines, float* io, int n) noexcept
{
    const float g = g_;
    // Each line handles the whole block before the next one starts. That equals going sample by
    // sample, because the lines feed forward only, and it lets the indices live in locals until
    // they are stored back for the next block.
    for (int k = 0; k < kLinesPerChannel; ++k) {
        AllPassLine& line = lines[k];
        float* pairs = line.pairs.data();
        const int length = static_cast<int>(line.pairs.size() / 2);
        int read = line.read, write = line.write;
        for (int i = 0; i < n; ++i) {
            const float x = io[i];
            // The oldest pair is read before the new one is written. `read` stays one slot ahead
            // of `write`, so it reaches each pair length - 1 samples after it was stored.
            const float y = pairs[2 * read] + g * pairs[2 * read + 1] - g * x;
            pairs[2 * write] = x;
            pairs[2 * write + 1] = y;
            io[i] = y;
            if (++read == length)
                read = 0;
            if (++write == length)
                write = 0;
        }
        line.read = read;
        line.write = write;
    }
}

void Stereo::Process(const float** in, float** out, int n) noexcept
{
    for (int ch = 0; ch < 2; ++ch) {
        float* wet = scratch_[ch].data();
        highPass_[ch].Process(in[ch], wet, n);
        RunLines(lines_ + ch * kLinesPerChannel, wet, n);
        AmpCommon::ScaleBlock(wet, n, wet_);
        lowPass_[ch].Process(wet, wet, n);
    }
    // Starts once both wet blocks are complete in scratch, so a channel may write over its own
    // input. The dry scaling has to come before the add, because it overwrites `out`.
    for (int ch = 0; ch < 2; ++ch) {
        AmpCommon::ScaleBlock(in[ch], out[ch], n, dry_);
        AmpCommon::AddBlock(out[ch], scratch_[ch].data(), n);
    }
}

} // namespace Vorn::Dorvek::FX::TWMO::Reverb
