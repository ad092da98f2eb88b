/*
 * Turns a block of input into amp output by running it in place through a chain of filters and six
 * waveshapers, with the channel, gain mode and switches choosing which filters take part. Setters
 * store a knob or switch and redo the gains or filter coefficients that hang on it, so the audio
 * path does no design work and just reads flags, gains and finished sections. A new sample rate
 * redesigns the filters from the stored knobs. Initialize has to fill the curves and sections
 * before audio runs, and switching clears sections that sat idle, so old signal doesn't leak back
 * in.
 */
#include "Dorvek/FX/TWMO/EnglPowerball/TWMO_EnglPowerball_Amp.h"

#include "Dorvek/FX/TWMO/AmpCommon/AmpTapers.h"
#include "Dorvek/FX/TWMO/AmpCommon/AnalogPrototype.h"
#include "Dorvek/FX/TWMO/AmpCommon/BlockOps.h"
#include "Dorvek/FX/TWMO/AmpCommon/KnobTravel.h"
#include "Dorvek/FX/TWMO/AmpCommon/MonotoneTable.h"
#include "Dorvek/FX/TWMO/AmpCommon/StackTerms.h"
#include "Dorvek/FX/TWMO/AmpCommon/Waveshaper.h"
#include "Dorvek/FX/TWMO/Engine/ModelFactory.h"
#include "Dorvek/TK/TK_Utils.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Vorn::Dorvek::FX::TWMO::EnglPowerball {

namespace AC = AmpCommon;
using TK::Utils;

namespace PreAmpClippers {
// Counting both ends, 1201 points over 16 units give a step of 1/75 and 1001 points over 20 units
// a step of 0.02. That puts 0 exactly on a point in both grids: index 525 (7 · 75) and index 350
// (7 / 0.02).
constexpr unsigned kShortPoints = 1201, kLongPoints = 1001;
// These limits equal the first and last anchors of the tables below, and Initialize hands the same
// limits to the curves. Change a limit and its anchors together, or the input axis no longer fits
// the data.
constexpr float kShortMin = -7.0f, kShortMax = 9.0f, kLongMin = -7.0f, kLongMax = 13.0f;
// Inverting triode stages, exactly 0 at 0, saturating harder for positive input.
const std::array<float, kShortPoints> gcClip1Table = AC::MonotoneTable<kShortPoints>(
    {{-7.0, 142.566}, {-4.0, 127.696}, {-1.0, 38.3432}, {-0.1, 3.946}, {0.0, 0.0}, {0.1, -3.946}, {1.0, -40.3038},
     {4.0, -155.365}, {9.0, -208.742}},
    kShortMin, kShortMax);
// The long range pays off on the positive side: from 4 to 9 the curve still falls by about 90, but
// from 9 to 13 by only 5.3, so the table ends where it is almost flat.
const std::array<float, kLongPoints> gcClip2Table = AC::MonotoneTable<kLongPoints>(
    {{-7.0, 119.172}, {-4.0, 105.516}, {-1.0, 31.1504}, {-0.1, 3.198}, {0.0, 0.0}, {0.1, -3.198}, {1.0, -32.6299},
     {4.0, -135.159}, {9.0, -225.105}, {13.0, -230.388}},
    kLongMin, kLongMax);
// The steepest of the preamp curves around 0, with a slope of about -41.8. It flattens early,
// losing just 19.4 between 4 and 9, so the short range is enough.
const std::array<float, kShortPoints> gcClip3Table = AC::MonotoneTable<kShortPoints>(
    {{-7.0, 167.43}, {-4.0, 141.053}, {-1.0, 40.6235}, {-0.1, 4.178}, {0.0, 0.0}, {0.1, -4.178}, {1.0, -42.8117},
     {4.0, -165.372}, {9.0, -184.754}},
    kShortMin, kShortMax);
// Shares its inner anchors with gcClip2Table; the two differ only at the ends, 119.18 against
// 119.172 and -230.38 against -230.388.
const std::array<float, kLongPoints> gcClip4Table = AC::MonotoneTable<kLongPoints>(
    {{-7.0, 119.18}, {-4.0, 105.516}, {-1.0, 31.1504}, {-0.1, 3.198}, {0.0, 0.0}, {0.1, -3.198}, {1.0, -32.6299},
     {4.0, -135.159}, {9.0, -225.105}, {13.0, -230.38}},
    kLongMin, kLongMax);
// Close to gcClip4Table for small input (31.2529 against 31.1504 at -1) but with more room at the
// ends, reaching -243.345 at 13.
const std::array<float, kLongPoints> gcClip6Table = AC::MonotoneTable<kLongPoints>(
    {{-7.0, 126.433}, {-4.0, 108.007}, {-1.0, 31.2529}, {-0.1, 3.203}, {0.0, 0.0}, {0.1, -3.203}, {1.0, -32.6528},
     {4.0, -135.286}, {9.0, -236.366}, {13.0, -243.345}},
    kLongMin, kLongMax);
} // namespace PreAmpClippers

namespace VOutClipper {
// 926 points over a width of 3.7 give a step of 0.004. The count is even, so no point sits at 0:
// the nearest two are at -0.002 and 0.002.
constexpr unsigned kPoints = 926;
// The outer anchors of the table are written out as 1.85, so they have to move along with this
// value.
constexpr float kRange = 1.85f;
// Feeds three places that must agree: the table's two peaks, the limits given to the last
// waveshaper in Process, and OutputBound.
constexpr float kPeak = 33.624f;
// The push-pull pair: rising, nearly odd, peaking near -1.29 and +1.14 and sagging a little
// beyond. It passes through 0 at 0: an offset there became a step at the start of playback,
// a thump out of silence while the power-amp blocker let it decay.
const std::array<float, kPoints> pTable5 = AC::MonotoneTable<kPoints>(
    {{-1.85, -33.617}, {-1.29, -kPeak}, {-1.0, -27.6184}, {-0.5, -14.5799}, {-0.05, -1.857}, {0.0, 0.0},
     {0.05, 1.715}, {0.5, 16.4283}, {1.0, 30.8722}, {1.14, kPeak}, {1.85, 33.615}},
    -kRange, kRange);
} // namespace VOutClipper

