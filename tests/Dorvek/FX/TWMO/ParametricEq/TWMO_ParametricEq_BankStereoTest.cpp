/*
 * Tests a bank of stereo bands that processes its two channels in place. Initialize fixes the
 * number of bands, and GetBand lends a pointer through which a band is set. Prepare brings a bank
 * into running state, and GainsDbAt then measures both channels with a tone.
 */
#include "Dorvek/FX/TWMO/ParametricEq/TWMO_ParametricEq_BankStereo.h"

#include "Support/AllocationCounter.h"
#include "Support/Measure.h"
#include "Support/Signals.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Vorn::Dorvek::FX::TWMO;

namespace {

void Prepare(ParametricEq::BankStereo& bank, unsigned bands)
{
    bank.Initialize(bands);
    bank.SetMaxBufferSize(128);
    bank.SetSampleRate(44100.0f);
}

// Left and right gains of the bank at one frequency, the right fed the inverted tone.
std::pair<double, double> GainsDbAt(ParametricEq::BankStereo& bank, double hz)
{
    auto left = TestSupport::Sine(hz, 0.1, 44100);
    auto right = left;
    // With opposite signs, a bank that mixed one channel into the other would cancel part of the
    // tone and show a loss.
    for (float& v : right)
        v = -v;
    for (size_t start = 0; start < left.size(); start += 128) {
        float* io[2] = {left.data() + start, right.data() + start};
        // 44100 samples are 344 blocks of 128 and a rest of 68, so the last block has to be
        // shorter to stay inside the vectors.
        bank.Process(io, static_cast<int>(std::min<size_t>(128, left.size() - start)));
    }
    // The measurement starts halfway, when the bands have settled.
    const std::span<const float> l(left.data() + 22050, 22048), r(right.data() + 22050, 22048);
    return {TestSupport::ToDb(TestSupport::AmplitudeAt(l, hz) / 0.1),
            TestSupport::ToDb(TestSupport::AmplitudeAt(r, hz) / 0.1)};
}

} // namespace

TEST(ParametricEqBankStereo, GetBandAnswersOnlyForBandsThatExist)
{
    ParametricEq::BankStereo bank;
    Prepare(bank, 3);
    EXPECT_EQ(bank.Bands(), 3u);
    ParametricEq::Stereo* band = nullptr;
    for (unsigned i = 0; i < 3; ++i) {
        EXPECT_TRUE(bank.GetBand(i, band));
        EXPECT_NE(band, nullptr);
    }
    EXPECT_FALSE(bank.GetBand(3, band));
    // A refused lookup also clears the pointer, which still held band 2 from the loop.
    EXPECT_EQ(band, nullptr);
    // Pointers to bands 1 and 2 fetched earlier must not be used after this.
    bank.Initialize(1); // shrinking destroys the surplus bands
    EXPECT_FALSE(bank.GetBand(1, band));
    EXPECT_TRUE(bank.GetBand(0, band));
}

TEST(ParametricEqBankStereo, EveryBandShapesBothChannels)
{
    ParametricEq::BankStereo bank;
    Prepare(bank, 3);
    struct Setting {
        float hz, q, dB;
    };
    const Setting settings[] = {{150.0f, 1.0f, 6.0f}, {1000.0f, 2.0f, -8.0f}, {6000.0f, 1.5f, 4.0f}};
    for (unsigned i = 0; i < 3; ++i) {
        ParametricEq::Stereo* band = nullptr;
        ASSERT_TRUE(bank.GetBand(i, band));
        band->F(settings[i].hz);
        band->Q(settings[i].q);
        band->Gain(settings[i].dB);
    }
    // All the bands stay active at each centre, so the 0.3 dB has to take in what the neighbours
    // add there.
    for (const Setting& s : settings) {
        const auto [left, right] = GainsDbAt(bank, s.hz);
        EXPECT_NEAR(left, s.dB, 0.3) << s.hz;
        EXPECT_NEAR(right, s.dB, 0.3) << s.hz;
    }
}

TEST(ParametricEqBankStereo, ProcessesWithoutAllocating)
{
    ParametricEq::BankStereo bank;
    Prepare(bank, 3);
    ParametricEq::Stereo* band = nullptr;
    bank.GetBand(1, band);
    band->Gain(5.0f);
    auto left = TestSupport::WhiteNoise(0.5, 128, 1), right = TestSupport::WhiteNoise(0.5, 128, 2);
    float* io[2] = {left.data(), right.data()};
    TestSupport::AllocationCounter count;
    bank.Process(io, 128);
    EXPECT_EQ(count.Allocations(), 0u);
}
