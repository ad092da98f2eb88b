#include "Dorvek/FX/CNMO/VoiceCanceler/CNMO_VoiceCanceler_Module.h"

#include "Support/AllocationCounter.h"
#include "Support/Measure.h"
#include "Support/Signals.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Vorn::Dorvek::FX::CNMO::VoiceCanceler {
// The amounts have no setters; this test writes the centre amount directly.
struct VoiceCancelerAmounts {
    static void Centre(Module& m, float amount) { m.centreAmount_ = amount; }
};
} // namespace Vorn::Dorvek::FX::CNMO::VoiceCanceler

using namespace Vorn::Dorvek::FX::CNMO;
using namespace TestSupport;

namespace {
struct Canceller {
    VoiceCanceler::Module model;
    Canceller()
    {
        model.Initialize();
        model.SetMaxBufferSize(1024);
        model.SetSampleRate(44100.0f);
    }
    void Run(std::vector<float>& left, std::vector<float>& right, int block = 1024)
    {
        for (std::size_t start = 0; start < left.size(); start += static_cast<std::size_t>(block)) {
            const int n = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(block), left.size() - start));
            const float* in[2] = {left.data() + start, right.data() + start};
            float* out[2] = {left.data() + start, right.data() + start};
            model.Process(in, out, n);
        }
    }
};

// Gain of the left output for a tone that sits identically in both channels.
double CentredToneGainDb(double hz)
{
    Canceller c;
    return GainDbAt(
        [&c](float* io, int n) {
            std::vector<float> right(io, io + n);
            const float* in[2] = {io, right.data()};
            float* out[2] = {io, right.data()};
            c.model.Process(in, out, n);
        },
        hz, 0.1);
}
} // namespace

TEST(VoiceCanceler, ACentredToneAboveTheSplitCancelsWhileTheBassStays)
{
    const double at1k = CentredToneGainDb(1000.0), at100 = CentredToneGainDb(100.0);
    EXPECT_NEAR(at1k, -47.0, 1.0);
    EXPECT_NEAR(at100, -0.2, 0.1);
    RecordProperty("gain_1kHz_dB", std::to_string(at1k));
    RecordProperty("gain_100Hz_dB", std::to_string(at100));
}

TEST(VoiceCanceler, BothOutputsCarryTheSameHighsAndWhatIsOnOneSideStays)
{
    // A 1 kHz tone in the left only: the left keeps it at unity and the right gets the same
    // highs, so a voice panned to one side is not removed.
    Canceller c;
    auto left = Sine(1000.0, 0.3, 44100);
    std::vector<float> right(left.size(), 0.0f);
    const auto original = left;
    c.Run(left, right);
    const std::span<const float> tailL(left.data() + 22050, 22050), tailR(right.data() + 22050, 22050);
    EXPECT_NEAR(ToDb(AmplitudeAt(tailL, 1000.0) / 0.3), 0.0, 0.1);
    EXPECT_NEAR(ToDb(AmplitudeAt(tailR, 1000.0) / 0.3), 0.0, 0.5);
}

TEST(VoiceCanceler, CentreAmountOnePassesBothChannelsUntouched)
{
    Canceller c;
    VoiceCanceler::VoiceCancelerAmounts::Centre(c.model, 1.0f);
    auto left = WhiteNoise(0.5, 4096, 7);
    auto right = WhiteNoise(0.5, 4096, 8);
    const auto l0 = left, r0 = right;
    {
        AllocationCounter counter;
        c.Run(left, right);
        EXPECT_EQ(counter.Allocations(), 0u);
    }
    EXPECT_EQ(left, l0);
    EXPECT_EQ(right, r0);
}