namespace {
using Term = AC::StackTerm<3, 7>;
// Columns B1 B2 B3 A0 A1 A2 A3; powers of (bass, mid, treble).
// Ch1Style0
const Term kCh1Style0[] = {
    {{0, 0, 0}, {49893.59375, 3.93765625, 0, 22937500, 645561.5187, 225.0927937, 0.0103076875}},
    {{1, 0, 0}, {2494679.687, 196.8828125, 0, 82031250, 6663259.531, 9849.045937, 0.515384375}},
    {{0, 1, 0}, {4531.25, 20.20665625, 0.0015351875, 0, 9175, -134.9503925, -0.0066274725}},
    {{0, 0, 1}, {623.046875, 14.953125, 0.0054828125, 20507812.5, 583459.5703, 210.3363281, 0.00992578125}},
    {{1, 1, 0}, {0, 997.871875, 0.076759375, 0, 32812.5, 2599.678812, 0.18401075}},
    {{1, 0, 1}, {0, 0, 0.274140625, 0, 4507207.031, 9163.300781, 0.4962890625}},
    {{0, 1, 1}, {0, 0, -0.0054828125, 0, 8203.125, -143.9599219, -0.0087346875}},
    {{0, 2, 0}, {0, -19.9574375, -0.0015351875, 0, -656.25, -51.99357625, -0.003680215}},
    {{0, 0, 2}, {0, 0, 0, 0, -1127.929687, -32.03320312, -0.00992578125}},
    {{1, 1, 1}, {0, 0, 0, 0, 0, 1802.882812, 0.0595546875}},
    {{1, 0, 2}, {0, 0, 0, 0, 0, -248.1445312, -0.4962890625}},
    {{0, 1, 2}, {0, 0, 0, 0, 0, -0.451171875, 0.007940625}},
    {{0, 2, 1}, {0, 0, 0, 0, 0, -36.05765625, -0.00119109375}},
    {{0, 2, 2}, {0, 0, 0, 0, 0, 0, 0.00198515625}},
    {{1, 1, 2}, {0, 0, 0, 0, 0, 0, -0.0992578125}},
};
// Ch1Style1
const Term kCh1Style1[] = {
    {{0, 0, 0}, {8.09428125e16, 1.2601875e13, 0, 4.5875e19, 1.247958575e18, 3.327126e14, 20615375000}},
    {{1, 0, 0}, {4.047140625e18, 6.3009375e14, 0, 1.640625e20, 1.318085062e19, 1.124752062e16, 1.03076875e12}},
    {{0, 1, 0}, {3.671875e15, 1.659246875e13, 2488062500, 0, 9.175e15, -1.34408285e14, -13254945000}},
    {{0, 0, 1}, {2.01953125e15, 4.644921875e13, 8885937500, 4.1015625e19, 1.127978906e18, 2.957882812e14, 19851562500}},
    {{1, 1, 0}, {0, 8.09428125e14, 1.24403125e11, 0, 3.28125e16, 2.603357625e15, 3.680215e11}},
    {{1, 0, 1}, {0, 0, 4.44296875e11, 0, 9.005390625e18, 9.6009375e15, 9.92578125e11}},
    {{0, 1, 1}, {0, 0, -8885937500, 0, 8.203125e15, -1.435448437e14, -17469375000}},
    {{0, 2, 0}, {0, -1.61885625e13, -2488062500, 0, -6.5625e14, -5.20671525e13, -7360430000}},
    {{0, 0, 2}, {0, 0, 0, 0, -4.51171875e15, -1.236210937e14, -19851562500}},
    {{1, 1, 1}, {0, 0, 0, 0, 0, 1.801078125e15, 1.19109375e11}},
    {{1, 0, 2}, {0, 0, 0, 0, 0, -9.92578125e14, -9.92578125e11}},
    {{0, 1, 2}, {0, 0, 0, 0, 0, -902343750000, 15881250000}},
    {{0, 2, 1}, {0, 0, 0, 0, 0, -3.60215625e13, -2382187500}},
    {{0, 2, 2}, {0, 0, 0, 0, 0, 0, 3970312500}},
    {{1, 1, 2}, {0, 0, 0, 0, 0, 0, -1.98515625e11}},
};
// Ch2Style0
const Term kCh2Style0[] = {
    {{0, 0, 0}, {859.3244898, 0.08423081632, 0, 15740102.04, 76635.83422, 18.63578734, 0.0007803517183}},
    {{1, 0, 0}, {42966.22449, 4.211540816, 0, 54142857.14, 566890.4102, 754.4367039, 0.03901758592}},
    {{0, 1, 0}, {850.8163265, 0.4248976735, 2.882565714e-05, 0, 6925.644898, -9.893077839, -0.0005042019229}},
    {{0, 0, 1}, {106.3520408, 0.4679489796, 0.0001029487755, 13535714.28, 66197.76428, 16.44372714, 0.0007206414285}},
    {{1, 1, 0}, {0, 18.90513877, 0.001441282857, 0, 23822.85714, 197.0214948, 0.01380748977}},
    {{1, 0, 1}, {0, 0, 0.005147438775, 0, 294807.8571, 658.4042143, 0.03603207143}},
    {{0, 1, 1}, {0, 0, -0.0001029487755, 0, 5955.714285, -10.180698, -0.0006341644571}},
    {{0, 2, 0}, {0, -0.3781027755, -2.882565714e-05, 0, -476.4571428, -3.940429895, -0.0002761497954}},
    {{0, 0, 2}, {0, 0, 0, 0, -744.4642857, -3.603207143, -0.0007206414285}},
    {{1, 1, 1}, {0, 0, 0, 0, 0, 129.7154571, 0.004323848571}},
    {{1, 0, 2}, {0, 0, 0, 0, 0, -16.37821428, -0.03603207143}},
    {{0, 1, 2}, {0, 0, 0, 0, 0, -0.3275642857, 0.0005765131428}},
    {{0, 2, 1}, {0, 0, 0, 0, 0, -2.594309143, -8.647697143e-05}},
    {{0, 2, 2}, {0, 0, 0, 0, 0, 0, 0.0001441282857}},
    {{1, 1, 2}, {0, 0, 0, 0, 0, 0, -0.007206414285}},
};
// Ch2Style1
const Term kCh2Style1[] = {
    {{0, 0, 0}, {867.832653, 0.1310257143, 0, 15740102.04, 42937.80722, 9.23609619, 0.000487719824}},
    {{1, 0, 0}, {43391.63265, 6.551285714, 0, 54142857.14, 453978.5755, 284.4521462, 0.0243859912}},
    {{0, 1, 0}, {386.7346939, 0.2161073469, 2.386539796e-05, 0, 3148.020408, -2.444335749, -0.000270788036}},
    {{0, 0, 1}, {212.7040816, 0.4679489796, 6.434298469e-05, 13535714.28, 37104.1, 7.763273571, 0.0004504008928}},
    {{1, 1, 0}, {0, 8.67832653, 0.001193269898, 0, 10828.57143, 83.35107224, 0.0108465894}},
    {{1, 0, 1}, {0, 0, 0.003217149235, 0, 291830, 224.3815357, 0.02252004464}},
    {{0, 1, 1}, {0, 0, -6.434298469e-05, 0, 2707.142857, -2.629447857, -0.00035540725}},
    {{0, 2, 0}, {0, -0.1735665306, -2.386539796e-05, 0, -216.5714286, -1.667021445, -0.000216931788}},
    {{0, 0, 2}, {0, 0, 0, 0, -1488.928571, -3.930771428, -0.0004504008928}},
    {{1, 1, 1}, {0, 0, 0, 0, 0, 58.366, 0.004749682143}},
    {{1, 0, 2}, {0, 0, 0, 0, 0, -32.75642857, -0.02252004464}},
    {{0, 1, 2}, {0, 0, 0, 0, 0, -0.2977857143, 0.0003193751786}},
    {{0, 2, 1}, {0, 0, 0, 0, 0, -1.16732, -9.499364285e-05}},
    {{0, 2, 2}, {0, 0, 0, 0, 0, 0, 0.0001310257143}},
    {{1, 1, 2}, {0, 0, 0, 0, 0, 0, -0.006551285714}},
};

// Decibels to an amplitude factor, so 6 dB is about 2 and -20 dB is 0.1.
float Db(float dB)
{
    return Utils::dB2Linear(dB);
}

// Corner in radians per second, shifted first so that the bilinear mapping to the digital filter
// brings it back to f. The shift matters for corners high up against the sample rate and is
// negligible at a few tens of hertz.
double Omega(float f, float fs)
{
    return 2.0 * std::numbers::pi * Utils::PreWarpFreq(f, fs);
}

// s/(s + 2πf), not pre-warped.
AC::Analog1 HighPass(double hz)
{
    // B[0] is not written here, so the form depends on Analog1 starting out zeroed; that zero is
    // what blocks DC.
    AC::Analog1 p;
    p.B[1] = 1.0, p.A[0] = 2.0 * std::numbers::pi * hz, p.A[1] = 1.0;
    return p;
}

// G·w/(s + w), pre-warped corner.
AC::Analog1 LowPass(float hz, double gain, float fs)
{
    // The numerator carries w as well, so the gain at DC is exactly the given gain wherever the
    // corner lies.
    const double w = Omega(hz, fs);
    AC::Analog1 p;
    p.B[0] = gain * w, p.A[0] = w, p.A[1] = 1.0;
    return p;
}

// G·(s + b)/(s + a).
AC::Analog1 Shelf(double gain, double b, double a)
{
    // The gain is G·b/a at DC and G far above the corner, with a and b in radians per second. For
    // inputShelf1_, 1.585 · 49.909 / 79.101 = 1.0, which leaves the lows alone and lifts the rest
    // by 4 dB.
    AC::Analog1 p;
    p.B[0] = gain * b, p.B[1] = gain, p.A[0] = a, p.A[1] = 1.0;
    return p;
}

// First-order shelf by corner and dB, not pre-warped: unity at DC, dB(g) above.
AC::Analog1 ShelfAt(double hz, float g)
{
    // Zero and pole sit equally far either side of w on a log scale, and their ratio 10^(-g/20)
    // cancels the gain at DC. With 10 Hz and 4 dB, w is 62.83, the zero 49.91 and the pole 79.10.
    const double w = 2.0 * std::numbers::pi * hz;
    return Shelf(Db(g), w * std::pow(10.0, -g / 40.0), w * std::pow(10.0, g / 40.0));
}

// Peaking biquad with gain A² at f, pre-warped corner.
AC::Analog2 Peak(float hz, double q, double A, float fs)
{
    // At s = jw the constant and squared terms cancel, leaving B[1]/A[1] = A². So A = 1.830206
    // gives 3.35, or 10.5 dB, and an A below 1 makes a dip. A, q and w are divisors and must be
    // above zero; a small q widens the curve.
    const double w = Omega(hz, fs);
    AC::Analog2 p;
    p.B[0] = 1.0, p.B[1] = A / (q * w), p.B[2] = 1.0 / (w * w);
    p.A[0] = 1.0, p.A[1] = 1.0 / (A * q * w), p.A[2] = 1.0 / (w * w);
    return p;
}

// Coefficients in rising powers of s, numerator first, for networks that are given as raw values
// and not as a corner and a gain. DC gain is b0/a0 and the gain at the very top b2/a2.
AC::Analog2 Second(double b0, double b1, double b2, double a0, double a1, double a2)
{
    AC::Analog2 p;
    p.B[0] = b0, p.B[1] = b1, p.B[2] = b2, p.A[0] = a0, p.A[1] = a1, p.A[2] = a2;
    return p;
}

// First-order counterpart of Second: the gain runs from b0/a0 at DC to b1/a1 at the top.
AC::Analog1 First(double b0, double b1, double a0, double a1)
{
    AC::Analog1 p;
    p.B[0] = b0, p.B[1] = b1, p.A[0] = a0, p.A[1] = a1;
    return p;
}

// The offset is added in dB after the taper, so it shifts the level of the whole knob without
// changing the taper's shape.
float VolumeTaper(float v, float offsetDb)
{
    return AC::AudioTaper(v) * Db(offsetDb);
}
} // namespace

