/*
 * Passes the sample rate and block limit on to the reverb and tremolo; neither setter records them
 * in life_, so the deriving model has to do that itself.
 */
#include "Dorvek/FX/TWMO/AmpCommon/CleanComboCore.h"

#include "Dorvek/FX/TWMO/AmpCommon/CleanComboClipper.h"

namespace Vorn::Dorvek::FX::TWMO::AmpCommon {

CleanComboCore::CleanComboCore(TK::OversampledShaper::Setting shaper)
    : clipper_(TableCurve::Flat(CleanComboClipperTable(), -1.0f, 1.0f)), shapers_(shaper)
{
}

void CleanComboCore::SetComboSampleRate(float fs)
{
    reverb_.SetSampleRate(fs);
    tremolo_.SetSampleRate(fs);
}

void CleanComboCore::SetComboBlockLimit(int n)
{
    // A negative n would wrap to a huge unsigned limit.
    reverb_.SetMaxBufferSize(static_cast<unsigned>(n));
    tremolo_.SetMaxBufferSize(static_cast<unsigned>(n));
}

} // namespace Vorn::Dorvek::FX::TWMO::AmpCommon
