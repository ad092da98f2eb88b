#include "Dorvek/FX/TWMO/Cabinet/TWMO_Cabinet_Module.h"
#include "Support/Measure.h"
#include "Support/RunningModel.h"
#include "Support/Signals.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

using namespace Vorn::Dorvek::FX::TWMO;
using Cabinet::gcIRMatrix;
using TestSupport::RunningModel;

namespace {

RunningModel<Cabinet::Module> MakeCabinet(int model, int mic, bool high = true)
{
    RunningModel<Cabinet::Module> cabinet;
    cabinet->Quality(high);
    cabinet->Model(static_cast<Cabinet::Models>(model));
    cabinet->Mic(static_cast<Cabinet::Mics>(mic));
    return cabinet;
}

} // namespace

TEST(Cabinet, ModelZeroPassesTheInputUnchanged)
{
    auto cabinet = MakeCabinet(0, 1);
    const auto in = TestSupport::WhiteNoise(0.9, 1024);
    EXPECT_EQ(cabinet.Render(in), in);
}

TEST(Cabinet, AnImpulseReproducesTheSelectedTableTapByTap)
{
    for (int model = 0; model < Cabinet::kModelCount; ++model) {
        for (int mic = 0; mic < Cabinet::kMicCount; ++mic) {
            auto cabinet = MakeCabinet(model, mic);
            const Cabinet::ImpulseResponse& ir = gcIRMatrix[model][mic];
            const auto out = cabinet.Render(TestSupport::Impulse(ir.length + 128), 128);
            int mismatches = 0;
            for (int k = 0; k < ir.length; ++k)
                mismatches += out[static_cast<std::size_t>(k)] != ir.taps[k];
            for (std::size_t k = static_cast<std::size_t>(ir.length); k < out.size(); ++k)
                mismatches += out[k] != 0.0f;
            EXPECT_EQ(mismatches, 0) << "model " << model << " mic " << mic;
        }
    }
}

TEST(Cabinet, ALongTableSwitchedToAShortOneAtAnyWritePositionStaysInRange)
{
    // Every write position of the 512-tap ring, including those above 127.
    for (int offset = 0; offset < 512; offset += 4) {
        auto cabinet = MakeCabinet(16, 0);
        auto noise = TestSupport::WhiteNoise(0.5, offset + 4, static_cast<uint32_t>(offset + 1));
        cabinet.Process(noise.data(), offset + 4);
        cabinet->Model(static_cast<Cabinet::Models>(1));
        // After one short table's length of silence the old samples are gone, and an
        // impulse gives the new table.
        auto out = cabinet.Render(TestSupport::Impulse(256, 128), 128);
        for (int k = 0; k < 128; ++k)
            ASSERT_EQ(out[static_cast<std::size_t>(128 + k)], Cabinet::gc1x12_SM57[k]) << offset << " " << k;
    }
}

TEST(Cabinet, LongRendersInAnyBlockSizeAreTheConvolutionOfTheWholeInput)
{
    // Thousands of samples, so the kept history is carried over many times, in blocks of
    // 128, 36 and 4, with the table switched from 128 to 512 taps and back between blocks:
    // every output is the table in use convolved with the true input before it.
    constexpr int kSwitchToLong = 1152, kSwitchToShort = 3456, kLength = 5760; // multiples of 128 and 36
    const Cabinet::ImpulseResponse& shortTable = gcIRMatrix[3][1];
    const Cabinet::ImpulseResponse& longTable = gcIRMatrix[21][0];
    const auto x = TestSupport::WhiteNoise(0.5, kLength, 23);
    std::vector<double> want(kLength);
    for (int i = 0; i < kLength; ++i) {
        const auto& ir = i >= kSwitchToLong && i < kSwitchToShort ? longTable : shortTable;
        for (int k = 0; k < ir.length && k <= i; ++k)
            want[static_cast<size_t>(i)] += static_cast<double>(ir.taps[k]) * x[static_cast<size_t>(i - k)];
    }
    for (int block : {128, 36, 4}) {
        auto cabinet = MakeCabinet(shortTable.model, shortTable.mic);
        std::vector<float> out = x;
        for (int start = 0; start < kLength; start += block) {
            cabinet.Process(out.data() + start, block);
            if (start + block == kSwitchToLong)
                cabinet->Model(static_cast<Cabinet::Models>(longTable.model)), cabinet->Mic(Cabinet::kMicSM57);
            if (start + block == kSwitchToShort)
                cabinet->Model(static_cast<Cabinet::Models>(shortTable.model)), cabinet->Mic(Cabinet::kMicU87);
        }
        for (int i = 0; i < kLength; ++i)
            ASSERT_NEAR(out[static_cast<size_t>(i)], want[static_cast<size_t>(i)], 1e-5)
                << "block " << block << " sample " << i;
    }
}