// Works out to 2 · 33.624 · 0.891 · 0.025, about 1.5. It is tied to the +6 dB and the 0.025 in
// UpdateTrimGains, so a change there has to be repeated here.
float Amp::OutputBound() noexcept
{
    // The power curve's peak, at most doubled by the blocker, times the default output gain
    // (channel 1, the larger one).
    return 2.0f * VOutClipper::kPeak * Db(-7.0f + 6.0f) * 0.025f;
}

Amp::Amp()
{
    // The block gains are derived from the trims, so they are worked out once here and hold good
    // even if no trim setter is ever called.
    UpdateTrimGains();
}

Amp::~Amp()
{
    // Skips the release for an amp that was never initialised or that its owner has already
    // deinitialised.
    if (initialized_)
        Deinitialize();
}

// One loop per filter order, because the three filter types differ and their pointers can't share
// a list. A new section has to be added here, or it misses Initialize, Deinitialize and Reset. The
// macro expands to several statements, with the last semicolon left to the caller, so it must not
// stand as the body of an unbraced if.
#define TW_EACH_SECTION(call)                                                                                       \
    for (auto* f1 : {&inputShelf1_, &inputShelf2_, &stage1Blocker_, &ch1Net1_, &ch1Net1Bright_, &stage2Shelf1_,      \
                     &stage2Shelf2_, &stage2Blocker_, &ch2Cathode1_, &ch2Cathode2_, &ch2Stage3Blocker_,              \
                     &ch2LowPass1_, &ch2LowPass2_, &levelShelf_, &midShelf_, &crunchLowPass_, &ch2BottomShelf_,      \
                     &outShelf1_, &outShelf2_, &outBlocker_, &powerAmpBlocker_, &ch2OutLowPass_})                    \
        f1->call;                                                                                                   \
    for (auto* f2 : {&ch2MidPeak_, &ch2TrebleDip_, &crunchAirDip_, &bottomPeak_, &ch1Net2_, &ch1Net2Bright_,        \
                     &ch2Net_, &ch2CouplingLow_, &ch2CouplingHigh_, &ch1Net260_, &ch1SubDip_, &ch2MidDip_,          \
                     &presencePeak_, &depthPeak_, &ch2OutPeak_})                                                     \
        f2->call;                                                                                                   \
    for (auto* f3 : {&ch1Stack_[0], &ch1Stack_[1], &ch2Stack_[0], &ch2Stack_[1]})                                   \
        f3->call

