/*
 * Ties the rows of each model's table to the DSP methods they drive. Two tables give a setter
 * function for a stomp or amp index and a row; separate switches cover what a plain float setter
 * can't express: synchronised tempo, tilt steering, live readouts and amp trims. A value arrives
 * as a float, and the bound function looks for the expected model in the proxy, converts the value
 * to the type the method wants and calls it. Model and row numbers are positions in the
 * catalogue's tables, so both sides must change together.
 */
#include "Application/Sources/Engine/ModelSetterTables.h"

#include "Dorvek/FX/CNMO/DeEsser/CNMO_DeEsser_Module.h"
#include "Dorvek/FX/CNMO/VoicePitchFXChain/CNMO_VoicePitchFXChain_WrapperChoir.h"
#include "Dorvek/FX/CNMO/VoicePitchFXChain/CNMO_VoicePitchFXChain_WrapperDouble.h"
#include "Dorvek/FX/CNMO/VoicePitchFXChain/CNMO_VoicePitchFXChain_WrapperMorph.h"
#include "Dorvek/FX/CNMO/VoicePitchFXChain/CNMO_VoicePitchFXChain_WrapperPitchFix.h"
#include "Dorvek/FX/CNMO/VoicePitchFXChain/CNMO_VoicePitchFXChain_WrapperWhammy.h"
#include "Dorvek/FX/TWMO/AmpegB15W/TWMO_AmpegB15W_Amp.h"
#include "Dorvek/FX/TWMO/AmpegSVTClassic/TWMO_AmpegSVTClassic_Module.h"
#include "Dorvek/FX/TWMO/BigMuffPi/TWMO_BigMuffPi_Module.h"
#include "Dorvek/FX/TWMO/Booster/Booster.h"
#include "Dorvek/FX/TWMO/BossDD3/TWMO_BossDD3_Module.h"
#include "Dorvek/FX/TWMO/BossHM2/TWMO_BossHM2_Module.h"
#include "Dorvek/FX/TWMO/BrekkaDelay/TWMO_BrekkaDelay_Module.h"
#include "Dorvek/FX/TWMO/BrekkaCragvel50/TWMO_BrekkaCragvel50_Amp.h"
#include "Dorvek/FX/TWMO/BrekkaDistortion/BrekkaDistortion.h"
#include "Dorvek/FX/TWMO/BrekkaGaleborn200/TWMO_BrekkaGaleborn200_Amp.h"
#include "Dorvek/FX/TWMO/BrekkaKV50/TWMO_BrekkaKV50_Amp.h"
#include "Dorvek/FX/TWMO/BrekkaMH200/TWMO_BrekkaMH200_Amp.h"
#include "Dorvek/FX/TWMO/BrekkaMH30/TWMO_BrekkaMH30_Amp.h"
#include "Dorvek/FX/TWMO/BrekkaTremolo/BrekkaTremolo.h"
#include "Dorvek/FX/TWMO/BrekkaWeeDread/TWMO_BrekkaWeeDread_Amp.h"
#include "Dorvek/FX/TWMO/Chorus/Chorus.h"
#include "Dorvek/FX/TWMO/Delay/TWMO_Delay_Module.h"
#include "Dorvek/FX/TWMO/Distortion/Distortion.h"
#include "Dorvek/FX/TWMO/Dravel65MorvaleReverb/TWMO_Dravel65MorvaleReverb_Module.h"
#include "Dorvek/FX/TWMO/DravelCompressor/DravelCompressor.h"
#include "Dorvek/FX/TWMO/DravelGrister/TWMO_DravelGrister_Module.h"
#include "Dorvek/FX/TWMO/DravelLowmark59/TWMO_DravelLowmark59_Module.h"
#include "Dorvek/FX/TWMO/DravelOstrelReverb/TWMO_DravelOstrelReverb_Module.h"
#include "Dorvek/FX/TWMO/DravelOverdrive/DravelOverdrive.h"
#include "Dorvek/FX/TWMO/DravelPavrine/TWMO_DravelPavrine_Amp.h"
#include "Dorvek/FX/TWMO/DravelPhaser/DravelPhaser.h"
#include "Dorvek/FX/TWMO/DravelVantorel/TWMO_DravelVantorel_Module.h"
#include "Dorvek/FX/TWMO/DravelWrenLark/TWMO_DravelWrenLark_Module.h"
#include "Dorvek/FX/TWMO/DunlopCW/TWMO_DunlopCW_Module.h"
#include "Dorvek/FX/TWMO/DynaComp/DynaComp.h"
#include "Dorvek/FX/TWMO/EnglDunmarr/TWMO_EnglDunmarr_Amp.h"
#include "Dorvek/FX/TWMO/EnglPowerball/TWMO_EnglPowerball_Amp.h"
#include "Dorvek/FX/TWMO/EnvelopeFilter/EnvelopeFilter.h"
#include "Dorvek/FX/TWMO/Flanger/Flanger.h"
#include "Dorvek/FX/TWMO/Fuzz/Fuzz.h"
#include "Dorvek/FX/TWMO/FuzzFace/FuzzFace.h"
#include "Dorvek/FX/TWMO/GraphicEq/GraphicEq.h"
#include "Dorvek/FX/TWMO/Limiter/Limiter.h"
#include "Dorvek/FX/TWMO/MXR117Flanger/TWMO_MXR117Flanger_Module.h"
#include "Dorvek/FX/TWMO/MXRBlueBox/TWMO_MXRBlueBox_Module.h"
#include "Dorvek/FX/TWMO/MXRStereoChorus/MXRStereoChorus.h"
#include "Dorvek/FX/TWMO/MarshallAFD100/TWMO_MarshallAFD100_Amp.h"
#include "Dorvek/FX/TWMO/MarshallJCM2555/TWMO_MarshallJCM2555_Module.h"
#include "Dorvek/FX/TWMO/MarshallJCM800/TWMO_MarshallJCM800_Module.h"
#include "Dorvek/FX/TWMO/MarshallJTM45MkIINonFlexi/TWMO_MarshallJTM45MkIINonFlexi_Amp.h"
#include "Dorvek/FX/TWMO/MesaTriple/TWMO_MesaTriple_Module.h"
#include "Dorvek/FX/TWMO/NoiseFilter/NoiseFilter.h"
#include "Dorvek/FX/TWMO/Octaver/Octaver.h"
#include "Dorvek/FX/TWMO/Octavia/Octavia.h"
#include "Dorvek/FX/TWMO/OstrelReverb/TWMO_OstrelReverb_Module.h"
#include "Dorvek/FX/TWMO/Overdrive/Overdrive.h"
#include "Dorvek/FX/TWMO/ParametricEq/ParametricEq.h"
#include "Dorvek/FX/TWMO/PeaveyRKT5150/TWMO_PeaveyRKT5150_Amp.h"
#include "Dorvek/FX/TWMO/Phaser/Phaser.h"
#include "Dorvek/FX/TWMO/RandallWarhead/TWMO_RandallWarhead_Amp.h"
#include "Dorvek/FX/TWMO/Reverb/Reverb.h"
#include "Dorvek/FX/TWMO/SoldanoSLO100/TWMO_SoldanoSLO100_Amp.h"
#include "Dorvek/FX/TWMO/TRexSkarvell/TWMO_TRexSkarvell_Module.h"
#include "Dorvek/FX/TWMO/TapeEcho/TWMO_TapeEcho_Module.h"
#include "Dorvek/FX/TWMO/VoxAC30/TWMO_VoxAC30_Module.h"
#include "Dorvek/FX/TWMO/Wah/Wah.h"
#include "Dorvek/FX/TWX/MXRSmartGate/MXRSmartGate.h"
#include "Dorvek/FX/TWX/UniVibe/UniVibe.h"
#include "Dorvek/FX/TWX/VoxWah/TWX_VoxWah_Module.h"

