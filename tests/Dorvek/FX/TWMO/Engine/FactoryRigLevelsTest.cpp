// Every amp as a new player first hears it: the factory knobs of its catalogue rows, mapped
// to model values the way the engine maps them and handed to the model's setters in
// parameter order, its catalogue cabinet and microphone, and six strings picked in turn at
// -6 dBFS peak through the whole chain. The amps must sit near one another in level, never reach the
// chain's final clip, and carry no DC. The two chain amps no product offers play at their
// construction values through the cabinet they would be paired with; they must sound like
// amps too, not like a fizz above 5 kHz.

#include "Application/Sources/Catalogue/EngineParameterMapper.h"
#include "Application/Sources/Catalogue/ParameterDisplayGroups.h"
#include "Dorvek/FX/TWMO/AmpegB15W/TWMO_AmpegB15W_Amp.h"
#include "Dorvek/FX/TWMO/AmpegSVTClassic/TWMO_AmpegSVTClassic_Module.h"
#include "Dorvek/FX/TWMO/BrekkaCragvel50/TWMO_BrekkaCragvel50_Amp.h"
#include "Dorvek/FX/TWMO/BrekkaGaleborn200/TWMO_BrekkaGaleborn200_Amp.h"
#include "Dorvek/FX/TWMO/BrekkaKV50/TWMO_BrekkaKV50_Amp.h"
#include "Dorvek/FX/TWMO/BrekkaMH200/TWMO_BrekkaMH200_Amp.h"
#include "Dorvek/FX/TWMO/BrekkaMH30/TWMO_BrekkaMH30_Amp.h"
#include "Dorvek/FX/TWMO/BrekkaWeeDread/TWMO_BrekkaWeeDread_Amp.h"
#include "Dorvek/FX/TWMO/Cabinet/TWMO_Cabinet_Module.h"
#include "Dorvek/FX/TWMO/Dravel65MorvaleReverb/TWMO_Dravel65MorvaleReverb_Module.h"
#include "Dorvek/FX/TWMO/DravelLowmark59/TWMO_DravelLowmark59_Module.h"
#include "Dorvek/FX/TWMO/DravelOstrelReverb/TWMO_DravelOstrelReverb_Module.h"
#include "Dorvek/FX/TWMO/DravelPavrine/TWMO_DravelPavrine_Amp.h"
#include "Dorvek/FX/TWMO/DravelVantorel/TWMO_DravelVantorel_Module.h"
#include "Dorvek/FX/TWMO/DravelWrenLark/TWMO_DravelWrenLark_Module.h"
#include "Dorvek/FX/TWMO/Engine/TWMO_Engine_Module.h"
#include "Dorvek/FX/TWMO/EnglDunmarr/TWMO_EnglDunmarr_Amp.h"
#include "Dorvek/FX/TWMO/EnglPowerballFull/TWMO_EnglPowerball_Amp.h"
#include "Dorvek/FX/TWMO/MarshallAFD100/TWMO_MarshallAFD100_Amp.h"
#include "Dorvek/FX/TWMO/MarshallJCM2555/TWMO_MarshallJCM2555_Module.h"
#include "Dorvek/FX/TWMO/MarshallJCM800/TWMO_MarshallJCM800_Module.h"
#include "Dorvek/FX/TWMO/MarshallJTM45MkIINonFlexi/TWMO_MarshallJTM45MkIINonFlexi_Amp.h"
#include "Dorvek/FX/TWMO/MesaTriple/TWMO_MesaTriple_Module.h"
#include "Dorvek/FX/TWMO/OstrelReverb/TWMO_OstrelReverb_Module.h"
#include "Dorvek/FX/TWMO/PeaveyRKT5150/TWMO_PeaveyRKT5150_Amp.h"
#include "Dorvek/FX/TWMO/RandallWarhead/TWMO_RandallWarhead_Amp.h"
#include "Dorvek/FX/TWMO/SoldanoSLO100/TWMO_SoldanoSLO100_Amp.h"
#include "Dorvek/FX/TWMO/VoxAC30/TWMO_VoxAC30_Module.h"