void Amp::Initialize()
{
    using namespace PreAmpClippers;
    // The limits must be the ones the table was built with, otherwise the input axis is stretched.
    // Pinning comes second because it works on the curve that the first call sets up.
    const auto curve = [](TK::LinearInterpCurve& c, std::span<const float> table, float lo, float hi) {
        AC::InitializeFlatCurve(c, table, lo, hi);
        AC::PinOrigin(c, lo, hi);
    };
    curve(clip1_, gcClip1Table, kShortMin, kShortMax);
    curve(clip2_, gcClip2Table, kLongMin, kLongMax);
    curve(clip3_, gcClip3Table, kShortMin, kShortMax);
    curve(clip4_, gcClip4Table, kLongMin, kLongMax);
    curve(clip6_, gcClip6Table, kLongMin, kLongMax);
    curve(outputClip_, VOutClipper::pTable5, -VOutClipper::kRange, VOutClipper::kRange);
    TW_EACH_SECTION(Initialize());
    // Set only once the curves and sections are ready, as the destructor relies on it to decide
    // whether there is something to release.
    initialized_ = true;
}

void Amp::Deinitialize()
{
    for (auto* c : {&clip1_, &clip2_, &clip3_, &clip4_, &clip6_, &outputClip_})
        c->Deinitialize();
    TW_EACH_SECTION(Deinitialize());
    initialized_ = false;
}

// Clears the running state of the sections and shapers only; knobs, switches and gains keep their
// values.
void Amp::Reset()
{
    TW_EACH_SECTION(Reset());
    shapers_.Reset();
}

#undef TW_EACH_SECTION

void Amp::SetSampleRate(float fs)
{
    // Stored before the test and the updates because the design methods read the member, not the
    // argument.
    sampleRate_ = fs;
    // The design methods for knobs make the same test after the knob is stored. A knob moved while
    // design isn't possible is therefore kept, and the calls below pick it up later.
    if (!Designable())
        return;
    UpdateFixedSections();
    UpdateModeSections();
    UpdateChannelShelves();
    // Every channel-1 network, whichever Bottom and Bright select.
    for (bool bottom : {false, true})
        for (bool bright : {false, true})
            UpdateChannel1GainNetwork(bottom, bright);
    // Channel two is designed whichever channel is selected, and so are the stacks of both
    // channels.
    UpdateChannel2GainNetwork();
    UpdateChannel1Stacks();
    UpdateChannel2Stacks();
    UpdatePresence();
    UpdateDepth();
}

