/*
 * Maps amp and stomp ids to the traits a model test harness needs: an output bound, how the model
 * behaves on silence and after Reset, and a function that moves its knobs. A lookup by id goes
 * through Find to one of two tables and returns a reference to a stored row. The harness can then
 * pass an engine proxy to the row's knob function, which casts the proxy to the listed model type
 * and calls that model's setters. The tables are built on first use and never change afterwards,
 * so the references stay valid while the program runs.
 */
#include "Dorvek/FX/ModelHarness/ModelHarnessTable.h"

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
#include "Dorvek/FX/TWMO/BrekkaCragvel50/TWMO_BrekkaCragvel50_Amp.h"
#include "Dorvek/FX/TWMO/BrekkaDelay/TWMO_BrekkaDelay_Module.h"
#include "Dorvek/FX/TWMO/BrekkaDistortion/BrekkaDistortion.h"
#include "Dorvek/FX/TWMO/BrekkaDualDread/TWMO_BrekkaDualDread_Amp.h"
#include "Dorvek/FX/TWMO/BrekkaGaleborn200/TWMO_BrekkaGaleborn200_Amp.h"
#include "Dorvek/FX/TWMO/BrekkaKV120/TWMO_BrekkaKV120_Amp.h"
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
#include "Dorvek/FX/TWMO/EnglPowerballFull/TWMO_EnglPowerball_Amp.h"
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

#include <map>