namespace ModelBindings {

namespace {
using namespace Vorn::Dorvek::FX::TWMO;
namespace TWX = Vorn::Dorvek::FX::TWX;
namespace CNMO = Vorn::Dorvek::FX::CNMO;
using Vorn::Dorvek::TK::BPM;

// Turns a row's float into a whole choice by cutting toward zero: 2.9 gives 2 and -0.5 gives 0, so
// a range test made afterwards lets values just below zero through as 0. The value must fit an
// int, since C++ leaves the conversion undefined otherwise.
int Truncated(float v)
{
    return static_cast<int>(v);
}
// The test comes before the cast because converting a float of -1 or below to unsigned is
// undefined. 2.9 gives 2, while -3 and a NaN, which fails the comparison, give 0.
unsigned TruncatedUnsigned(float v)
{
    return v > 0.0f ? static_cast<unsigned>(v) : 0u;
}

// Adapter for delay models, whose Delay method has a form taking tempo, division and tuplet beside
// the one taking a single float. Each instantiation is an ordinary function whose address fits
// TempoBinding; it does nothing when the proxy holds another model.
template <class Model>
void TempoDelay(Proxy* proxy, float bpm, BPM::TimeDivision d, BPM::Tuplet t)
{
    if (auto* m = As<Model>(proxy))
        m->Delay(bpm, d, t);
}
} // namespace

// Returns the table indexed first by stomp, then by row. A lambda builds it on the first call, and
// the reference stays good for the rest of the program; because the result initialises a
// function-local static, simultaneous first calls still build it once.
const StompSetterTable& StompSetters()
{
    static const StompSetterTable table = [] {
        StompSetterTable t{};
        // The lists are positional: an entry's place is its row number, so a row with no setter
        // needs a nullptr to keep later ones in place. Here row 3 is the division row that
        // StompTempo reports for stomp 0, row 4 has no setter and BPMSync lands on row 5. Rows
        // after the last entry stay null.
        t[0] = {TW_BIND(Delay::Module, Level(v)), TW_BIND(Delay::Module, Delay(v)), TW_BIND(Delay::Module, Feedback(v)),
                nullptr, nullptr, TW_BIND(Delay::Module, BPMSync(v != 0.0f))};
        t[1] = {TW_BIND(Fuzz::Module, Drive(v)), TW_BIND(Fuzz::Module, Volume(v))};
        t[2] = {TW_BIND(Distortion::Module, Level(v)), TW_BIND(Distortion::Module, Character(v)),
                TW_BIND(Distortion::Module, Tone(v)), TW_BIND(Distortion::Module, Gain(v))};
        t[3] = {TW_BIND(Overdrive::Module, Tone(v)), TW_BIND(Overdrive::Module, Gain(v)), TW_BIND(Overdrive::Module, Level(v))};
        // Any value but zero switches auto on. The tilt row, 2 in StompTilt, lies past these two
        // entries and so has no setter here.
        t[4] = {TW_BIND(Wah::Module, Wah(v)), TW_BIND(Wah::Module, Auto(v != 0.0f))};
        t[5] = {TW_BIND(EnvelopeFilter::Module, Resonance(v)), TW_BIND(EnvelopeFilter::Module, Depth(v)),
                TW_BIND(EnvelopeFilter::Module, Freq(v))};
        t[6] = {TW_BIND(Chorus::Module, Level(v)), TW_BIND(Chorus::Module, Depth(v)), TW_BIND(Chorus::Module, Rate(v))};
        // Row 4 is the division row of StompTempo's case 7 and row 5 is empty too, which puts
        // BPMSync on row 6.
        t[7] = {TW_BIND(Flanger::Module, Level(v)), TW_BIND(Flanger::Module, Depth(v)), TW_BIND(Flanger::Module, Rate(v)),
                TW_BIND(Flanger::Module, Feedback(v)), nullptr, nullptr, TW_BIND(Flanger::Module, BPMSync(v != 0.0f))};
        // Row 1 is the division row, row 2 is empty and BPMSync is row 3. A synchronised speed
        // goes through the three-argument form of Speed in StompTempo.
        t[8] = {TW_BIND(Phaser::Module, Speed(v)), nullptr, nullptr, TW_BIND(Phaser::Module, BPMSync(v != 0.0f))};
        t[9] = {TW_BIND(Octaver::Module, Dry(v)), TW_BIND(Octaver::Module, Octave(v))};
        t[10] = {TW_BIND(NoiseFilter::Module, Depth(v))};
        // Index 11 is skipped, the one gap between 0 and 44, and keeps the null entries of the
        // value-initialised table.
        t[12] = {TW_BIND(DynaComp::Module, Level(v)), TW_BIND(DynaComp::Module, Compression(v))};
        t[13] = {TW_BIND(Limiter::Module, Limit(v)), TW_BIND(Limiter::Module, Level(v))};
        t[14] = {TW_BIND(Reverb::Module, Mix(v)), TW_BIND(Reverb::Module, Color(v)), TW_BIND(Reverb::Module, DecayTime(v))};
        t[15] = {TW_BIND(ParametricEq::Module, Gain(v)), TW_BIND(ParametricEq::Module, F(v)), TW_BIND(ParametricEq::Module, Q(v)),
                 TW_BIND(ParametricEq::Module, Level(v))};
        // One method serves six rows, with the band number fixed in each entry: rows 0 to 5 are
        // bands 0 to 5 and row 6 is the master level. Swapped entries would still compile and move
        // a row to another band.
        t[16] = {TW_BIND(GraphicEq::Module, BandGain(0, v)), TW_BIND(GraphicEq::Module, BandGain(1, v)),
                 TW_BIND(GraphicEq::Module, BandGain(2, v)), TW_BIND(GraphicEq::Module, BandGain(3, v)),
                 TW_BIND(GraphicEq::Module, BandGain(4, v)), TW_BIND(GraphicEq::Module, BandGain(5, v)),
                 TW_BIND(GraphicEq::Module, MasterLevel(v))};
        t[17] = {TW_BIND(DravelGrister::Module, Volume(v)), TW_BIND(DravelGrister::Module, Sustain(v)),
                 TW_BIND(DravelGrister::Module, Blend(v)), TW_BIND(DravelGrister::Module, Tone(v)),
                 TW_BIND(DravelGrister::Module, ToneOn(v != 0.0f))};
        t[18] = {TW_BIND(DravelOverdrive::Module, Level(v)), TW_BIND(DravelOverdrive::Module, Tone(v)),
                 TW_BIND(DravelOverdrive::Module, Gain(v))};
        // Five continuous rows come first, so the division row is 5 and BPMSync is 7, against 3
        // and 5 for stomps 0 and 32. A change to this order has to be matched in StompTempo's case
        // 19.
        t[19] = {TW_BIND(TapeEcho::Module, Level(v)), TW_BIND(TapeEcho::Module, Delay(v)), TW_BIND(TapeEcho::Module, Feedback(v)),
                 TW_BIND(TapeEcho::Module, Brightness(v)), TW_BIND(TapeEcho::Module, Wow(v)), nullptr, nullptr,
                 TW_BIND(TapeEcho::Module, BPMSync(v != 0.0f))};
        t[20] = {TW_BIND(DravelPhaser::Module, Int(v)), TW_BIND(DravelPhaser::Module, Freq(v)), TW_BIND(DravelPhaser::Module, Speed(v))};
        // This row is a four-way choice, not a level, and needs a function of its own. The leading
        // plus turns the captureless lambda into a plain function pointer.
        t[21] = {+[](Proxy* proxy, float v) {
            // The compression sent for choices 0 to 3; for example, 2.6 truncates to 2 and sends
            // 0.7.
            static constexpr float kCompression[] = {0.2f, 0.55f, 0.7f, 0.92f};
            const int choice = Truncated(v);
            // Model and range are both checked before the array is read. Choices of 4 and above or
            // -1 and below are dropped, leaving the compression as it was, while -0.5 has already
            // become 0 and sends 0.2.
            if (auto* m = As<DravelCompressor::Module>(proxy); m && choice >= 0 && choice <= 3)
                m->Compression(kCompression[choice]);
        }};
        using Double = CNMO::VoicePitchFXChain::WrapperDouble;
        using Choir = CNMO::VoicePitchFXChain::WrapperChoir;
        using PitchFix = CNMO::VoicePitchFXChain::WrapperPitchFix;
        using Morph = CNMO::VoicePitchFXChain::WrapperMorph;
        using Whammy = CNMO::VoicePitchFXChain::WrapperWhammy;
        // Mode goes through the unsigned conversion and back to int, so a negative value selects 0
        // instead of reaching the method.
        t[22] = {TW_BIND(Double, Volume(v)), TW_BIND(Double, Pan(v)), TW_BIND(Double, Delay(v)), TW_BIND(Double, DryWet(v)),
                 TW_BIND(Double, Mode(static_cast<int>(TruncatedUnsigned(v))))};
        // Voices 0 to 2 repeat in groups: volumes on rows 0 to 2, pans on 3 to 5, enables on 9 to
        // 11 and intervals on 12 to 14, with key, dry/wet and scale between them on 6 to 8. The
        // enables truncate first, so 0.5 is off and 1 is on, where a plain non-zero test would
        // take 0.5 as on. Intervals keep their sign: -2.7 becomes -2.
        t[24] = {TW_BIND(Choir, VoiceVolume(0, v)),
                 TW_BIND(Choir, VoiceVolume(1, v)),
                 TW_BIND(Choir, VoiceVolume(2, v)),
                 TW_BIND(Choir, VoicePan(0, v)),
                 TW_BIND(Choir, VoicePan(1, v)),
                 TW_BIND(Choir, VoicePan(2, v)),
                 TW_BIND(Choir, Key(Truncated(v))),
                 TW_BIND(Choir, DryWet(v)),
                 TW_BIND(Choir, Scale(Truncated(v))),
                 TW_BIND(Choir, VoiceEnable(0, Truncated(v) > 0)),
                 TW_BIND(Choir, VoiceEnable(1, Truncated(v) > 0)),
                 TW_BIND(Choir, VoiceEnable(2, Truncated(v) > 0)),
                 TW_BIND(Choir, VoiceInterval(0, Truncated(v))),
                 TW_BIND(Choir, VoiceInterval(1, Truncated(v))),
                 TW_BIND(Choir, VoiceInterval(2, Truncated(v)))};
        // Only modes 1 and 2 reach the model; 0, 3 or another value is ignored and the mode in
        // force stays.
        t[25] = {+[](Proxy* proxy, float v) {
                     const int mode = Truncated(v);
                     if (auto* m = As<PitchFix>(proxy); m && (mode == 1 || mode == 2))
                         m->Mode(mode);
                 },
                 TW_BIND(PitchFix, Scale(Truncated(v))), TW_BIND(PitchFix, Key(Truncated(v)))};
        // X takes the float as it is, while Y is cut to a whole number, so 1.8 sends 1.
        t[26] = {TW_BIND(Morph, X(v)), TW_BIND(Morph, Y(Truncated(v)))};
        // Assigned beside the other voice-chain wrappers and not in index order, which makes no
        // difference to the table. Its tilt row, 5, lies past these entries, so rows 3 to 5 have
        // no setter here.
        t[40] = {TW_BIND(Whammy, Pedal(v)), TW_BIND(Whammy, ModeBend(Truncated(v))), TW_BIND(Whammy, ModeHarm(Truncated(v)))};
        // Mode receives v without Truncated, so any narrowing is left to the method's parameter
        // type. Type is switched on by any non-zero value.
        t[23] = {TW_BIND(CNMO::DeEsser::Module, Output(v)), TW_BIND(CNMO::DeEsser::Module, Mode(v)),
                 TW_BIND(CNMO::DeEsser::Module, Type(v != 0.0f))};
        t[27] = {TW_BIND(TWX::MXRSmartGate::Module, TriggerLevel(v)), nullptr, +[](Proxy* proxy, float v) {
                     const int mode = Truncated(v);
                     // The range test comes before the cast, so ModeID is made only from 0, 1 or 2
                     // and other values leave the mode alone. For example, 1.7 selects mode 1.
                     if (auto* m = As<TWX::MXRSmartGate::Module>(proxy); m && mode >= 0 && mode <= 2)
                         m->Mode(static_cast<TWX::MXRSmartGate::Module::ModeID>(mode));
                 }};
        // Row 4 is the tilt row of StompTilt's case 28 and row 5 has no setter, which leaves
        // DistOn on row 6. Row 0 passes v to Wah unscaled, whereas the tilt setter rescales its
        // value first.
        t[28] = {TW_BIND(DunlopCW::Module, Wah(v)), TW_BIND(DunlopCW::Module, Distortion(v)), TW_BIND(DunlopCW::Module, Volume(v)),
                 TW_BIND(DunlopCW::Module, Auto(v != 0.0f)), nullptr, nullptr, TW_BIND(DunlopCW::Module, DistOn(v != 0.0f))};
        t[29] = {TW_BIND(MXRBlueBox::Module, Level(v)), TW_BIND(MXRBlueBox::Module, Blend(v))};
        t[30] = {TW_BIND(Booster::Module, Gain(v))};
        t[31] = {TW_BIND(MXRStereoChorus::Module, Intensity(v)), TW_BIND(MXRStereoChorus::Module, Width(v)),
                 TW_BIND(MXRStereoChorus::Module, Rate(v)), TW_BIND(MXRStereoChorus::Module, Bass(v)),
                 TW_BIND(MXRStereoChorus::Module, Treble(v))};
        // Same row layout as stomp 0, with the division on row 3 and the sync switch on row 5, so
        // StompTempo reports 3 for both.
        t[32] = {TW_BIND(BossDD3::Module, Level(v)), TW_BIND(BossDD3::Module, Delay(v)), TW_BIND(BossDD3::Module, Feedback(v)),
                 nullptr, nullptr, TW_BIND(BossDD3::Module, BPMSync(v != 0.0f))};
        // Row 4 has no setter. The two switches test differently: Voice turns on for any non-zero
        // value, BoostSwitch only for exactly 1, so 0.5 means voice on and boost off. Boost on row
        // 6 is the continuous amount, separate from its switch on row 7.
        t[33] = {TW_BIND(TRexSkarvell::Module, Gain(v)), TW_BIND(TRexSkarvell::Module, Tone(v)), TW_BIND(TRexSkarvell::Module, Mix(v)),
                 TW_BIND(TRexSkarvell::Module, Level(v)), nullptr, TW_BIND(TRexSkarvell::Module, Voice(v != 0.0f)),
                 TW_BIND(TRexSkarvell::Module, Boost(v)), TW_BIND(TRexSkarvell::Module, BoostSwitch(v == 1.0f))};
        t[34] = {TW_BIND(BigMuffPi::Module, Sustain(v)), TW_BIND(BigMuffPi::Module, Tone(v)), TW_BIND(BigMuffPi::Module, Volume(v))};
        t[35] = {TW_BIND(BossHM2::Module, Dist(v)), TW_BIND(BossHM2::Module, ColorL(v)), TW_BIND(BossHM2::Module, ColorH(v)),
                 TW_BIND(BossHM2::Module, Level(v))};
        t[36] = {TW_BIND(FuzzFace::Module, Fuzz(v)), TW_BIND(FuzzFace::Module, Volume(v))};
        t[37] = {TW_BIND(Octavia::Module, Fuzz(v)), TW_BIND(Octavia::Module, Volume(v))};
        // The last row is inverted: ModeChorus gets true unless v is exactly 1, so 0 turns it on
        // and 1 turns it off.
        t[38] = {TW_BIND(TWX::UniVibe::Module, Rate(v)), TW_BIND(TWX::UniVibe::Module, Intensity(v)),
                 TW_BIND(TWX::UniVibe::Module, Volume(v)), TW_BIND(TWX::UniVibe::Module, ModeChorus(v != 1.0f))};
        t[39] = {TW_BIND(TWX::VoxWah::Module, Wah(v)), TW_BIND(TWX::VoxWah::Module, Auto(v != 0.0f))};
        t[41] = {TW_BIND(MXR117Flanger::Module, Manual(v)), TW_BIND(MXR117Flanger::Module, Depth(v)),
                 TW_BIND(MXR117Flanger::Module, Rate(v)), TW_BIND(MXR117Flanger::Module, Regen(v))};
        // Delay comes before level here, the reverse of stomps 0, 19 and 32. BPMSync on row 4
        // precedes the division row, 5, which lies past the entries.
        t[42] = {TW_BIND(BrekkaDelay::Module, Delay(v)), TW_BIND(BrekkaDelay::Module, Level(v)),
                 TW_BIND(BrekkaDelay::Module, Feedback(v)), TW_BIND(BrekkaDelay::Module, Tone(v)),
                 TW_BIND(BrekkaDelay::Module, BPMSync(v != 0.0f))};
        t[43] = {TW_BIND(BrekkaDistortion::Module, Gain(v)), TW_BIND(BrekkaDistortion::Module, Volume(v)),
                 TW_BIND(BrekkaDistortion::Module, Tone(v))};
        // Row 0 sets SpeedKnob; a synchronised speed goes through SpeedBPM in StompTempo, whose
        // division row, 4, follows the BPMSync switch on row 3.
        t[44] = {TW_BIND(BrekkaTremolo::Module, SpeedKnob(v)), TW_BIND(BrekkaTremolo::Module, Depth(v)),
                 TW_BIND(BrekkaTremolo::Module, Shape(v)), TW_BIND(BrekkaTremolo::Module, BPMSync(v != 0.0f))};
        return t;
    }();
    return table;
}

// Works like StompSetters: positional rows, indexed by amp and then row, built once on first use.
// The places of bass, mid and treble differ between amps, so an entry has to be checked against
// its own model's rows, not a neighbour's. Rows 11 to 13 hold no setter in any entry; the lists
// long enough to reach them fill them with nullptr.
const AmpSetterTable& AmpSetters()
{
    static const AmpSetterTable table = [] {
        AmpSetterTable t{};
        t[0] = {TW_BIND(OstrelReverb::Module, Volume(v)), TW_BIND(OstrelReverb::Module, Bass(v)),
                TW_BIND(OstrelReverb::Module, Mid(v)), TW_BIND(OstrelReverb::Module, Treble(v)),
                TW_BIND(OstrelReverb::Module, Presence(v)), TW_BIND(OstrelReverb::Module, Reverb(v)),
                TW_BIND(OstrelReverb::Module, TremoloSpeed(v)), TW_BIND(OstrelReverb::Module, TremoloDepth(v))};
        t[1] = {TW_BIND(VoxAC30::Module, Volume(v)), TW_BIND(VoxAC30::Module, Bass(v)), TW_BIND(VoxAC30::Module, Treble(v)),
                TW_BIND(VoxAC30::Module, Tone(v)), TW_BIND(VoxAC30::Module, Reverb(v))};
        t[2] = {TW_BIND(MarshallJCM800::Module, Gain(v)), TW_BIND(MarshallJCM800::Module, Bass(v)),
                TW_BIND(MarshallJCM800::Module, Mid(v)), TW_BIND(MarshallJCM800::Module, Treble(v)),
                TW_BIND(MarshallJCM800::Module, Presence(v)), TW_BIND(MarshallJCM800::Module, Reverb(v)),
                TW_BIND(MarshallJCM800::Module, Volume(v))};
        t[3] = {TW_BIND(MesaTriple::Module, Gain(v)), TW_BIND(MesaTriple::Module, Bass(v)), TW_BIND(MesaTriple::Module, Mid(v)),
                TW_BIND(MesaTriple::Module, Treble(v)), TW_BIND(MesaTriple::Module, Presence(v)),
                TW_BIND(MesaTriple::Module, Reverb(v)), TW_BIND(MesaTriple::Module, Volume(v))};
        t[4] = {TW_BIND(AmpegSVTClassic::Module, Gain(v)), TW_BIND(AmpegSVTClassic::Module, Bass(v)),
                TW_BIND(AmpegSVTClassic::Module, Mid(v)), TW_BIND(AmpegSVTClassic::Module, Freq(v)),
                TW_BIND(AmpegSVTClassic::Module, Treble(v)), TW_BIND(AmpegSVTClassic::Module, Volume(v))};
        // Treble, mid, bass run opposite to amp 0's bass, mid, treble, though both lists start
        // with volume. Reusing the other order would compile and swap the tone controls.
        t[5] = {TW_BIND(DravelOstrelReverb::Module, Volume(v)), TW_BIND(DravelOstrelReverb::Module, Treble(v)),
                TW_BIND(DravelOstrelReverb::Module, Mid(v)), TW_BIND(DravelOstrelReverb::Module, Bass(v)),
                TW_BIND(DravelOstrelReverb::Module, Reverb(v)), TW_BIND(DravelOstrelReverb::Module, TremoloSpeed(v)),
                TW_BIND(DravelOstrelReverb::Module, TremoloDepth(v)), TW_BIND(DravelOstrelReverb::Module, Bright(v != 0.0f))};
        t[6] = {TW_BIND(DravelVantorel::Module, Gain1(v)), TW_BIND(DravelVantorel::Module, Gain2(v)),
                TW_BIND(DravelVantorel::Module, Treble(v)), TW_BIND(DravelVantorel::Module, Bass(v)),
                TW_BIND(DravelVantorel::Module, Mid(v)), TW_BIND(DravelVantorel::Module, Volume(v)),
                TW_BIND(DravelVantorel::Module, Reverb(v))};
        t[7] = {TW_BIND(DravelWrenLark::Module, Tone(v)), TW_BIND(DravelWrenLark::Module, Volume(v))};
        t[8] = {TW_BIND(DravelLowmark59::Module, Presence(v)), TW_BIND(DravelLowmark59::Module, Mid(v)),
                TW_BIND(DravelLowmark59::Module, Bass(v)), TW_BIND(DravelLowmark59::Module, Treble(v)),
                TW_BIND(DravelLowmark59::Module, Volume(v))};
        // There is no mid entry, so bass on row 2 and reverb on row 3 follow treble directly.
        t[9] = {TW_BIND(Dravel65MorvaleReverb::Module, Volume(v)), TW_BIND(Dravel65MorvaleReverb::Module, Treble(v)),
                TW_BIND(Dravel65MorvaleReverb::Module, Bass(v)), TW_BIND(Dravel65MorvaleReverb::Module, Reverb(v)),
                TW_BIND(Dravel65MorvaleReverb::Module, Speed(v)), TW_BIND(Dravel65MorvaleReverb::Module, Intensity(v))};
        // Channel gets the truncated number with no range test here, unlike the checked choices in
        // the stomp table: 1.9 sends 1 and 7 sends 7.
        t[10] = {TW_BIND(MarshallAFD100::Amp, Gain(v)), TW_BIND(MarshallAFD100::Amp, Bass(v)),
                 TW_BIND(MarshallAFD100::Amp, Mid(v)), TW_BIND(MarshallAFD100::Amp, Treble(v)),
                 TW_BIND(MarshallAFD100::Amp, Presence(v)), TW_BIND(MarshallAFD100::Amp, Volume(v)),
                 TW_BIND(MarshallAFD100::Amp, Channel(Truncated(v)))};
        // LeadMaster and Master are separate rows, 5 and 6, and row 7 selects the lead for any
        // non-zero value.
        t[11] = {TW_BIND(MarshallJCM2555::Module, Gain(v)), TW_BIND(MarshallJCM2555::Module, Bass(v)),
                 TW_BIND(MarshallJCM2555::Module, Mid(v)), TW_BIND(MarshallJCM2555::Module, Treble(v)),
                 TW_BIND(MarshallJCM2555::Module, Presence(v)), TW_BIND(MarshallJCM2555::Module, LeadMaster(v)),
                 TW_BIND(MarshallJCM2555::Module, Master(v)), TW_BIND(MarshallJCM2555::Module, Lead(v != 0.0f))};
        // The switches on rows 1 to 3 stand between NormalGain on row 0 and ODGain on row 4, and
        // each turns on for any non-zero value. The two masters are rows 8 and 9, after the shared
        // tone controls.
        t[12] = {TW_BIND(SoldanoSLO100::Amp, NormalGain(v)), TW_BIND(SoldanoSLO100::Amp, Crunch(v != 0.0f)),
                 TW_BIND(SoldanoSLO100::Amp, Bright(v != 0.0f)), TW_BIND(SoldanoSLO100::Amp, Overdrive(v != 0.0f)),
                 TW_BIND(SoldanoSLO100::Amp, ODGain(v)), TW_BIND(SoldanoSLO100::Amp, Bass(v)),
                 TW_BIND(SoldanoSLO100::Amp, Mid(v)), TW_BIND(SoldanoSLO100::Amp, Treble(v)),
                 TW_BIND(SoldanoSLO100::Amp, NormalMaster(v)), TW_BIND(SoldanoSLO100::Amp, ODMaster(v)),
                 TW_BIND(SoldanoSLO100::Amp, Presence(v))};
        // MidEq takes an unsigned position, so negative values become 0 and 2.9 becomes 2. The
        // three switches on rows 5 to 7 need exactly 1 to turn on: 0.99 leaves them off.
        t[13] = {TW_BIND(AmpegB15W::Amp, Gain(v)), TW_BIND(AmpegB15W::Amp, Bass(v)), TW_BIND(AmpegB15W::Amp, Mid(v)),
                 TW_BIND(AmpegB15W::Amp, Treble(v)), TW_BIND(AmpegB15W::Amp, MidEq(TruncatedUnsigned(v))),
                 TW_BIND(AmpegB15W::Amp, UltraLo(v == 1.0f)), TW_BIND(AmpegB15W::Amp, UltraHi(v == 1.0f)),
                 TW_BIND(AmpegB15W::Amp, PowerAmpW(v == 1.0f)), TW_BIND(AmpegB15W::Amp, Master(v))};
        // Bright turns on only at exactly 1, while the row of the same name on amp 5 accepts any
        // non-zero value.
        t[14] = {TW_BIND(DravelPavrine::Amp, Gain(v)), TW_BIND(DravelPavrine::Amp, Treble(v)), TW_BIND(DravelPavrine::Amp, Mid(v)),
                 TW_BIND(DravelPavrine::Amp, Bass(v)), TW_BIND(DravelPavrine::Amp, Reverb(v)), TW_BIND(DravelPavrine::Amp, Speed(v)),
                 TW_BIND(DravelPavrine::Amp, Intensity(v)), TW_BIND(DravelPavrine::Amp, Bright(v == 1.0f))};
        // Channel is inverted: 0 sends channel 1 and any other value sends channel 0. GainB and
        // GainN keep their own rows, 4 and 5, and are set independently of that choice.
        t[15] = {TW_BIND(MarshallJTM45MkIINonFlexi::Amp, Presence(v)), TW_BIND(MarshallJTM45MkIINonFlexi::Amp, Bass(v)),
                 TW_BIND(MarshallJTM45MkIINonFlexi::Amp, Mid(v)), TW_BIND(MarshallJTM45MkIINonFlexi::Amp, Treble(v)),
                 TW_BIND(MarshallJTM45MkIINonFlexi::Amp, GainB(v)), TW_BIND(MarshallJTM45MkIINonFlexi::Amp, GainN(v)),
                 TW_BIND(MarshallJTM45MkIINonFlexi::Amp, Channel(v == 0.0f ? 1 : 0))};
        t[16] = {TW_BIND(PeaveyRKT5150::Amp, Gain(v)), TW_BIND(PeaveyRKT5150::Amp, Bass(v)), TW_BIND(PeaveyRKT5150::Amp, Mid(v)),
                 TW_BIND(PeaveyRKT5150::Amp, Treble(v)), TW_BIND(PeaveyRKT5150::Amp, Presence(v)),
                 TW_BIND(PeaveyRKT5150::Amp, Volume(v))};
        // The nine GEq bands are split around the empty rows: bands 0 to 4 on rows 6 to 10, bands
        // 5 to 8 on rows 14 to 17. The band is the row minus 6 before the gap and minus 9 after
        // it, so row 15 is band 6.
        t[17] = {TW_BIND(RandallWarhead::Amp, Gain(v)),     TW_BIND(RandallWarhead::Amp, Bass(v)),
                 TW_BIND(RandallWarhead::Amp, Mid(v)),      TW_BIND(RandallWarhead::Amp, MidFrequency(v)),
                 TW_BIND(RandallWarhead::Amp, Treble(v)),   TW_BIND(RandallWarhead::Amp, Volume(v)),
                 TW_BIND(RandallWarhead::Amp, GEq(0, v)),   TW_BIND(RandallWarhead::Amp, GEq(1, v)),
                 TW_BIND(RandallWarhead::Amp, GEq(2, v)),   TW_BIND(RandallWarhead::Amp, GEq(3, v)),
                 TW_BIND(RandallWarhead::Amp, GEq(4, v)),   nullptr,
                 nullptr,                                   nullptr,
                 TW_BIND(RandallWarhead::Amp, GEq(5, v)),   TW_BIND(RandallWarhead::Amp, GEq(6, v)),
                 TW_BIND(RandallWarhead::Amp, GEq(7, v)),   TW_BIND(RandallWarhead::Amp, GEq(8, v))};
        // Volume is second here, with treble, bass and mid after it, while amp 19 keeps volume for
        // last.
        t[18] = {TW_BIND(BrekkaMH200::Amp, Gain(v)), TW_BIND(BrekkaMH200::Amp, Volume(v)),
                 TW_BIND(BrekkaMH200::Amp, Treble(v)), TW_BIND(BrekkaMH200::Amp, Bass(v)), TW_BIND(BrekkaMH200::Amp, Mid(v))};
        t[19] = {TW_BIND(BrekkaMH30::Amp, Gain(v)), TW_BIND(BrekkaMH30::Amp, Bass(v)), TW_BIND(BrekkaMH30::Amp, Mid(v)),
                 TW_BIND(BrekkaMH30::Amp, Treble(v)), TW_BIND(BrekkaMH30::Amp, Volume(v))};
        // Starts with volume and ends with gain, where amp 19 does the reverse.
        t[20] = {TW_BIND(BrekkaKV50::Amp, Volume(v)), TW_BIND(BrekkaKV50::Amp, Presence(v)), TW_BIND(BrekkaKV50::Amp, Bass(v)),
                 TW_BIND(BrekkaKV50::Amp, Mid(v)), TW_BIND(BrekkaKV50::Amp, Treble(v)), TW_BIND(BrekkaKV50::Amp, Gain(v))};
        t[21] = {TW_BIND(BrekkaCragvel50::Amp, Gain(v)), TW_BIND(BrekkaCragvel50::Amp, Volume(v)),
                 TW_BIND(BrekkaCragvel50::Amp, ReverbLevel(v)), TW_BIND(BrekkaCragvel50::Amp, Bass(v)),
                 TW_BIND(BrekkaCragvel50::Amp, Mid(v)), TW_BIND(BrekkaCragvel50::Amp, Treble(v))};
        // Gain1 and Volume1 are rows 0 and 1, Gain2 and Volume2 rows 5 and 6, with a single set of
        // treble, mid and bass between them. Channel, on row 10, gets the truncated number with no
        // range test here.
        t[22] = {TW_BIND(BrekkaGaleborn200::Amp, Gain1(v)),       TW_BIND(BrekkaGaleborn200::Amp, Volume1(v)),
                 TW_BIND(BrekkaGaleborn200::Amp, Treble(v)),      TW_BIND(BrekkaGaleborn200::Amp, Mid(v)),
                 TW_BIND(BrekkaGaleborn200::Amp, Bass(v)),        TW_BIND(BrekkaGaleborn200::Amp, Gain2(v)),
                 TW_BIND(BrekkaGaleborn200::Amp, Volume2(v)),     TW_BIND(BrekkaGaleborn200::Amp, Shape(v)),
                 TW_BIND(BrekkaGaleborn200::Amp, ReverbLevel(v)), TW_BIND(BrekkaGaleborn200::Amp, Atten(v)),
                 TW_BIND(BrekkaGaleborn200::Amp, Channel(Truncated(v)))};
        // Power is a whole-number choice, so 1.5 sends 1.
        t[23] = {TW_BIND(BrekkaWeeDread::Amp, Volume(v)), TW_BIND(BrekkaWeeDread::Amp, Tone(v)),
                 TW_BIND(BrekkaWeeDread::Amp, Gain(v)), TW_BIND(BrekkaWeeDread::Amp, Power(Truncated(v)))};
        // The longest list, with 26 entries for rows 0 to 25, so a table row must have room for at
        // least that many. The nullptr places at 11 to 13 put Treble1Clean on row 14. From row 19
        // on the entries are switches, on for any non-zero value; Channel is one of them, a bool
        // here and not a number as on amps 10 and 22.
        t[24] = {TW_BIND(EnglPowerball::Amp, Gain1(v)),        TW_BIND(EnglPowerball::Amp, Gain2(v)),
                 TW_BIND(EnglPowerball::Amp, Volume1Clean(v)), TW_BIND(EnglPowerball::Amp, Volume1Crunch(v)),
                 TW_BIND(EnglPowerball::Amp, Volume2Low(v)),   TW_BIND(EnglPowerball::Amp, Volume2High(v)),
                 TW_BIND(EnglPowerball::Amp, Bass1(v)),        TW_BIND(EnglPowerball::Amp, Bass2(v)),
                 TW_BIND(EnglPowerball::Amp, Mid1(v)),         TW_BIND(EnglPowerball::Amp, Mid2Open(v)),
                 TW_BIND(EnglPowerball::Amp, Mid2Focused(v)),  nullptr,
                 nullptr,                                      nullptr,
                 TW_BIND(EnglPowerball::Amp, Treble1Clean(v)), TW_BIND(EnglPowerball::Amp, Treble1Crunch(v)),
                 TW_BIND(EnglPowerball::Amp, Treble2(v)),      TW_BIND(EnglPowerball::Amp, Presence(v)),
                 TW_BIND(EnglPowerball::Amp, DepthPunch(v)),   TW_BIND(EnglPowerball::Amp, Channel(v != 0.0f)),
                 TW_BIND(EnglPowerball::Amp, Style(v != 0.0f)), TW_BIND(EnglPowerball::Amp, GainMode(v != 0.0f)),
                 TW_BIND(EnglPowerball::Amp, Bright(v != 0.0f)), TW_BIND(EnglPowerball::Amp, Bottom(v != 0.0f)),
                 TW_BIND(EnglPowerball::Amp, LLBottom(v != 0.0f)), TW_BIND(EnglPowerball::Amp, HLBottom(v != 0.0f))};
        // The channel is set by two whole numbers, ChannelSelect on row 8 and ChannelMode on row
        // 9, both truncated and not range-tested here. The gap at rows 11 to 13 leaves Contour
        // alone on row 14.
        t[25] = {TW_BIND(EnglDunmarr::Amp, GainClean(v)),   TW_BIND(EnglDunmarr::Amp, GainLead(v)),
                 TW_BIND(EnglDunmarr::Amp, VolumeClean(v)), TW_BIND(EnglDunmarr::Amp, VolumeLead(v)),
                 TW_BIND(EnglDunmarr::Amp, Bass(v)),        TW_BIND(EnglDunmarr::Amp, Mid(v)),
                 TW_BIND(EnglDunmarr::Amp, Treble(v)),      TW_BIND(EnglDunmarr::Amp, Presence(v)),
                 TW_BIND(EnglDunmarr::Amp, ChannelSelect(Truncated(v))), TW_BIND(EnglDunmarr::Amp, ChannelMode(Truncated(v))),
                 TW_BIND(EnglDunmarr::Amp, Bright(v != 0.0f)), nullptr,
                 nullptr,                                   nullptr,
                 TW_BIND(EnglDunmarr::Amp, Contour(v != 0.0f))};
        return t;
    }();
    return table;
}

// Gives the division row, the choice of division table and the tempo setter, or nothing for a
// stomp without tempo sync. The cases are exactly the stomps whose lists in StompSetters bind
// BPMSync, and each row number must match a place left without a setter there, or one row would
// act on two things.
std::optional<TempoBinding> StompTempo(int stomp)
{
    switch (stomp) {
    case 0: return TempoBinding{3, false, &TempoDelay<Delay::Module>};
    case 7:
        // True selects the rate table, which holds the divisions in the reverse order of the delay
        // table. The synchronised method is a form of Rate, so TempoDelay, which calls Delay,
        // doesn't fit.
        return TempoBinding{4, true, +[](Proxy* p, float bpm, BPM::TimeDivision d, BPM::Tuplet t) {
                                if (auto* m = As<Flanger::Module>(p))
                                    m->Rate(bpm, d, t);
                            }};
    case 8:
        // Like the flanger, but the division is row 1 and the method is the three-argument form of
        // Speed.
        return TempoBinding{1, true, +[](Proxy* p, float bpm, BPM::TimeDivision d, BPM::Tuplet t) {
                                if (auto* m = As<Phaser::Module>(p))
                                    m->Speed(bpm, d, t);
                            }};
    case 19: return TempoBinding{5, false, &TempoDelay<TapeEcho::Module>};
    case 32: return TempoBinding{3, false, &TempoDelay<BossDD3::Module>};
    case 42: return TempoBinding{5, false, &TempoDelay<BrekkaDelay::Module>};
    case 44:
        // False means the divisions come from the same table as the delays', short to long, unlike
        // cases 7 and 8. The tempo method has a name of its own, SpeedBPM, where the manual row
        // calls SpeedKnob.
        return TempoBinding{4, false, +[](Proxy* p, float bpm, BPM::TimeDivision d, BPM::Tuplet t) {
                                if (auto* m = As<BrekkaTremolo::Module>(p))
                                    m->SpeedBPM(bpm, d, t);
                            }};
    default: return std::nullopt;
    }
}

// Gives the tilt row and the setter that tilting drives, or nothing for a stomp without tilt. In
// each case the setter calls the same method as the stomp's row 0 in StompSetters, so both move
// one control.
std::optional<TiltBinding> StompTilt(int stomp)
{
    switch (stomp) {
    case 4: return TiltBinding{2, TW_BIND(Wah::Module, Wah(v))};
    case 39: return TiltBinding{2, TW_BIND(TWX::VoxWah::Module, Wah(v))};
    // This wah gets a rescaled position: 0 sends 1, 0.5 sends 5.5 and 1 sends 10. The other three
    // cases pass the value through unchanged.
    case 28: return TiltBinding{4, TW_BIND(DunlopCW::Module, Wah(9.0f * v + 1.0f))};
    case 40: return TiltBinding{5, TW_BIND(CNMO::VoicePitchFXChain::WrapperWhammy, Pedal(v))};
    default: return std::nullopt;
    }
}

// Reads one live value from the stomps that report one. Other stomps, and a proxy holding a
// different model from the one the index names, give 0, so a result of 0 doesn't tell a missing
// readout from a reading of zero.
float StompReadout(int stomp, Proxy* proxy)
{
    switch (stomp) {
    case 20:
        if (auto* m = As<DravelPhaser::Module>(proxy))
            return m->GetLFOValue();
        break;
    case 23:
        if (auto* m = As<CNMO::DeEsser::Module>(proxy))
            return m->GainReduction();
        break;
    case 25:
        if (auto* m = As<CNMO::VoicePitchFXChain::WrapperPitchFix>(proxy))
            return m->Correction();
        break;
    case 27:
        if (auto* m = As<TWX::MXRSmartGate::Module>(proxy))
            return m->GateLed();
        break;
    default: break;
    }
    return 0.0f;
}

namespace {
// Trims 0 to 2 of the amps with the pre-amp and power-amp trims: power-amp input, pre-amp
// input, power-amp output.
template <class Model>
bool SetPowerAmpPreTrim(Proxy* proxy, int trim, float value)
{
    auto* m = As<Model>(proxy);
    // Rejecting everything outside 0 to 2 first lets the last branch below stand for trim 2
    // without a test of its own. Without this check, trim 5 would write the power-amp output.
    if (!m || trim < 0 || trim > 2)
        return false;
    // Exactly one setter runs: trim 1, for example, fails the first test, passes the second and
    // reaches GainAdjPre.
    trim == 0 ? m->TrimPowerAmpPre(value) : trim == 1 ? m->GainAdjPre(value) : m->TrimPowerAmpPost(value);
    return true;
}

// Reads through the argument-less forms of the methods the setter calls, in the same order, so
// what was set as trim 1 is read as trim 1. A wrong model or trim number gives no value instead of
// 0, which is a valid level in dB.
template <class Model>
std::optional<float> PowerAmpPreTrim(Proxy* proxy, int trim)
{
    const auto* m = As<Model>(proxy);
    if (!m || trim < 0 || trim > 2)
        return std::nullopt;
    return trim == 0 ? m->TrimPowerAmpPre() : trim == 1 ? m->GainAdjPre() : m->TrimPowerAmpPost();
}

// The same three trims under the two-channel high-gain head's own names.
bool SetPowerballTrim(Proxy* proxy, int trim, float value)
{
    auto* m = As<EnglPowerball::Amp>(proxy);
    if (!m || trim < 0 || trim > 2)
        return false;
    // Keeps the order of the shared template, so callers use the same trim number whichever names
    // the amp's methods have.
    trim == 0 ? m->TrimPowerAmpIn(value) : trim == 1 ? m->TrimPreIn(value) : m->TrimPowerAmpOut(value);
    return true;
}

// The reading side of SetPowerballTrim; the order of the three names must agree in both, or a trim
// would be read back from another stage.
std::optional<float> PowerballTrim(Proxy* proxy, int trim)
{
    const auto* m = As<EnglPowerball::Amp>(proxy);
    if (!m || trim < 0 || trim > 2)
        return std::nullopt;
    return trim == 0 ? m->TrimPowerAmpIn() : trim == 1 ? m->TrimPreIn() : m->TrimPowerAmpOut();
}
} // namespace

// Only amps 18 to 25 have these trims. The index picks the model type to look for and the helper
// then checks the proxy against it, so an index that doesn't match the loaded model returns false
// and writes nothing.
bool SetAmpTrim(int amp, Proxy* proxy, int trim, float value)
{
    switch (amp) {
    case 18: return SetPowerAmpPreTrim<BrekkaMH200::Amp>(proxy, trim, value);
    case 19: return SetPowerAmpPreTrim<BrekkaMH30::Amp>(proxy, trim, value);
    case 20: return SetPowerAmpPreTrim<BrekkaKV50::Amp>(proxy, trim, value);
    case 21: return SetPowerAmpPreTrim<BrekkaCragvel50::Amp>(proxy, trim, value);
    case 22: return SetPowerAmpPreTrim<BrekkaGaleborn200::Amp>(proxy, trim, value);
    case 23: return SetPowerAmpPreTrim<BrekkaWeeDread::Amp>(proxy, trim, value);
    // The one amp in this range whose trim methods have other names, which is why it has its own
    // pair of functions.
    case 24: return SetPowerballTrim(proxy, trim, value);
    case 25: return SetPowerAmpPreTrim<EnglDunmarr::Amp>(proxy, trim, value);
    default: return false;
    }
}

// Must list the same amps with the same types as SetAmpTrim, otherwise a trim could be set but not
// read back. An empty result means an amp without trims, a trim outside 0 to 2 or a proxy holding
// another model.
std::optional<float> AmpTrim(int amp, Proxy* proxy, int trim)
{
    switch (amp) {
    case 18: return PowerAmpPreTrim<BrekkaMH200::Amp>(proxy, trim);
    case 19: return PowerAmpPreTrim<BrekkaMH30::Amp>(proxy, trim);
    case 20: return PowerAmpPreTrim<BrekkaKV50::Amp>(proxy, trim);
    case 21: return PowerAmpPreTrim<BrekkaCragvel50::Amp>(proxy, trim);
    case 22: return PowerAmpPreTrim<BrekkaGaleborn200::Amp>(proxy, trim);
    case 23: return PowerAmpPreTrim<BrekkaWeeDread::Amp>(proxy, trim);
    case 24: return PowerballTrim(proxy, trim);
    case 25: return PowerAmpPreTrim<EnglDunmarr::Amp>(proxy, trim);
    default: return std::nullopt;
    }
}

} // namespace ModelBindings