TEST(Cabinet, SwitchingModelsFromAnotherThreadWhileProcessingStaysInRange)
{
    auto cabinet = MakeCabinet(22, 1);
    std::atomic<bool> done{false};
    std::thread switcher([&] {
        for (int i = 0; i < 4000; ++i) {
            cabinet->Model(static_cast<Cabinet::Models>((i * 7) % Cabinet::kModelCount));
            cabinet->Mic(static_cast<Cabinet::Mics>(i % 2));
            if (i % 500 == 0)
                cabinet->Quality(i % 1000 == 0);
            std::this_thread::yield();
        }
        done = true;
    });
    auto block = TestSupport::WhiteNoise(0.5, 128);
    std::vector<float> io(128);
    bool finite = true;
    long blocks = 0;
    while (!done || blocks < 200) {
        io = block;
        cabinet.Process(io.data(), 128);
        finite &= TestSupport::AllFinite(io);
        ++blocks;
    }
    switcher.join();
    EXPECT_TRUE(finite);
}

TEST(Cabinet, ReturningToHighQualityStartsFromSilence)
{
    auto cabinet = MakeCabinet(17, 0);
    cabinet.Render(TestSupport::WhiteNoise(0.8, 2048));
    cabinet->Quality(false);
    cabinet.Render(TestSupport::WhiteNoise(0.8, 512));
    cabinet->Quality(true);
    const auto out = cabinet.Render(std::vector<float>(1024, 0.0f));
    EXPECT_EQ(TestSupport::Peak(out), 0.0);

    // And the low rendition starts from silence too.
    cabinet->Model(static_cast<Cabinet::Models>(1));
    cabinet.Render(TestSupport::WhiteNoise(0.8, 2048));
    cabinet->Quality(false);
    EXPECT_EQ(TestSupport::Peak(cabinet.Render(std::vector<float>(256, 0.0f))), 0.0);
}

TEST(Cabinet, LowQualityEndsWithTheSectionGainOverWholeGroupsOfFour)
{
    // The same six samples through two fresh cabinets, as a block of eight and a block of
    // six: the first four get the gain in both, samples 4 and 5 only in the block of eight.
    auto eight = MakeCabinet(1, 0, false);
    auto six = MakeCabinet(1, 0, false);
    std::vector<float> a = {0.3f, -0.2f, 0.5f, 0.1f, 0.4f, -0.6f, 0.0f, 0.0f};
    std::vector<float> b(a.begin(), a.begin() + 6);
    eight.Process(a.data(), 8);
    six.Process(b.data(), 6);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(a[static_cast<std::size_t>(i)], b[static_cast<std::size_t>(i)]);
    EXPECT_NEAR(a[4] / b[4], 0.794328, 1e-6);
    EXPECT_NEAR(a[5] / b[5], 0.794328, 1e-6);
}

TEST(Cabinet, LowQualityWithoutDataPassesAtUnityGain)
{
    for (int model : {0, 6, 7, 12, 16, 22}) {
        auto cabinet = MakeCabinet(model, 1, false);
        const auto in = TestSupport::WhiteNoise(0.5, 512);
        EXPECT_EQ(cabinet.Render(in), in) << model;
    }
}