namespace TestSupport::Harness {

namespace Engine = Vorn::Dorvek::FX::TWMO::Engine;
namespace TWMO = Vorn::Dorvek::FX::TWMO;
namespace TWX = Vorn::Dorvek::FX::TWX;
namespace CNMO = Vorn::Dorvek::FX::CNMO;

namespace {
// Calls turn(model) when the proxy holds a T.
template <class T, void (*turn)(T&)>
void Turn(Engine::Proxy& proxy)
{
    // Both the model type and its setter function are template arguments, so each instantiation is
    // a plain function taking a proxy, and one table can hold them for unrelated models. The cast
    // succeeds only for a proxy of exactly ProxyImpl<T>. With another model in the proxy nothing
    // is turned and nothing is reported, so a row's type must match the model its id creates.
    // Model() is dereferenced without a check and must not be null.
    if (auto* held = dynamic_cast<Engine::ProxyImpl<T>*>(&proxy))
        turn(*held->Model());
}

// ---- amps ----
void TurnOstrelReverb(TWMO::OstrelReverb::Module& m)
{
    // The commas are comma operators, so the setters run from left to right as separate statements
    // would. The same holds for the other turners in the file.
    m.Volume(0.8f), m.Bass(0.2f), m.Treble(0.9f), m.Presence(1.0f), m.Reverb(0.6f), m.TremoloDepth(0.7f);
}
void TurnVoxAC30(TWMO::VoxAC30::Module& m) { m.Volume(0.3f), m.Bass(0.9f), m.Tone(0.1f), m.Reverb(0.5f); }
void TurnMarshallJCM800(TWMO::MarshallJCM800::Module& m)
{
    m.Gain(0.2f), m.Mid(0.0f), m.Presence(0.9f), m.Reverb(0.4f);
}
void TurnAmpegSVTClassic(TWMO::AmpegSVTClassic::Module& m) { m.Gain(0.9f), m.Bass(1.0f), m.Freq(0.1f), m.Volume(0.7f); }
void TurnMesaTriple(TWMO::MesaTriple::Module& m) { m.Gain(0.3f), m.Treble(1.0f), m.Presence(0.2f), m.Reverb(0.3f); }
void TurnDravelOstrelReverb(TWMO::DravelOstrelReverb::Module& m)
{
    m.Volume(0.4f), m.Bright(true), m.TremoloDepth(1.0f);
}
void TurnDravelVantorel(TWMO::DravelVantorel::Module& m) { m.Gain1(0.9f), m.Gain2(0.1f), m.Bass(0.0f), m.Reverb(0.5f); }
void TurnDravelWrenLark(TWMO::DravelWrenLark::Module& m) { m.Tone(1.0f), m.Volume(0.6f); }
void TurnDravelLowmark59(TWMO::DravelLowmark59::Module& m) { m.Volume(0.9f), m.Bass(1.0f), m.Presence(0.0f); }
void TurnDravel65MorvaleReverb(TWMO::Dravel65MorvaleReverb::Module& m)
{
    m.Volume(0.2f), m.Treble(1.0f), m.Reverb(0.7f), m.Intensity(0.5f);
}
void TurnMarshallJCM2555(TWMO::MarshallJCM2555::Module& m)
{
    m.Lead(false), m.Gain(0.9f), m.Master(0.8f), m.Presence(0.7f);
}
// MidEq takes a whole-number position, unlike the Mid level next to it.
void TurnAmpegB15W(TWMO::AmpegB15W::Amp& m) { m.Gain(0.9f), m.MidEq(3), m.Mid(0.9f), m.UltraLo(true), m.UltraHi(true); }
void TurnDravelPavrine(TWMO::DravelPavrine::Amp& m)
{
    m.Gain(0.8f), m.Bright(false), m.Reverb(0.5f), m.Intensity(0.6f);
}
void TurnMarshallAFD100(TWMO::MarshallAFD100::Amp& m) { m.Gain(0.9f), m.Mid(0.1f), m.Presence(1.0f), m.Channel(0); }
void TurnSoldanoSLO100(TWMO::SoldanoSLO100::Amp& m)
{
    m.Overdrive(true), m.ODGain(0.3f), m.Treble(0.9f), m.Presence(0.1f);
}
void TurnMarshallJTM45MkIINonFlexi(TWMO::MarshallJTM45MkIINonFlexi::Amp& m)
{
    m.Channel(1), m.GainB(0.8f), m.Bass(0.1f), m.Presence(0.7f);
}
void TurnPeaveyRKT5150(TWMO::PeaveyRKT5150::Amp& m) { m.Gain(0.2f), m.Mid(1.0f), m.Presence(0.8f), m.Volume(0.9f); }
void TurnEnglPowerball(TWMO::EnglPowerball::Amp& m)
{
    // The channel and gain mode are switched before Gain2 is set, and the comma operator
    // guarantees that order.
    m.Channel(true), m.GainMode(true), m.Gain2(0.8f), m.Style(true), m.DepthPunch(1.0f);
}
void TurnEnglDunmarr(TWMO::EnglDunmarr::Amp& m)
{
    m.ChannelSelect(1), m.ChannelMode(1), m.GainLead(0.8f), m.Contour(true), m.Presence(0.9f);
}
void TurnRandallWarhead(TWMO::RandallWarhead::Amp& m)
{
    // GEq takes an index and a value, so this moves one band and leaves the others at their
    // construction settings.
    m.Gain(0.9f), m.MidFrequency(0.2f), m.Mid(0.9f), m.GEq(6, 1.0f), m.Volume(0.8f);
}
// The gain glides to its knob.
void TurnBrekkaMH200(TWMO::BrekkaMH200::Amp& m) { m.Gain(0.9f), m.Volume(0.6f), m.Bass(0.9f), m.Mid(0.2f); }
// The presence glides to its knob.
void TurnBrekkaKV50(TWMO::BrekkaKV50::Amp& m) { m.Volume(0.7f), m.Gain(0.9f), m.Presence(0.9f), m.Mid(0.1f); }
void TurnBrekkaCragvel50(TWMO::BrekkaCragvel50::Amp& m)
{
    m.Volume(0.6f), m.Gain(0.8f), m.ReverbLevel(0.3f), m.Treble(0.9f);
}
void TurnBrekkaGaleborn200(TWMO::BrekkaGaleborn200::Amp& m)
{
    m.Channel(1), m.Gain1(0.8f), m.Volume1(0.7f), m.Shape(0.3f), m.ReverbLevel(0.4f), m.Atten(0.2f);
}
void TurnBrekkaMH30(TWMO::BrekkaMH30::Amp& m) { m.Volume(0.7f), m.Gain(0.9f), m.Bass(0.1f), m.Treble(0.8f); }
void TurnBrekkaWeeDread(TWMO::BrekkaWeeDread::Amp& m) { m.Volume(0.7f), m.Gain(0.8f), m.Tone(0.2f), m.Power(0); }

// The rows are filled by position, so a new field in the middle of ModelTraits would shift the
// values. A bound of 0.0f marks an amp for which no bound is given; the others ask the model class
// itself through a static OutputBound(), so no amp has to be built for it. Rows 21 and 22 carry a
// null turner, so callers must test the pointer before calling it.
const std::map<int, ModelTraits>& AmpTable()
{
    // id, {output bound, silent for silence, Reset replays exactly, knob turner}
    static const std::map<int, ModelTraits> table = {
        {1, {0.0f, true, true, &Turn<TWMO::OstrelReverb::Module, TurnOstrelReverb>}},
        {2, {0.0f, true, true, &Turn<TWMO::VoxAC30::Module, TurnVoxAC30>}},
        {3,
         {TWMO::MarshallJCM800::Module::OutputBound(), true, true,
          &Turn<TWMO::MarshallJCM800::Module, TurnMarshallJCM800>}},
        {4,
         {TWMO::AmpegSVTClassic::Module::OutputBound(), true, true,
          &Turn<TWMO::AmpegSVTClassic::Module, TurnAmpegSVTClassic>}},
        {5, {TWMO::MesaTriple::Module::OutputBound(), true, true, &Turn<TWMO::MesaTriple::Module, TurnMesaTriple>}},
        {6, {0.0f, true, true, &Turn<TWMO::DravelOstrelReverb::Module, TurnDravelOstrelReverb>}},
        {7,
         {TWMO::DravelVantorel::Module::OutputBound(), true, true,
          &Turn<TWMO::DravelVantorel::Module, TurnDravelVantorel>}},
        {8, {0.0f, true, true, &Turn<TWMO::DravelWrenLark::Module, TurnDravelWrenLark>}},
        {9, {0.0f, true, true, &Turn<TWMO::DravelLowmark59::Module, TurnDravelLowmark59>}},
        {10, {0.0f, true, true, &Turn<TWMO::Dravel65MorvaleReverb::Module, TurnDravel65MorvaleReverb>}},
        {11, {0.0f, true, true, &Turn<TWMO::MarshallAFD100::Amp, TurnMarshallAFD100>}},
        {12, {0.0f, true, true, &Turn<TWMO::MarshallJCM2555::Module, TurnMarshallJCM2555>}},
        {13, {0.0f, true, true, &Turn<TWMO::SoldanoSLO100::Amp, TurnSoldanoSLO100>}},
        {14, {TWMO::AmpegB15W::Amp::OutputBound(), true, true, &Turn<TWMO::AmpegB15W::Amp, TurnAmpegB15W>}},
        {15, {TWMO::DravelPavrine::Amp::OutputBound(), true, true, &Turn<TWMO::DravelPavrine::Amp, TurnDravelPavrine>}},
        {16,
         {TWMO::MarshallJTM45MkIINonFlexi::Amp::OutputBound(), true, true,
          &Turn<TWMO::MarshallJTM45MkIINonFlexi::Amp, TurnMarshallJTM45MkIINonFlexi>}},
        {17, {TWMO::PeaveyRKT5150::Amp::OutputBound(), true, true, &Turn<TWMO::PeaveyRKT5150::Amp, TurnPeaveyRKT5150>}},
        {18,
         {TWMO::RandallWarhead::Amp::OutputBound(), true, true, &Turn<TWMO::RandallWarhead::Amp, TurnRandallWarhead>}},
        // The power curve is a hair off 0 at 0: silence gives a decaying offset until the blocker settles.
        {19, {TWMO::BrekkaMH200::Amp::OutputBound(), true, true, &Turn<TWMO::BrekkaMH200::Amp, TurnBrekkaMH200>}},
        {20, {TWMO::BrekkaMH30::Amp::OutputBound(), true, true, &Turn<TWMO::BrekkaMH30::Amp, TurnBrekkaMH30>}},
        // No knobs to turn: nothing sets its controls.
        {21, {TWMO::BrekkaDualDread::Amp::OutputBound(), true, true, nullptr}},
        {22, {TWMO::BrekkaKV120::Amp::OutputBound(), true, true, nullptr}},
        {23, {TWMO::BrekkaKV50::Amp::OutputBound(), true, true, &Turn<TWMO::BrekkaKV50::Amp, TurnBrekkaKV50>}},
        {24,
         {TWMO::BrekkaCragvel50::Amp::OutputBound(), true, true,
          &Turn<TWMO::BrekkaCragvel50::Amp, TurnBrekkaCragvel50>}},
        {25,
         {TWMO::BrekkaGaleborn200::Amp::OutputBound(), true, true,
          &Turn<TWMO::BrekkaGaleborn200::Amp, TurnBrekkaGaleborn200>}},
        {26,
         {TWMO::BrekkaWeeDread::Amp::OutputBound(), true, true, &Turn<TWMO::BrekkaWeeDread::Amp, TurnBrekkaWeeDread>}},
        {27, {TWMO::EnglPowerball::Amp::OutputBound(), true, true, &Turn<TWMO::EnglPowerball::Amp, TurnEnglPowerball>}},
        {28, {TWMO::EnglDunmarr::Amp::OutputBound(), true, true, &Turn<TWMO::EnglDunmarr::Amp, TurnEnglDunmarr>}},
    };
    // A function-local static is built on the first call, which lets other static initializers,
    // such as parameter lists for tests, use the table whatever order the files are initialized
    // in. The construction is also thread-safe.
    return table;
}

// ---- stomps ----
void TurnChorus(TWMO::Chorus::Module& m) { m.Rate(0.6f), m.Depth(0.7f), m.Level(1.0f); }
// The bound of 1 in the table assumes level 1, as at construction, not the values set here.
void TurnDistortion(TWMO::Distortion::Module& m) { m.Gain(0.8f), m.Tone(0.6f), m.Character(0.5f), m.Level(0.7f); }
void TurnFlanger(TWMO::Flanger::Module& m) { m.Rate(0.5f), m.Depth(1.0f), m.Feedback(0.6f), m.Level(0.8f); }
void TurnOctaver(TWMO::Octaver::Module& m) { m.Dry(0.3f), m.Octave(0.9f); }
void TurnWah(TWMO::Wah::Module& m) { m.Auto(true); } // a pedal move would glide on the first block only
void TurnEnvelopeFilter(TWMO::EnvelopeFilter::Module& m) { m.Freq(0.4f), m.Depth(0.9f), m.Resonance(0.8f); }
// The table's bound comes from the larger side of the clip, |−1| × 0.5 = 0.5; the 0.6 side would
// give only 0.3. This turner raises the volume to 0.8, so that bound describes the model before
// the knobs are turned and not after.
void TurnFuzz(TWMO::Fuzz::Module& m) { m.Drive(0.5f), m.Volume(0.8f); }
void TurnOverdrive(TWMO::Overdrive::Module& m) { m.Gain(0.6f), m.Tone(0.4f), m.Level(0.9f); }
void TurnPhaser(TWMO::Phaser::Module& m) { m.Speed(0.8f); }
void TurnNoiseFilter(TWMO::NoiseFilter::Module& m) { m.Depth(0.8f); }
void TurnDynaComp(TWMO::DynaComp::Module& m) { m.Compression(0.9f), m.Level(0.9f); }
// Not every setter takes a 0 to 1 knob position: this model gets 6 and −3, and the parametric EQ
// below gets 500 for F. Values have to be chosen per model and cannot be copied from one turner to
// another.
void TurnLimiter(TWMO::Limiter::Module& m) { m.Limit(6.0f), m.Level(-3.0f); }
void TurnParametricEq(TWMO::ParametricEq::Module& m) { m.F(500.0f), m.Q(2.0f), m.Gain(9.0f), m.Level(-2.0f); }
// Two bands move in opposite directions while the remaining bands keep their construction gains,
// so the change is one of shape and not just of level.
void TurnGraphicEq(TWMO::GraphicEq::Module& m) { m.BandGain(1, 6.0f), m.BandGain(4, -8.0f), m.MasterLevel(2.0f); }
void TurnReverb(TWMO::Reverb::Module& m) { m.Mix(0.4f), m.Color(0.8f), m.DecayTime(1.5f); }
void TurnDravelOverdrive(TWMO::DravelOverdrive::Module& m) { m.Gain(0.7f), m.Tone(0.8f), m.Level(0.6f); }
void TurnDravelPhaser(TWMO::DravelPhaser::Module& m) { m.Speed(0.6f), m.Int(0.8f), m.Freq(0.3f); }
void TurnDravelCompressor(TWMO::DravelCompressor::Module& m) { m.Compression(0.92f); }
void TurnMXRSmartGate(TWX::MXRSmartGate::Module& m) { m.TriggerLevel(0.7f), m.Mode(TWX::MXRSmartGate::Module::Hiss); }
void TurnBooster(TWMO::Booster::Module& m) { m.Gain(6.0f); }
void TurnMXRStereoChorus(TWMO::MXRStereoChorus::Module& m)
{
    m.Intensity(0.9f), m.Width(0.8f), m.Rate(0.7f), m.Bass(0.3f), m.Treble(0.2f);
}
// The table's bound follows from the clipper's span: −0.758 to 1.0 has its middle at 0.121 and
// reaches 0.879 to either side. The blocker removes the constant 0.121, so only the 0.879 swing
// counts: 2 × 0.879 × 0.5 = 0.879, rounded up to 0.88. The 0.5 is the construction volume, which
// this turner replaces with 0.8.
void TurnFuzzFace(TWMO::FuzzFace::Module& m) { m.Fuzz(0.6f), m.Volume(0.8f); }
// The clip's negative side decides the bound in the table: |−1| × 0.5 = 0.5, against 0.025 for the
// positive side. The volume of 0.6 set here is no longer the one that bound assumes.
void TurnOctavia(TWMO::Octavia::Module& m) { m.Fuzz(0.5f), m.Volume(0.6f); }
void TurnUniVibe(TWX::UniVibe::Module& m) { m.Rate(0.6f), m.Intensity(0.9f), m.Volume(0.8f), m.ModeChorus(true); }
void TurnBrekkaDistortion(TWMO::BrekkaDistortion::Module& m) { m.Gain(0.7f), m.Tone(0.3f), m.Volume(0.8f); }
void TurnBrekkaTremolo(TWMO::BrekkaTremolo::Module& m) { m.SpeedKnob(0.7f), m.Shape(0.9f), m.Depth(0.9f); }

void TurnDelay(TWMO::Delay::Module& m) { m.Delay(50.0f), m.Feedback(0.5f), m.Level(0.7f), m.LevelDry(0.6f); }
// The table's bound is 10^(−11/20) = 0.28184, rounded up to 0.2819 so that it does not fall below
// the true peak. It counts the dry path alone, with blend at 0; the blend of 0.7 set here brings
// in the other path, which the bound does not cover.
void TurnDravelGrister(TWMO::DravelGrister::Module& m)
{
    m.Volume(0.8f), m.Sustain(0.6f), m.Blend(0.7f), m.Tone(0.3f), m.ToneOn(true);
}
void TurnTapeEcho(TWMO::TapeEcho::Module& m)
{
    m.Delay(30.0f), m.Feedback(0.4f), m.Level(0.6f), m.Brightness(0.8f), m.Wow(0.5f);
}
// Output takes 1.5 here, so it is not limited to 0 to 1 like many knobs in this file.
void TurnDeEsser(CNMO::DeEsser::Module& m) { m.Mode(0.8f), m.Type(false), m.Output(1.5f); }
void TurnDunlopCW(TWMO::DunlopCW::Module& m) { m.Wah(6.0f), m.DistOn(true), m.Distortion(0.5f), m.Volume(0.8f); }
// The bound in the table multiplies out as 9 × 0.10863 = 0.978, × 1.41 for the blend = 1.379, ×
// 0.1042 for the level high-pass = 0.1436, × 1.41 for the output low-pass = 0.2025, rounded up to
// 0.203. It assumes level 0.5 and blend 0.5, and both change here.
void TurnMXRBlueBox(TWMO::MXRBlueBox::Module& m) { m.Level(0.8f), m.Blend(0.2f); }
void TurnBossDD3(TWMO::BossDD3::Module& m) { m.Delay(80.0f), m.Feedback(0.6f), m.Level(0.7f); }
void TurnTRexSkarvell(TWMO::TRexSkarvell::Module& m)
{
    m.Gain(0.8f), m.Tone(0.3f), m.Mix(0.6f), m.Voice(true), m.Level(0.8f);
}
void TurnBigMuffPi(TWMO::BigMuffPi::Module& m) { m.Sustain(0.8f), m.Tone(0.2f), m.Volume(0.7f); }
void TurnBossHM2(TWMO::BossHM2::Module& m) { m.Dist(0.8f), m.ColorL(0.2f), m.ColorH(0.9f), m.Level(0.7f); }
// The move to 0.8 starts a glide. A first run hears the pedal travel, while a replay after Reset
// starts with it already there, so the table lists this model as keeping state.
void TurnVoxWah(TWX::VoxWah::Module& m) { m.Wah(0.8f); }
void TurnMXR117Flanger(TWMO::MXR117Flanger::Module& m) { m.Rate(1.5f), m.Depth(0.8f), m.Manual(0.2f), m.Regen(0.7f); }
void TurnBrekkaDelay(TWMO::BrekkaDelay::Module& m) { m.Delay(40.0f), m.Feedback(0.5f), m.Level(0.7f), m.Tone(0.8f); }
namespace Vocal = CNMO::VoicePitchFXChain;
// Scale 1 is major and key 2 is D, so the correction works towards the notes of D major. Mode 2 is
// the 1 ms tracking with full accuracy.
void TurnPitchFix(Vocal::WrapperPitchFix& m) { m.Mode(2), m.Scale(1), m.Key(2); }
void TurnMorph(Vocal::WrapperMorph& m) { m.X(0.8f), m.Y(5); }
// Changing the delay to 20 makes the voices glide to their new times on the first run. Reset
// leaves them there, so the replay has no glide and the two runs differ.
void TurnDouble(Vocal::WrapperDouble& m) { m.Mode(1), m.Volume(0.9f), m.Delay(20.0f), m.DryWet(0.7f); }
void TurnChoir(Vocal::WrapperChoir& m)
{
    // Intervals are scale steps with a sign: from C in C major, 2 steps up is E and 3 steps down
    // is G. Voice 2 changes only its volume and keeps its construction interval.
    m.VoiceInterval(0, 2), m.VoiceInterval(1, -3), m.VoiceVolume(2, 0.9f), m.DryWet(0.8f);
}
// The pedal has to leave 0 for the effect to be heard, since at 0 the wrapper passes its input
// unchanged. Bend mode 0 with the pedal at 1 gives a shift of 12 semitones.
void TurnWhammy(Vocal::WrapperWhammy& m) { m.ModeBend(0), m.Pedal(1.0f); }

// Turned knobs are passed through the section's proxy; the clipping stomps' bounds hold at
// their construction settings for any input.
template <class T, void (*turn)(T&)>
ModelTraits Stomp(float outputBound = 0.0f)
{
    // Only the bound and the turner are set here; the other fields keep the defaults of
    // ModelTraits. Changing those defaults would therefore change the stomp rows but not the amp
    // rows, which spell out each value.
    ModelTraits traits;
    traits.outputBound = outputBound;
    traits.turnKnobs = &Turn<T, turn>;
    return traits;
}

// A stomp whose Reset leaves part of its state on purpose (a pedal already at its target, a
// trigger level, an envelope), so a replay after Reset differs in detail.
template <class T, void (*turn)(T&)>
ModelTraits StompKeepingState(float outputBound = 0.0f)
{
    ModelTraits traits = Stomp<T, turn>(outputBound);
    // Tells the harness not to expect identical output when the same input is played again after
    // Reset. The rest of the row stays as Stomp built it, including the bound.
    traits.resetReplaysExactly = false;
    return traits;
}

const std::map<int, ModelTraits>& StompTable()
{
    // The map sorts by id, so row 40 can sit beside the other vocal effects without affecting
    // lookups. A repeated id would not fail to compile: the map would keep just one of the rows,
    // so each new row needs an unused id. Rows without an argument keep the default bound of 0.0f,
    // meaning that none is given.
    static const std::map<int, ModelTraits> table = {
        {1, Stomp<TWMO::Chorus::Module, TurnChorus>()},
        {2, Stomp<TWMO::Delay::Module, TurnDelay>()},
        // Hard clip at ±1, a tone low-pass without overshoot (corner below fs/π), level 1.
        {3, Stomp<TWMO::Distortion::Module, TurnDistortion>(1.0f)},
        {4, Stomp<TWMO::Flanger::Module, TurnFlanger>()},
        {5, Stomp<TWMO::Octaver::Module, TurnOctaver>()},
        {6, Stomp<TWMO::Wah::Module, TurnWah>()},
        {7, Stomp<TWMO::EnvelopeFilter::Module, TurnEnvelopeFilter>()},
        {8, Stomp<TWMO::Fuzz::Module, TurnFuzz>(0.5f)}, // clip to −1..0.6, volume 0.5
        {9, Stomp<TWMO::Overdrive::Module, TurnOverdrive>(1.0f)},
        {10, Stomp<TWMO::Phaser::Module, TurnPhaser>()},
        {11, Stomp<TWMO::NoiseFilter::Module, TurnNoiseFilter>()},
        {12, Stomp<TWMO::DynaComp::Module, TurnDynaComp>()},
        {13, Stomp<TWMO::Limiter::Module, TurnLimiter>(1.0f)},
        {14, Stomp<TWMO::ParametricEq::Module, TurnParametricEq>()},
        {15, Stomp<TWMO::GraphicEq::Module, TurnGraphicEq>()},
        {16, Stomp<TWMO::Reverb::Module, TurnReverb>()},
        // Blend 0 at construction: the clipped dry path alone, |clip| ≤ 1 at -11 dB.
        {17, Stomp<TWMO::DravelGrister::Module, TurnDravelGrister>(0.2819f)},
        {18, Stomp<TWMO::DravelOverdrive::Module, TurnDravelOverdrive>(1.0f)},
        {19, Stomp<TWMO::TapeEcho::Module, TurnTapeEcho>()},
        {20, Stomp<TWMO::DravelPhaser::Module, TurnDravelPhaser>()},
        {21, Stomp<TWMO::DravelCompressor::Module, TurnDravelCompressor>()},
        {22, Stomp<Vocal::WrapperPitchFix, TurnPitchFix>()},
        {23, Stomp<Vocal::WrapperMorph, TurnMorph>()},
        // The voice delays are already at their turned time after Reset; the first run glides there.
        {24, StompKeepingState<Vocal::WrapperDouble, TurnDouble>()},
        {25, Stomp<Vocal::WrapperChoir, TurnChoir>()},
        // The pedal's fade state is its position, which Reset keeps: the replay starts shifted.
        {40, StompKeepingState<Vocal::WrapperWhammy, TurnWhammy>()},
        {26, StompKeepingState<CNMO::DeEsser::Module, TurnDeEsser>()}, // the envelope survives Reset
        {27, Stomp<TWX::MXRSmartGate::Module, TurnMXRSmartGate>()},
        {28, StompKeepingState<TWMO::DunlopCW::Module, TurnDunlopCW>()}, // pedal glided, 15 Hz high-pass kept
        // Trigger and toggles keep their state through Reset. Bound at construction (level 0.5,
        // blend 0.5): squares of 9 times the amplitude law (at most 0.10863), equal-power
        // blend 0.65 + 0.76, the level high-pass (2.5·0.125/3 at most for a one-signed input)
        // and the 1.41 output low-pass (no overshoot): 0.2025.
        {29, StompKeepingState<TWMO::MXRBlueBox::Module, TurnMXRBlueBox>(0.203f)},
        {30, Stomp<TWMO::Booster::Module, TurnBooster>()},
        {31, Stomp<TWMO::MXRStereoChorus::Module, TurnMXRStereoChorus>()},
        {32, Stomp<TWMO::BossDD3::Module, TurnBossDD3>()},
        {33, Stomp<TWMO::TRexSkarvell::Module, TurnTRexSkarvell>()},
        {34, Stomp<TWMO::BigMuffPi::Module, TurnBigMuffPi>()},
        {35, Stomp<TWMO::BossHM2::Module, TurnBossHM2>()},
        // The clipper's output spans −0.758..1.0. The DC blocker has no gain at DC and an
        // impulse response whose magnitudes sum to under 2, so it gives at most 2 × 0.879
        // (half the span); volume 0.5.
        {36, Stomp<TWMO::FuzzFace::Module, TurnFuzzFace>(0.88f)},
        {37, Stomp<TWMO::Octavia::Module, TurnOctavia>(0.5f)}, // clip to −1..0.05, volume 0.5
        {38, Stomp<TWX::UniVibe::Module, TurnUniVibe>()},
        {39, StompKeepingState<TWX::VoxWah::Module, TurnVoxWah>()}, // the pedal has glided; high-pass kept
        {41, StompKeepingState<TWMO::MXR117Flanger::Module, TurnMXR117Flanger>()}, // voltage smoother preset
        {42, Stomp<TWMO::BrekkaDelay::Module, TurnBrekkaDelay>()},
        {43, Stomp<TWMO::BrekkaDistortion::Module, TurnBrekkaDistortion>()},
        {44, Stomp<TWMO::BrekkaTremolo::Module, TurnBrekkaTremolo>()},
    };
    return table;
}

const ModelTraits& Find(const std::map<int, ModelTraits>& table, int id)
{
    // An id without a row gets these default traits instead of an error, so a forgotten row does
    // not show up here. The object is static because a reference to it is returned. Being const
    // without an initializer, it also needs ModelTraits to give each member a default value.
    static const ModelTraits none;
    const auto it = table.find(id);
    // Both branches are const ModelTraits objects that already exist, so the expression yields a
    // reference to one of them. If one branch produced a temporary, the returned reference would
    // dangle.
    return it == table.end() ? none : it->second;
}
} // namespace

// Amp and stomp ids are numbered separately and overlap: id 1 is OstrelReverb here and Chorus in
// StompTraits. The caller has to pick the function that fits the kind of model, because a wrong
// choice still finds a row for ids 1 to 28.
const ModelTraits& AmpTraits(int id) { return Find(AmpTable(), id); }

const ModelTraits& StompTraits(int id) { return Find(StompTable(), id); }

} // namespace TestSupport::Harness