// Has to run after a change of any trim or of channel2_, since both go into the gains.
void Amp::UpdateTrimGains()
{
    // Channel one enters the first stage 12 dB lower and gets 6 dB more after the power stage than
    // channel two.
    preGain_ = Db(trimPreIn_ - (channel2_ ? 0.0f : 12.0f));
    // With the trim at 0 this is a factor of 11.2, so a level of 0.1 arrives at the power curve as
    // 1.12, just short of its positive peak at 1.14.
    powerAmpInGain_ = Db(trimPowerAmpIn_ + 21.0f);
    // The 0.025 brings the power curve back to audio level: its peak of 33.624 becomes 0.84 on
    // channel two with the trim at 0.
    powerAmpOutGain_ = Db(trimPowerAmpOut_ + (channel2_ ? 0.0f : 6.0f)) * 0.025f;
}

void Amp::TrimPreIn(float dB)
{
    trimPreIn_ = dB;
    UpdateTrimGains();
}

void Amp::TrimPowerAmpIn(float dB)
{
    trimPowerAmpIn_ = dB;
    UpdateTrimGains();
}

void Amp::TrimPowerAmpOut(float dB)
{
    trimPowerAmpOut_ = dB;
    UpdateTrimGains();
}

// Holds the sections that depend on nothing but the sample rate. It makes no Designable test of
// its own, so it may be called only after one, as SetSampleRate does.
void Amp::UpdateFixedSections()
{
    const float fs = sampleRate_;
    AC::Load(inputShelf1_, Shelf(Db(4.0f), 49.9091148, 79.1006165), fs);
    AC::Load(inputShelf2_, Shelf(Db(-1.2f), 4881.10205, 4251.26221), fs);
    AC::Load(stage1Blocker_, HighPass(15.0), fs);
    AC::Load(ch2MidPeak_, Peak(1500.0f, 0.3, 1.830206, fs), fs);
    AC::Load(ch2TrebleDip_, Peak(6000.0f, 0.5, 0.7943282, fs), fs);
    AC::Load(crunchAirDip_, Peak(18000.0f, 0.2, 0.6683439, fs), fs);
    AC::Load(stage2Shelf1_, Shelf(Db(5.6f), 45.5176544, 86.7321091), fs);
    // The two factors are 2π times and 2π divided by 1.122, which is 10^(2/40). The result is a -2
    // dB shelf centred on the pre-warped 2000 Hz, with unity gain at DC.
    const double p2000 = Utils::PreWarpFreq(2000.0f, fs);
    AC::Load(stage2Shelf2_, Shelf(Db(-2.0f), p2000 * 7.04984999, p2000 * 5.599895), fs);
    AC::Load(stage2Blocker_, HighPass(19.0), fs);
    // With only the middle numerator term set, both coupling sections block DC and fall off at the
    // top. Their peak gain is b1/a1: 0.258 here and 0.434 for the high-gain one, about 4.5 dB
    // more.
    AC::Load(ch2CouplingLow_, Second(0.0, 1.03822994, 0.0, 9400.0, 4.02038002, 0.000200066919), fs);
    AC::Load(ch2CouplingHigh_, Second(0.0, 0.662699997, 0.0, 1880.0, 1.52609003, 8.01866991e-05), fs);
    // Unity at DC and 0.3622 / 0.5 = 0.724 at the top, a cut of 2.8 dB.
    AC::Load(ch2Cathode2_, First(17.3805389, 0.362217993, 17.3805389, 0.5), fs);
    AC::Load(ch2Stage3Blocker_, HighPass(15.0), fs);
    AC::Load(ch2LowPass1_, LowPass(3000.0f, 1.0, fs), fs);
    AC::Load(ch2LowPass2_, LowPass(14000.0f, Db(-1.8f), fs), fs);
    // A shelf with 0.5957 / 1.6788 = 0.355 at DC, or -9 dB, and 1.6788 at the top, or +4.5 dB.
    const double w260 = Omega(260.0f, fs);
    AC::Load(ch1Net260_, Second(0.595662117, 1.2956867 / (0.3 * w260), 1.678804 / (w260 * w260), 1.67880404,
                                1.2956867 / (0.3 * w260), 1.0 / (w260 * w260)),
             fs);
    // A squared is 0.708, so this is a 3 dB dip.
    AC::Load(ch1SubDip_, Peak(32.0f, 0.7, 0.84139514, fs), fs);
    AC::Load(crunchLowPass_, LowPass(4000.0f, 1.0, fs), fs);
    AC::Load(ch2MidDip_, Peak(300.0f, 1.0, 0.7717915, fs), fs);
    // Unlike the input shelves, the two output shelves are not unity at DC. Both come to 0.251
    // there, or -12 dB, and rise to -7.5 and -7.3 dB.
    AC::Load(outShelf1_, Shelf(Db(-7.5f), 1066.84802, 1791.02881), fs);
    AC::Load(outShelf2_, Shelf(Db(-7.3f), 71.9069977, 123.529633), fs);
    AC::Load(outBlocker_, HighPass(15.0), fs);
    AC::Load(powerAmpBlocker_, HighPass(15.0), fs);
    AC::Load(ch2OutLowPass_, LowPass(8000.0f, 1.0, fs), fs);
    // A squared is 1.259, a lift of 2 dB around 200 Hz.
    AC::Load(ch2OutPeak_, Peak(200.0f, 1.0, 1.1220185, fs), fs);
}

// The sections GainMode recomputes (their formulas do not change with the mode).
void Amp::UpdateModeSections()
{
    if (!Designable())
        return;
    const float fs = sampleRate_;
    AC::Load(bottomPeak_, Peak(70.0f, 0.5, 1.2956867, fs), fs);
    AC::Load(ch2Cathode1_, First(1422.40649, 3.81092143, 1422.40649, 2.0), fs);
    // The lift is at the bottom: 2987.45 / 1189.33 = 2.51 at DC, or 8 dB, falling to unity above.
    AC::Load(ch2BottomShelf_, Shelf(1.0, 2987.45361, 1189.32666), fs);
}

