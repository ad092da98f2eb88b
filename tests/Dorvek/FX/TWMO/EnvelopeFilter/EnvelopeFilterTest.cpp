#include "Dorvek/FX/TWMO/EnvelopeFilter/EnvelopeFilter.h"
#include "Support/RunningModel.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Vorn::Dorvek::FX::TWMO;
using TestSupport::RunningModel;

TEST(EnvelopeFilter, ResonanceKnobSetsTheQOfTheLowPass)
{
    // Depth 0: the frequency knob alone picks the cut-off, set int(0.6938776·0.5·63) = 21.
    const double cutoff = 100.0 + 4900.0 * 21.0 / 63.0;
    struct Case {
        float knob;
        double q;
    };
    for (const Case& c : {Case{0.0f, 2.0}, Case{0.4f, 6.0}, Case{1.0f, 12.0}, Case{3.0f, 12.0}}) {
        SCOPED_TRACE(c.knob);
        RunningModel<EnvelopeFilter::Module> rig;
        rig->Depth(0.0f);
        rig->Freq(0.5f);
        rig->Resonance(c.knob);
        // A cookbook low-pass gains Q at its cut-off; the filter adds 2 dB.
        EXPECT_NEAR(rig.GainDbAt(cutoff, 0.001), 20.0 * std::log10(c.q) + 2.0, 0.1);
    }
}

TEST(EnvelopeFilter, LoudPlayingOpensTheFilter)
{
    auto trebleGainDb = [](double amplitude) {
        RunningModel<EnvelopeFilter::Module> rig;
        rig->Depth(1.0f);
        rig->Freq(0.0f);
        return rig.GainDbAt(1500.0, amplitude);
    };
    EXPECT_GT(trebleGainDb(0.5) - trebleGainDb(0.01), 20.0);
}