#include "Support/Measure.h"
#include "Support/Signals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace Engine = Vorn::Dorvek::FX::TWMO::Engine;
namespace TWMO = Vorn::Dorvek::FX::TWMO;
namespace Cabinet = TWMO::Cabinet;
using namespace TestSupport;

namespace {
// Samples handed to the chain per call. Play sets the chain's limit to 256, so a block of this
// length always fits.
constexpr int kBlock = 128;

// The model values of a product amp's factory knobs, by parameter index.
class FactoryValues {
public:
    // Keeps a span over the catalogue's rows and copies nothing, so the rows must outlive this
    // object.
    explicit FactoryValues(int productAmp) : rows_(AmpParameterRows(productAmp)) {}
    float operator()(std::size_t index) const
    {
        // The default takes two steps: first to the value the interface would show, then from that
        // to the model's value. Both need the row itself, because the mapping depends on it. The
        // index is not checked against the row count.
        const tParameterInfo* row = &rows_[index];
        return EngineParameterMapper::UIToDspValue(row, EngineParameterMapper::DefaultAsUIValue(row));
    }
    bool On(std::size_t index) const { return (*this)(index) != 0.0f; }
    // Truncates toward zero instead of rounding, so 2.9 would give 2.
    int Whole(std::size_t index) const { return static_cast<int>((*this)(index)); }
    // The catalogue's cabinet and microphone rows (the engine's cabinet row value t picks model t + 1).
    int CabinetModel() const { return Whole(RowNamed("CabModel")) + 1; }
    // Used as it stands, unlike the cabinet row: a mapped value of 3 means cabinet model 4 but
    // microphone 3.
    int Microphone() const { return Whole(RowNamed("MicModel")); }

private:
    // Looks the row up by the text of its name, since its position can differ between amps; the
    // first match wins. ADD_FAILURE records the failure without leaving the function, so a return
    // value is still needed after it.
    std::size_t RowNamed(const char* name) const
    {
        for (std::size_t i = 0; i < rows_.size(); ++i)
            if (std::strcmp(rows_[i].name, name) == 0)
                return i;
        ADD_FAILURE() << "no row " << name;
        return 0;
    }
    std::span<const tParameterInfo> rows_;
};

// The chain hands out untyped proxies; this recovers the concrete model behind one so that its own
// setters can be called. T must be the very type the chain built for the selected id. The
// reference points at the model inside the chain, which keeps ownership.
template <class T>
T& Held(Engine::Proxy* proxy)
{
    auto* held = dynamic_cast<Engine::ProxyImpl<T>*>(proxy);
    EXPECT_NE(held, nullptr);
    return *held->Model();
}

// One amp to play. productAmp numbers the catalogue's amps and chainAmp the engine's, so the two
// must be paired by hand. With productAmp at 0 or above, knobs must be set and the cabinet comes
// from the catalogue; at -1 knobs is not called and may be null.
struct RigCase {
    const char* name;
    int productAmp; // -1: a chain amp no product offers, at its construction values
    Engine::Amps chainAmp;
    // Sets the factory knobs in parameter order, as the engine binds the rows.
    void (*knobs)(Engine::Proxy*, const FactoryValues&);
    // Passed to the cabinet unchanged, without the + 1 that a catalogue row gets, so 17 here means
    // model 17. Product rigs leave both fields at 0 and Play does not read them for those.
    int cabinet = 0; // for the chain-only amps
    int microphone = 0;
};

using namespace TWMO;
// Built on the first call and shared afterwards, so the test can match its results to the rigs by
// index. Product amps 0 to 25 come first, then the two chain-only amps, 28 in all. The lambdas
// capture nothing, which is what lets them be stored as plain function pointers.
const std::vector<RigCase>& Rigs()
{
    static const std::vector<RigCase> rigs = {
        {"OstrelReverb", 0, Engine::kAmpOstrelReverb,
         [](Engine::Proxy* p, const FactoryValues& v) {
             auto& m = Held<OstrelReverb::Module>(p);
             // The comma operator runs these calls from left to right, which keeps the setters in
             // row order. The argument is the row index, so a setter moved along the line keeps
             // its value but changes its turn.
             m.Volume(v(0)), m.Bass(v(1)), m.Mid(v(2)), m.Treble(v(3)), m.Presence(v(4)), m.Reverb(v(5)),
                 m.TremoloSpeed(v(6)), m.TremoloDepth(v(7));
         }},
        {"VoxAC30", 1, Engine::kAmpVoxAC30,
         [](Engine::Proxy* p, const FactoryValues& v) {
             auto& m = Held<VoxAC30::Module>(p);
             m.Volume(v(0)), m.Bass(v(1)), m.Treble(v(2)), m.Tone(v(3)), m.Reverb(v(4));
         }},
        {"MarshallJCM800", 2, Engine::kAmpMarshallJCM800,
         [](Engine::Proxy* p, const FactoryValues& v) {
             auto& m = Held<MarshallJCM800::Module>(p);
             m.Gain(v(0)), m.Bass(v(1)), m.Mid(v(2)), m.Treble(v(3)), m.Presence(v(4)), m.Reverb(v(5)), m.Volume(v(6));
         }},
        {"MesaTriple", 3, Engine::kAmpMesaTriple,
         [](Engine::Proxy* p, const FactoryValues& v) {
             auto& m = Held<MesaTriple::Module>(p);
             m.Gain(v(0)), m.Bass(v(1)), m.Mid(v(2)), m.Treble(v(3)), m.Presence(v(4)), m.Reverb(v(5)), m.Volume(v(6));
         }},
        {"AmpegSVTClassic", 4, Engine::kAmpAmpegSVTClassic,
         [](Engine::Proxy* p, const FactoryValues& v) {
             auto& m = Held<AmpegSVTClassic::Module>(p);
             m.Gain(v(0)), m.Bass(v(1)), m.Mid(v(2)), m.Freq(v(3)), m.Treble(v(4)), m.Volume(v(5));
         }},
        {"DravelOstrelReverb", 5, Engine::kAmpDravelOstrelReverb,
         [](Engine::Proxy* p, const FactoryValues& v) {
             auto& m = Held<DravelOstrelReverb::Module>(p);
             // Row order belongs to each amp: here treble comes before bass, so this list cannot
             // be copied from the amp above. The last row is a switch and goes through On.
             m.Volume(v(0)), m.Treble(v(1)), m.Mid(v(2)), m.Bass(v(3)), m.Reverb(v(4)), m.TremoloSpeed(v(5)),
                 m.TremoloDepth(v(6)), m.Bright(v.On(7));
         }},
        {"DravelVantorel", 6, Engine::kAmpDravelVantorel,
         [](Engine::Proxy* p, const FactoryValues& v) {
             auto& m = Held<DravelVantorel::Module>(p);
             m.Gain1(v(0)), m.Gain2(v(1)), m.Treble(v(2)), m.Bass(v(3)), m.Mid(v(4)), m.Volume(v(5)), m.Reverb(v(6));
         }},
        {"DravelWrenLark", 7, Engine::kAmpDravelWrenLark,
         [](Engine::Proxy* p, const FactoryValues& v) {
             auto& m = Held<DravelWrenLark::Module>(p);
             m.Tone(v(0)), m.Volume(v(1));
         }},
        {"DravelLowmark59", 8, Engine::kAmpDravelLowmark59,
         [](Engine::Proxy* p, const FactoryValues& v) {
             auto& m = Held<DravelLowmark59::Module>(p);
             m.Presence(v(0)), m.Mid(v(1)), m.Bass(v(2)), m.Treble(v(3)), m.Volume(v(4));
         }},
        {"Dravel65MorvaleReverb", 9, Engine::kAmpDravel65MorvaleReverb,
         [](Engine::Proxy* p, const FactoryValues& v) {
             auto& m = Held<Dravel65MorvaleReverb::Module>(p);
             m.Volume(v(0)), m.Treble(v(1)), m.Bass(v(2)), m.Reverb(v(3)), m.Speed(v(4)), m.Intensity(v(5));
         }},
        {"MarshallAFD100", 10, Engine::kAmpMarshallAFD100,
         [](Engine::Proxy* p, const FactoryValues& v) {
             auto& m = Held<MarshallAFD100::Amp>(p);
             // The channel is a whole number rather than a switch, hence Whole instead of On.
             m.Gain(v(0)), m.Bass(v(1)), m.Mid(v(2)), m.Treble(v(3)), m.Presence(v(4)), m.Volume(v(5)),
                 m.Channel(v.Whole(6));
         }},
        {"MarshallJCM2555", 11, Engine::kAmpMarshallJCM2555,
         [](Engine::Proxy* p, const FactoryValues& v) {
             auto& m = Held<MarshallJCM2555::Module>(p);
             m.Gain(v(0)), m.Bass(v(1)), m.Mid(v(2)), m.Treble(v(3)), m.Presence(v(4)), m.LeadMaster(v(5)),
                 m.Master(v(6)), m.Lead(v.On(7));
         }},
        {"SoldanoSLO100", 12, Engine::kAmpSoldanoSLO100,
         [](Engine::Proxy* p, const FactoryValues& v) {
             auto& m = Held<SoldanoSLO100::Amp>(p);
             // Rows 1 to 3 are switches that sit between the two gain knobs, so the float rows
             // resume at 4.
             m.NormalGain(v(0)), m.Crunch(v.On(1)), m.Bright(v.On(2)), m.Overdrive(v.On(3)), m.ODGain(v(4)),
                 m.Bass(v(5)), m.Mid(v(6)), m.Treble(v(7)), m.NormalMaster(v(8)), m.ODMaster(v(9)), m.Presence(v(10));
         }},
        {"AmpegB15W", 13, Engine::kAmpAmpegB15W,
         [](Engine::Proxy* p, const FactoryValues& v) {
             auto& m = Held<AmpegB15W::Amp>(p);
             // These three switches compare with exactly 1, so a mapped value of 2 would count as
             // off here, where On would call it on.
             m.Gain(v(0)), m.Bass(v(1)), m.Mid(v(2)), m.Treble(v(3)), m.MidEq(static_cast<unsigned>(v.Whole(4))),
                 m.UltraLo(v(5) == 1.0f), m.UltraHi(v(6) == 1.0f), m.PowerAmpW(v(7) == 1.0f), m.Master(v(8));
         }},
        {"DravelPavrine", 14, Engine::kAmpDravelPavrine,
         [](Engine::Proxy* p, const FactoryValues& v) {
             auto& m = Held<DravelPavrine::Amp>(p);
             m.Gain(v(0)), m.Treble(v(1)), m.Mid(v(2)), m.Bass(v(3)), m.Reverb(v(4)), m.Speed(v(5)), m.Intensity(v(6)),
                 m.Bright(v(7) == 1.0f);
         }},
        {"MarshallJTM45MkIINonFlexi", 15, Engine::kAmpMarshallJTM45MkIINonFlexi,
         [](Engine::Proxy* p, const FactoryValues& v) {
             auto& m = Held<MarshallJTM45MkIINonFlexi::Amp>(p);
             // The row and the setter count in opposite directions: a row value of 0 selects
             // channel 1, and anything else selects channel 0.
             m.Presence(v(0)), m.Bass(v(1)), m.Mid(v(2)), m.Treble(v(3)), m.GainB(v(4)), m.GainN(v(5)),
                 m.Channel(v(6) == 0.0f ? 1 : 0);
         }},
        {"PeaveyRKT5150", 16, Engine::kAmpPeaveyRKT5150,
         [](Engine::Proxy* p, const FactoryValues& v) {
             auto& m = Held<PeaveyRKT5150::Amp>(p);
             m.Gain(v(0)), m.Bass(v(1)), m.Mid(v(2)), m.Treble(v(3)), m.Presence(v(4)), m.Volume(v(5));
         }},
        {"RandallWarhead", 17, Engine::kAmpRandallWarhead,
         [](Engine::Proxy* p, const FactoryValues& v) {
             auto& m = Held<RandallWarhead::Amp>(p);
             m.Gain(v(0)), m.Bass(v(1)), m.Mid(v(2)), m.MidFrequency(v(3)), m.Treble(v(4)), m.Volume(v(5));
             // The equaliser's nine bands lie in two runs of rows. Bands 0 to 4 read rows 6 to 10.
             for (unsigned band = 0; band < 5; ++band)
                 m.GEq(band, v(6 + band));
             // Bands 5 to 8 read rows 14 to 17, since 9 + 5 is 14. Rows 11 to 13 lie between the
             // runs and are not equaliser bands, so a single loop over consecutive rows would give
             // the upper bands the wrong values.
             for (unsigned band = 5; band < 9; ++band)
                 m.GEq(band, v(9 + band));
         }},
        {"BrekkaMH200", 18, Engine::kAmpBrekkaMH200,
         [](Engine::Proxy* p, const FactoryValues& v) {
             auto& m = Held<BrekkaMH200::Amp>(p);
             m.Gain(v(0)), m.Volume(v(1)), m.Treble(v(2)), m.Bass(v(3)), m.Mid(v(4));
         }},
        {"BrekkaMH30", 19, Engine::kAmpBrekkaMH30,
         [](Engine::Proxy* p, const FactoryValues& v) {
             auto& m = Held<BrekkaMH30::Amp>(p);
             m.Gain(v(0)), m.Bass(v(1)), m.Mid(v(2)), m.Treble(v(3)), m.Volume(v(4));
         }},
        {"BrekkaKV50", 20, Engine::kAmpBrekkaKV50,
         [](Engine::Proxy* p, const FactoryValues& v) {
             auto& m = Held<BrekkaKV50::Amp>(p);
             m.Volume(v(0)), m.Presence(v(1)), m.Bass(v(2)), m.Mid(v(3)), m.Treble(v(4)), m.Gain(v(5));
         }},
        {"BrekkaCragvel50", 21, Engine::kAmpBrekkaCragvel50,
         [](Engine::Proxy* p, const FactoryValues& v) {
             auto& m = Held<BrekkaCragvel50::Amp>(p);
             m.Gain(v(0)), m.Volume(v(1)), m.ReverbLevel(v(2)), m.Bass(v(3)), m.Mid(v(4)), m.Treble(v(5));
         }},
        {"BrekkaGaleborn200", 22, Engine::kAmpBrekkaGaleborn200,
         [](Engine::Proxy* p, const FactoryValues& v) {
             auto& m = Held<BrekkaGaleborn200::Amp>(p);
             m.Gain1(v(0)), m.Volume1(v(1)), m.Treble(v(2)), m.Mid(v(3)), m.Bass(v(4)), m.Gain2(v(5)), m.Volume2(v(6)),
                 m.Shape(v(7)), m.ReverbLevel(v(8)), m.Atten(v(9)), m.Channel(v.Whole(10));
         }},
        {"BrekkaWeeDread", 23, Engine::kAmpBrekkaWeeDread,
         [](Engine::Proxy* p, const FactoryValues& v) {
             auto& m = Held<BrekkaWeeDread::Amp>(p);
             m.Volume(v(0)), m.Tone(v(1)), m.Gain(v(2)), m.Power(v.Whole(3));
         }},
        {"EnglPowerball", 24, Engine::kAmpEnglPowerball,
         [](Engine::Proxy* p, const FactoryValues& v) {
             auto& m = Held<EnglPowerball::Amp>(p);
             // The indices jump from 10 to 14: rows 11 to 13 are not set here, and the remaining
             // knobs and switches carry on from 14 to 25.
             m.Gain1(v(0)), m.Gain2(v(1)), m.Volume1Clean(v(2)), m.Volume1Crunch(v(3)), m.Volume2Low(v(4)),
                 m.Volume2High(v(5)), m.Bass1(v(6)), m.Bass2(v(7)), m.Mid1(v(8)), m.Mid2Open(v(9)),
                 m.Mid2Focused(v(10)), m.Treble1Clean(v(14)), m.Treble1Crunch(v(15)), m.Treble2(v(16)),
                 m.Presence(v(17)), m.DepthPunch(v(18)), m.Channel(v.On(19)), m.Style(v.On(20)), m.GainMode(v.On(21)),
                 m.Bright(v.On(22)), m.Bottom(v.On(23)), m.LLBottom(v.On(24)), m.HLBottom(v.On(25));
         }},
        {"EnglDunmarr", 25, Engine::kAmpEnglDunmarr,
         [](Engine::Proxy* p, const FactoryValues& v) {
             auto& m = Held<EnglDunmarr::Amp>(p);
             // Contour reads row 14, not 11, with the same three-row gap as the amp above.
             m.GainClean(v(0)), m.GainLead(v(1)), m.VolumeClean(v(2)), m.VolumeLead(v(3)), m.Bass(v(4)), m.Mid(v(5)),
                 m.Treble(v(6)), m.Presence(v(7)), m.ChannelSelect(v.Whole(8)), m.ChannelMode(v.Whole(9)),
                 m.Bright(v.On(10)), m.Contour(v.On(14));
         }},
        {"BrekkaDualDread", -1, Engine::kAmpBrekkaDualDread, nullptr, 17, Cabinet::kMicSM57},
        {"BrekkaKV120", -1, Engine::kAmpBrekkaKV120, nullptr, 16, Cabinet::kMicU87},
    };
    return rigs;
}

// Six strings from E2 to E4 picked one after another, 0.4 s apart, each left ringing, the
// mix at -6 dBFS peak.
const std::vector<float>& PluckedChord()
{
    // Computed once and then shared, so every amp hears identical samples and the levels can be
    // compared.
    static const std::vector<float> chord = [] {
        const int spacing = static_cast<int>(0.4 * kSampleRate);
        const int ring = 3 * static_cast<int>(kSampleRate);
        // The last of the six strings starts after five spacings and rings in full, which fixes
        // the length. At 44100 Hz that would be 5 * 17640 + 132300 = 220500 samples, or five
        // seconds.
        std::vector<double> sum(static_cast<std::size_t>(5 * spacing + ring), 0.0);
        int start = 0;
        // The open strings of a guitar in standard tuning, lowest first. Each is added at its own
        // start offset, so the earlier ones are still sounding when the next begins.
        for (double f : {82.41, 110.0, 146.83, 196.0, 246.94, 329.63}) {
            const auto s = PluckedString(f, 1.0, ring);
            for (std::size_t i = 0; i < s.size(); ++i)
                sum[static_cast<std::size_t>(start) + i] += s[i];
            start += spacing;
        }
        // The peak is taken from the finished mix, because overlapping strings can add up to more
        // than any one of them.
        double peak = 0.0;
        for (double v : sum)
            peak = std::max(peak, std::fabs(v));
        std::vector<float> out(sum.size());
        // Scales the largest sample to 0.5, which is -6 dBFS. With a peak of 2.5, a sample of 1.0
        // becomes 0.2. The mix must not be silent, as the peak is the divisor.
        for (std::size_t i = 0; i < sum.size(); ++i)
            out[i] = static_cast<float>(0.5 * sum[i] / peak);
        return out;
    }();
    return chord;
}

// What is measured on one rig's output. mean is the DC offset, atClip counts samples, and
// above5kHz is a fraction from 0 to 1 that the test prints as a percentage.
struct Heard {
    double rmsDb = 0.0;
    double mean = 0.0;
    std::size_t atClip = 0;
    double above5kHz = 0.0;
};

// Selects the amp, sets its knobs and cabinet, resets it so its glides start at the knobs
// (a fade-in after selection is the engine's matter, not the amp's level) and plays the
// strings through the whole chain.
Heard Play(const RigCase& rig)
{
    // A new chain for each rig, so no tails, knobs or cabinet settings carry over from the amp
    // before.
    Engine::Module chain;
    chain.SetMaxBufferSize(256);
    chain.SetSampleRate(static_cast<float>(kSampleRate));
    // Must come before the knobs are set: the proxy fetched for the amp section below has to hold
    // this amp's model, or Held would look for the wrong type.
    chain.SelectAmp(rig.chainAmp);
    auto& cabinet = Held<Cabinet::Module>(chain.SectionProxy(Engine::kSectionCabinet));
    if (rig.productAmp >= 0) {
        const FactoryValues values(rig.productAmp);
        rig.knobs(chain.SectionProxy(Engine::kSectionAmp), values);
        cabinet.Model(static_cast<Cabinet::Models>(values.CabinetModel()));
        cabinet.Mic(static_cast<Cabinet::Mics>(values.Microphone()));
    } else {
        // No knobs are turned on this path, so the amp plays as its constructor left it.
        cabinet.Model(static_cast<Cabinet::Models>(rig.cabinet));
        cabinet.Mic(static_cast<Cabinet::Mics>(rig.microphone));
    }
    // Has to follow the knob setters, since a reset before them would leave the glides to run
    // during the measurement. Only the amp section is reset.
    chain.SectionWrapper(Engine::kSectionAmp)->Reset();
    // Runs in place: Process gets the same pointer for input and output. The shared chord itself
    // is const, and the rendered result comes back as a separate buffer.
    const auto out = RenderInBlocks(PluckedChord(), kBlock, [&](float* io, int n) { chain.Process(io, io, n); });

    Heard h;
    h.rmsDb = ToDb(Rms(out));
    for (float v : out) {
        h.mean += v;
        // Counts full scale in either polarity. A sample that reaches exactly 1.0 counts too,
        // because that is where a clipped one would rest.
        h.atClip += std::fabs(v) >= 1.0f ? 1u : 0u;
    }
    h.mean /= static_cast<double>(out.size());
    h.above5kHz = EnergyFractionAbove(out, 5000.0);
    return h;
}
} // namespace