void Amp::UpdateChannelShelves()
{
    if (!Designable())
        return;
    // Process runs both shelves on either channel, so the channel difference lives in the
    // coefficients and Channel has to call this after setting channel2_.
    AC::Load(levelShelf_, ShelfAt(10.0, channel2_ ? 4.0f : 3.0f), sampleRate_);
    AC::Load(midShelf_, ShelfAt(channel2_ ? 1000.0 : 1500.0, channel2_ ? -2.0f : -1.0f), sampleRate_);
}

void Amp::UpdateChannel1GainNetwork()
{
    UpdateChannel1GainNetwork(bottom_, bright_);
}

// Takes the switches as arguments so that SetSampleRate can design all four variants without
// touching bottom_ and bright_.
void Amp::UpdateChannel1GainNetwork(bool bottom, bool bright)
{
    if (!Designable())
        return;
    const double x = AC::AudioTaper(gain1_);
    // Numerator and denominator are both negative in these two forms, so the signs cancel. At x =
    // 1 each gives -100 / -120 or -1000 / -1200, which is 0.833 at DC. At x = 0 the numerator
    // vanishes while the denominator stays at -110 or -1100, so the network goes silent without a
    // division by zero.
    if (bottom) {
        if (bright)
            AC::Load(ch1Net1Bright_, First(-100.0 * x, x * (0.01 * x - 0.011), x * (100.0 * x - 110.0) - 110.0,
                                           x * (0.019 * x - 0.0209)),
                     sampleRate_);
        else
            AC::Load(ch1Net1_, First(-1000.0 * x, 0.0, x * (1000.0 * x - 1100.0) - 1100.0, x * (0.09 * x - 0.099)),
                     sampleRate_);
    } else {
        // Without Bottom the constant term of the numerator is 0 and DC is blocked. The bright
        // form keeps a squared term, so at x = 1 the top still passes at 0.0003 / 0.0005718 =
        // 0.52, while the plain form falls off.
        if (bright)
            AC::Load(ch1Net2Bright_, Second(0.0, 30.0 * x, x * (0.0033 - 0.003 * x), 2000.0 * (x + 1.0),
                                            x * (33.2 - 30.2 * x) + 33.22, x * (0.0062898 - 0.005718 * x)),
                     sampleRate_);
        else
            AC::Load(ch1Net2_, Second(0.0, 15000.0 * x, 0.0, 1000000.0 * (x + 1.0), x * (16590.0 - 15000.0 * x) + 16500.0,
                                      x * (1.485 - 1.35 * x)),
                     sampleRate_);
    }
}

void Amp::UpdateChannel2GainNetwork()
{
    if (!Designable())
        return;
    // At x = 0 the whole numerator is 0 and the channel is silent, with the denominator still well
    // above zero. At x = 1 the gain is 0 at DC and 0.02209 / 0.03994 = 0.55 at the top.
    const double x = AC::AudioTaper(gain2_);
    AC::Load(ch2Net_, Second(0.0, 2209.0 * x, x * (0.24299 - 0.2209 * x), x * (2307900.0 - 1470000.0 * x) + 737900.0,
                             x * (7764.541 - 7062.69 * x) + 2454.199 + 267.289, x * (0.43932593 - 0.3993872 * x)),
             sampleRate_);
}

namespace {
// The clamped bass knob (written back) and its taper.
double BassTaper(float& bass)
{
    // The clamp changes the stored knob itself. The exponent is log2(10), so halving the knob
    // divides the result by ten: 0.5 gives 0.1 and 0.25 gives 0.01.
    bass = std::clamp(bass, 0.01f, 1.0f);
    return std::pow(static_cast<double>(bass), 3.3219281);
}
} // namespace

// The three values must come as bass, mid, treble, the order of the powers in the table: the row
// {1, 1, 0} is weighted by l · mid, which is 0.1 · 0.5 = 0.05 with both knobs at half. Treble has
// a separate knob for each gain mode, so a change of highGain_ needs this again.
void Amp::UpdateToneEQ1Style0()
{
    const double l = BassTaper(bass1_);
    if (Designable())
        AC::LoadStack<TK::Filter::FilterOrder3_NEON, 3>(
            ch1Stack_[0], kCh1Style0, {l, mid1_, highGain_ ? treble1Crunch_ : treble1Clean_}, sampleRate_);
}

// The numbers in this table are vastly larger than in the other one. That makes no difference to
// the sound, since a factor common to numerator and denominator cancels.
void Amp::UpdateToneEQ1Style1()
{
    const double l = BassTaper(bass1_);
    if (Designable())
        AC::LoadStack<TK::Filter::FilterOrder3_NEON, 3>(
            ch1Stack_[1], kCh1Style1, {l, mid1_, highGain_ ? treble1Crunch_ : treble1Clean_}, sampleRate_);
}

// The mid knob follows style_ in both channel-two stacks. Process picks the stack by the same
// flag, so the one that is heard has its matching knob.
void Amp::UpdateToneEQ2Style0()
{
    const double l = BassTaper(bass2_);
    if (Designable())
        AC::LoadStack<TK::Filter::FilterOrder3_NEON, 3>(
            ch2Stack_[0], kCh2Style0, {l, style_ ? mid2Focused_ : mid2Open_, treble2_}, sampleRate_);
}

void Amp::UpdateToneEQ2Style1()
{
    const double l = BassTaper(bass2_);
    if (Designable())
        AC::LoadStack<TK::Filter::FilterOrder3_NEON, 3>(
            ch2Stack_[1], kCh2Style1, {l, style_ ? mid2Focused_ : mid2Open_, treble2_}, sampleRate_);
}

// Both styles are kept up to date, so Process can change stacks by index alone.
void Amp::UpdateChannel1Stacks()
{
    UpdateToneEQ1Style0();
    UpdateToneEQ1Style1();
}

void Amp::UpdateChannel2Stacks()
{
    UpdateToneEQ2Style0();
    UpdateToneEQ2Style1();
}

