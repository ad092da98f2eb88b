/*
 * Process filters the input into the output buffer and runs the later stages in place there, while
 * the setters store gains or load coefficients for blocks to come.
 */
#include "Dorvek/FX/TWMO/StompKit/HardClipDrive.h"

#include "Dorvek/TK/TK_Utils.h"
#include "Platform/VectorMath/BlockOps.h"

#include <algorithm>

namespace Vorn::Dorvek::FX::TWMO::StompKit {

void HardClipDrive::DriveDb(float dB) noexcept { drive_ = TK::Utils::dB2Linear(dB); }

void HardClipDrive::DesignHighPass(float hz, float fs) noexcept
{
    // The negated comparison refuses a NaN rate as well as zero, leaving the earlier coefficients
    // in force.
    if (!(fs > 0.0f))
        return;
    float b[2], a[1];
    TK::Filter::MakeAnalogHighPass(b, a, 1.0f, hz, fs);
    highPass_.SetCoeffsZ(b[0], b[1], a[0]);
}

void HardClipDrive::DesignToneLowPass(float hz, float fs) noexcept
{
    if (!(fs > 0.0f))
        return;
    float b[2], a[1];
    TK::Filter::MakeAnalogLowPass(b, a, 1.0f, hz, fs);
    toneLowPass_.SetCoeffsZ(b[0], b[1], a[0]);
}

void HardClipDrive::Reset() noexcept
{
    highPass_.Reset();
    toneLowPass_.Reset();
    clip_.Reset();
}

void HardClipDrive::Process(const float* in, float* out, int n) noexcept
{
    highPass_.Process(in, out, n);
    if (clip_.Enabled()) {
        clip_.Process(out, n, TK::Driven<TK::HardClip>{{-1.0f, 1.0f}, drive_});
    } else {
        // With drive_ at 4, a sample of 0.5 becomes 2 and is held at 1.
        Platform::ScaleClampBlock(out, out, n, drive_, -1.0f, 1.0f);
    }
    toneLowPass_.Process(out, out, n);
    Platform::ScaleBlock(out, out, n, level_);
}

} // namespace Vorn::Dorvek::FX::TWMO::StompKit
