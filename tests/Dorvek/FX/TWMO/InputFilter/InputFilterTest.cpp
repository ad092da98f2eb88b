/*
 * Runs the input filter in its different configurations and compares samples or measured gains
 * with the expected lift. A configuration needs a sample rate before it passes sound, and the rig
 * can hold the rate back to show this.
 */
#include "Dorvek/FX/TWMO/InputFilter/TWMO_InputFilter_Module.h"
#include "Support/Measure.h"
#include "Support/Signals.h"

#include <gtest/gtest.h>

#include <vector>

using Vorn::Dorvek::FX::TWMO::InputFilter::Module;

namespace {

struct RunningFilter {
    explicit RunningFilter(int type, bool rateFirst = true)
    {
        filter.Initialize();
        if (rateFirst)
            filter.SetSampleRate(44100.0f);
        filter.Filter(static_cast<Module::FilterType>(type));
    }
    TestSupport::BlockProcessor Processor()
    {
        // The filter works in place here. The returned function keeps a pointer to this rig, so
        // the rig must outlive it.
        return [this](float* io, int n) { filter.Process(io, io, n); };
    }
    Module filter;
};

} // namespace

TEST(InputFilter, FlatConfigurationCopiesTheInput)
{
    RunningFilter flat(Module::kFilterFlat);
    const auto in = TestSupport::WhiteNoise(0.7, 256);
    // The 9.0 filling makes a filter that writes nothing fail the comparison.
    std::vector<float> out(256, 9.0f);
    flat.filter.Process(in.data(), out.data(), 256);
    EXPECT_EQ(out, in);
    auto io = in;
    flat.filter.Process(io.data(), io.data(), 256);
    EXPECT_EQ(io, in);
}

TEST(InputFilter, GainConfigurationLiftsByElevenDecibels)
{
    RunningFilter gain(Module::kFilterGain11dB);
    const auto in = TestSupport::WhiteNoise(0.1, 256);
    std::vector<float> out(256);
    gain.filter.Process(in.data(), out.data(), 256);
    // 11 dB is a factor of 10^(11/20), about 3.548.
    for (std::size_t i = 0; i < in.size(); ++i)
        EXPECT_NEAR(out[i], in[i] * 3.548134f, 1e-6f) << i;
}

TEST(InputFilter, AConfigurationChosenBeforeTheRateIsSilentUntilTheRateArrives)
{
    RunningFilter early(Module::kFilterGain11dB, false);
    auto io = TestSupport::Constant(64, 0.1f);
    early.filter.Process(io.data(), io.data(), 64);
    EXPECT_EQ(TestSupport::Peak(io), 0.0);
    // The rate alone brings the earlier choice to life, without a second call to Filter.
    early.filter.SetSampleRate(44100.0f);
    // The silent pass overwrote the buffer with zeros, so it needs fresh input.
    io = TestSupport::Constant(64, 0.1f);
    early.filter.Process(io.data(), io.data(), 64);
    EXPECT_NEAR(io[10], 0.3548134f, 1e-6f);
}

TEST(InputFilter, LowLiftsPeakWhereTheirSectionsSay)
{
    const struct {
        int type;
        double hz, db;
    } cases[] = {
        {1, 65.0, 6.0},                      // one peak
        {2, 70.0, 36.0},                     // three peaks stacked
        {3, 65.0, 45.0},  {5, 5000.0, 11.0}, // far above the peaks only the section levels remain
        {4, 5000.0, 0.0},
    };
    // A new filter for each case keeps one configuration's ringing out of the next measurement.
    for (const auto& c : cases) {
        RunningFilter filter(c.type);
        EXPECT_NEAR(TestSupport::GainDbAt(filter.Processor(), c.hz, 0.0001, 44100.0, 1.0, 0.5), c.db, 0.3)
            << "configuration " << c.type;
    }
}