// The knob is squared, so the lift at 12 kHz is 16·p² dB: 4 dB at half and 16 dB at full. At 0, A
// is 1 and numerator and denominator are equal, which leaves the signal flat.
void Amp::UpdatePresence()
{
    if (Designable())
        AC::Load(presencePeak_, Peak(12000.0f, 0.1, std::pow(10.0, 16.0 * presence_ * presence_ / 40.0), sampleRate_),
                 sampleRate_);
}

void Amp::UpdateDepth()
{
    if (!Designable())
        return;
    // The depth is scaled by 0.7 before squaring, so full travel gives 14.5 · 0.49 = 7.1 dB and
    // half travel about 1.8 dB.
    const double d2 = static_cast<double>(depth_) * depth_ * 0.7 * 0.7;
    AC::Load(depthPeak_, Peak(100.0f, 0.25, std::pow(10.0, 14.5 * d2 / 40.0), sampleRate_), sampleRate_);
}

// Four volume knobs share one gain, and the channel and mode flags pick which one counts. It has
// to run again whenever either flag changes.
void Amp::UpdateVolumeGain()
{
    if (channel2_)
        volumeGain_ = highGain_ ? VolumeTaper(volume2High_, -10.0f) : VolumeTaper(volume2Low_, -10.0f);
    else
        volumeGain_ = highGain_ ? VolumeTaper(volume1Crunch_, -8.0f) : VolumeTaper(volume1Clean_, -11.0f);
}

// Stands in for channel two's extra stage in Process; the high-gain mode passes 5 dB more.
void Amp::UpdateChannel1Level()
{
    channel1Level_ = Db(highGain_ ? -13.0f : -18.0f);
}

void Amp::Gain1(float x)
{
    x = AmpCommon::KnobTravel(x);
    // Repeated values return early and spare a filter design.
    if (x == gain1_)
        return;
    gain1_ = x;
    // While channel two plays, the knob is only stored; Channel designs the network from it on the
    // way back.
    if (!channel2_)
        UpdateChannel1GainNetwork();
}

void Amp::Gain2(float x)
{
    x = AmpCommon::KnobTravel(x);
    if (x == gain2_)
        return;
    gain2_ = x;
    // Designed on either channel, unlike Gain1, so this network is current even when channel two
    // is off.
    UpdateChannel2GainNetwork();
}

void Amp::Volume1Clean(float x)
{
    x = AmpCommon::KnobTravel(x);
    volume1Clean_ = x;
    // A volume knob that is not in use is only stored. Channel and GainMode recompute the gain
    // when they bring it into play.
    if (!channel2_ && !highGain_)
        UpdateVolumeGain();
}

void Amp::Volume1Crunch(float x)
{
    x = AmpCommon::KnobTravel(x);
    volume1Crunch_ = x;
    if (!channel2_ && highGain_)
        UpdateVolumeGain();
}

void Amp::Volume2Low(float x)
{
    x = AmpCommon::KnobTravel(x);
    volume2Low_ = x;
    if (channel2_ && !highGain_)
        UpdateVolumeGain();
}

void Amp::Volume2High(float x)
{
    x = AmpCommon::KnobTravel(x);
    volume2High_ = x;
    if (channel2_ && highGain_)
        UpdateVolumeGain();
}

// The member is written before the update because the update methods read the knobs from the
// members.
#define TW_CHANNEL_KNOB(Name, member, update)                                                                       \
    void Amp::Name(float x)                                                                                         \
    {                                                                                                               \
        x = AmpCommon::KnobTravel(x);                                                                               \
        if (x == member)                                                                                            \
            return;                                                                                                 \
        member = x;                                                                                                 \
        update();                                                                                                   \
    }
TW_CHANNEL_KNOB(Bass1, bass1_, UpdateChannel1Stacks)
TW_CHANNEL_KNOB(Mid1, mid1_, UpdateChannel1Stacks)
TW_CHANNEL_KNOB(Treble1Clean, treble1Clean_, UpdateChannel1Stacks)
TW_CHANNEL_KNOB(Treble1Crunch, treble1Crunch_, UpdateChannel1Stacks)
TW_CHANNEL_KNOB(Bass2, bass2_, UpdateChannel2Stacks)
TW_CHANNEL_KNOB(Mid2Open, mid2Open_, UpdateChannel2Stacks)
TW_CHANNEL_KNOB(Mid2Focused, mid2Focused_, UpdateChannel2Stacks)
TW_CHANNEL_KNOB(Treble2, treble2_, UpdateChannel2Stacks)
TW_CHANNEL_KNOB(Presence, presence_, UpdatePresence)
TW_CHANNEL_KNOB(DepthPunch, depth_, UpdateDepth)
#undef TW_CHANNEL_KNOB

void Amp::Style(bool on)
{
    style_ = on;
    // Only channel two depends on style_ for a knob value. Channel one has both of its stacks
    // designed already and merely switches index.
    UpdateChannel2Stacks();
}

void Amp::Bottom(bool on)
{
    bottom_ = on;
    // The networks coming into use still hold signal from when they last ran, so they are cleared
    // before they are heard.
    if (on) {
        ch1Net1_.Reset();
        ch1Net1Bright_.Reset();
    } else {
        ch1Net2_.Reset();
        ch1Net2Bright_.Reset();
    }
    // Gain moves redesign just the selected network, so the one switched in may still carry an
    // older gain until this call.
    UpdateChannel1GainNetwork();
}

void Amp::Bright(bool on)
{
    bright_ = on;
    // Bright selects within both the Bottom and the plain pair, so one network of each is cleared.
    if (on) {
        ch1Net1Bright_.Reset();
        ch1Net2Bright_.Reset();
    } else {
        ch1Net1_.Reset();
        ch1Net2_.Reset();
    }
    UpdateChannel1GainNetwork();
}