// Works in two passes, because an amp can be judged against the others only once all of them have
// been played.
TEST(FactoryRigLevels, EveryAmpIsNearTheOthersUnclippedAndFreeOfDc)
{
    std::vector<Heard> heard;
    std::vector<double> levels;
    for (const RigCase& rig : Rigs()) {
        heard.push_back(Play(rig));
        levels.push_back(heard.back().rmsDb);
    }
    std::vector<double> sorted = levels;
    std::sort(sorted.begin(), sorted.end());
    // Averages the two middle values when the count is even and takes the middle one twice when it
    // is odd. For 28 rigs these are indices 13 and 14; for 5 both would be index 2.
    const double median = 0.5 * (sorted[(sorted.size() - 1) / 2] + sorted[sorted.size() / 2]);

    for (std::size_t i = 0; i < Rigs().size(); ++i) {
        const Heard& h = heard[i];
        // The trace stays active until the end of this iteration, so any failure below names the
        // amp and prints all its figures. The checks are EXPECTs, so one bad amp does not hide
        // those after it.
        SCOPED_TRACE(std::string(Rigs()[i].name) + ": " + std::to_string(h.rmsDb) + " dBFS RMS (median " +
                     std::to_string(median) + "), DC " + std::to_string(h.mean) + ", " + std::to_string(h.atClip) +
                     " samples at the clip, " + std::to_string(100.0 * h.above5kHz) + " % above 5 kHz");
        // With a median of -20 dBFS, an amp may lie between -30 and -10. A median is used because
        // one very loud or quiet amp hardly moves it, whereas it would pull an average.
        EXPECT_NEAR(h.rmsDb, median, 10.0);
        EXPECT_EQ(h.atClip, 0u);
        // An offset of 0.002 of full scale is about -54 dBFS. The sign is dropped, so an offset
        // either way counts.
        EXPECT_LT(std::fabs(h.mean), 0.002);
        // At most a tenth of the energy may lie above 5 kHz, which is how fizz is told from an amp
        // played through a cabinet.
        EXPECT_LT(h.above5kHz, 0.10);
    }
}