TEST(Cabinet, LowQualityFollowsItsSectionsAndGain)
{
    // Model 1, mic 0: high-pass 134 Hz, peak 1440 Hz -10.4 dB, high shelf 3 kHz -8 dB,
    // low-pass 4.3 kHz, then -2 dB; the cascade's response worked out in double precision.
    const struct {
        double hz, db;
    } expected[] = {{100, -8.386}, {250, -2.732}, {600, -4.114}, {1440, -13.005}, {3000, -7.432}, {8000, -21.163}};
    auto cabinet = MakeCabinet(1, 0, false);
    for (const auto& e : expected)
        EXPECT_NEAR(TestSupport::GainDbAt(cabinet.Processor(), e.hz), e.db, 0.05) << e.hz;
}

TEST(Cabinet, TablesFollowTheirLowQualityApproximationFrom300HzTo5kHz)
{
    const double frequencies[] = {300, 400, 550, 700, 900, 1200, 1500, 1800, 2200, 2700, 3300, 4000, 5000};
    for (int model : {1, 2, 3, 4, 5, 11}) {
        for (int mic = 0; mic < Cabinet::kMicCount; ++mic) {
            auto high = MakeCabinet(model, mic, true);
            auto low = MakeCabinet(model, mic, false);
            for (double f : frequencies) {
                const double table = TestSupport::GainDbAt(high.Processor(), f, 0.01, 44100.0, 0.1, 0.2);
                const double sections = TestSupport::GainDbAt(low.Processor(), f, 0.01, 44100.0, 0.3, 0.2);
                EXPECT_NEAR(table, sections, 3.0) << "model " << model << " mic " << mic << " at " << f << " Hz";
            }
        }
    }
}

TEST(Cabinet, ShortTablesRollOffBelowTheirPassbandAndStayQuietAt15kHz)
{
    // Levels against the mean power of the 300 Hz to 3 kHz passband. A cabinet's ring is
    // longer than 128 taps, so a short table carries its low roll-off as a zero at DC. At
    // 15 kHz the tables sit deep below the passband, except the 1x12 with the dynamic mic,
    // whose first four taps are fixed: a table starting with them keeps a floor of their own
    // near -56 dB above 12 kHz, which only its zeros around 15 kHz push under -80 dB; and
    // the two bass cabinets with the condenser, which need a second zero at DC under their
    // low hump.
    struct Case {
        int model, mic;
        double max15kHzDb;
    };
    std::vector<Case> cases;
    for (int model = 1; model <= 15; ++model)
        for (int mic = 0; mic < Cabinet::kMicCount; ++mic)
            if (model != 6)
                cases.push_back({model, mic, -85.0});
    for (Case& c : cases) {
        if (c.model == 1 && c.mic == 0)
            c.max15kHzDb = -80.0;
        if ((c.model == 12 || c.model == 13) && c.mic == 1)
            c.max15kHzDb = -70.0;
    }
    for (const Case& c : cases) {
        auto cabinet = MakeCabinet(c.model, c.mic);
        const auto gainDb = [&](double hz) {
            return TestSupport::GainDbAt(cabinet.Processor(), hz, 0.5, 44100.0, 0.1, 0.4);
        };
        double power = 0.0;
        int points = 0;
        for (double hz = 300.0; hz <= 3000.0; hz *= std::pow(2.0, 1.0 / 6.0), ++points)
            power += std::pow(10.0, gainDb(hz) / 10.0);
        const double passbandDb = 10.0 * std::log10(power / points);
        SCOPED_TRACE(testing::Message() << "model " << c.model << " mic " << c.mic);
        EXPECT_LE(gainDb(40.0) - passbandDb, -6.0);
        EXPECT_LE(gainDb(20.0) - passbandDb, -12.0);
        EXPECT_LE(gainDb(15000.0) - passbandDb, c.max15kHzDb);
    }
}