void Amp::Channel(bool two)
{
    channel2_ = two;
    // Follows the assignment above, since the trims' channel offsets are read from channel2_.
    UpdateTrimGains();
    // Clears sections that stood idle while the other channel played, then refreshes the gains and
    // the network whose knobs may have moved in the meantime.
    if (!two) {
        UpdateChannel1Level();
        for (auto* f : {&ch1Net1_, &ch1Net1Bright_})
            f->Reset();
        for (auto* f : {&ch1Net2_, &ch1Net2Bright_, &bottomPeak_})
            f->Reset();
        ch1Stack_[0].Reset(), ch1Stack_[1].Reset();
        UpdateVolumeGain();
        // The crunch filters run on channel one in high gain only; in the clean mode GainMode
        // clears them once they are needed.
        if (highGain_)
            crunchLowPass_.Reset(), crunchAirDip_.Reset();
        UpdateChannel1GainNetwork();
    } else {
        ch2Net_.Reset(), ch2Cathode1_.Reset(), ch2Cathode2_.Reset();
        ch2Stack_[0].Reset(), ch2Stack_[1].Reset();
        ch2BottomShelf_.Reset(), ch2MidDip_.Reset();
        UpdateVolumeGain();
        UpdateChannel2GainNetwork();
    }
    UpdateChannelShelves();
}

void Amp::GainMode(bool high)
{
    highGain_ = high;
    // Both stack updates follow from here because highGain_ selects the treble knob of channel
    // one; the level and volume calls likewise read the new flag.
    UpdateModeSections();
    UpdateChannel1Stacks();
    UpdateChannel2Stacks();
    UpdateChannel1Level();
    UpdateVolumeGain();
    // These two start running again only with this change, so their leftover state is dropped
    // first.
    if (!channel2_ && high)
        crunchLowPass_.Reset(), crunchAirDip_.Reset();
}

void Amp::Process(const float* in, float* out, int n) noexcept
{
    // This is the one place that reads the input; from here on each step rewrites out.
    AC::ScaleBlock(in, out, n, preGain_);
    if (channel2_) {
        ch2MidPeak_.Process(out, n);
        ch2TrebleDip_.Process(out, n);
    }
    inputShelf1_.Process(out, n);
    inputShelf2_.Process(out, n);
    // Each waveshaper keeps its own slot in shapers_, because an oversampling stage carries filter
    // state that two curves must not share.
    AC::ShapeBlock(shapers_[0], clip1_, out, n);
    // The curve is uneven for positive and negative input and so creates DC, which would shift the
    // working point of the next stage if it were not blocked.
    stage1Blocker_.Process(out, n);
    if (!channel2_) {
        if (highGain_)
            crunchAirDip_.Process(out, n);
        // Must test the same flags as UpdateChannel1GainNetwork, or a network would play that the
        // knob does not design.
        if (bottom_) {
            bottomPeak_.Process(out, n);
            (bright_ ? ch1Net1Bright_ : ch1Net1_).Process(out, n);
        } else {
            (bright_ ? ch1Net2Bright_ : ch1Net2_).Process(out, n);
        }
    } else {
        ch2Net_.Process(out, n);
    }
    stage2Shelf1_.Process(out, n);
    stage2Shelf2_.Process(out, n);
    AC::ShapeBlock(shapers_[1], clip2_, out, n);
    stage2Blocker_.Process(out, n);
    if (!channel2_) {
        // Channel one has no third stage and takes a fixed level here instead.
        AC::ScaleBlock(out, n, channel1Level_);
    } else {
        (highGain_ ? ch2CouplingHigh_ : ch2CouplingLow_).Process(out, n);
        ch2Cathode1_.Process(out, n);
        ch2Cathode2_.Process(out, n);
        // This slot is used on channel two alone, which so passes through one more inverting stage
        // than channel one.
        AC::ShapeBlock(shapers_[2], clip3_, out, n);
        ch2Stage3Blocker_.Process(out, n);
        ch2LowPass1_.Process(out, n);
        ch2LowPass2_.Process(out, n);
    }
    levelShelf_.Process(out, n);
    AC::ShapeBlock(shapers_[3], clip4_, out, n);
    midShelf_.Process(out, n);
    if (!channel2_) {
        ch1Net260_.Process(out, n);
        ch1SubDip_.Process(out, n);
        if (highGain_)
            crunchLowPass_.Process(out, n);
        ch1Stack_[style_ ? 1 : 0].Process(out, n);
    } else {
        ch2MidDip_.Process(out, n);
        ch2Stack_[style_ ? 1 : 0].Process(out, n);
        // The bottom shelf has a separate switch for each gain mode.
        if (highGain_ ? hlBottom_ : llBottom_)
            ch2BottomShelf_.Process(out, n);
    }
    // The volume comes before another preamp stage and the power curve, so turning it up adds
    // distortion as well as loudness.
    AC::ScaleBlock(out, n, volumeGain_);
    outShelf1_.Process(out, n);
    outShelf2_.Process(out, n);
    AC::ShapeBlock(shapers_[4], clip6_, out, n);
    outBlocker_.Process(out, n);
    presencePeak_.Process(out, n);
    depthPeak_.Process(out, n);
    AC::ScaleBlock(out, n, powerAmpInGain_);
    // The limits are the curve's own peak, which is the figure OutputBound starts from.
    AC::ShapeBlock(shapers_[5], outputClip_, out, n, -VOutClipper::kPeak, VOutClipper::kPeak);
    // The blocker can double a peak: after a long hold at +33.6 its output has decayed to 0, and a
    // jump to -33.6 then comes out as -67.2.
    powerAmpBlocker_.Process(out, n);
    if (channel2_) {
        ch2OutLowPass_.Process(out, n);
        ch2OutPeak_.Process(out, n);
    }
    AC::ScaleBlock(out, n, powerAmpOutGain_);
}

} // namespace Vorn::Dorvek::FX::TWMO::EnglPowerball

// Stands outside the namespaces, hence the fully qualified class name.
TONEWELL_REGISTER_AMP(27, Vorn::Dorvek::FX::TWMO::EnglPowerball::Amp)
