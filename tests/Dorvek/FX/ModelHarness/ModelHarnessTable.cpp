#include "Dorvek/FX/ModelHarness/ModelHarnessTable.h"

#include "Dorvek/FX/TWMO/AmpegB15W/TWMO_AmpegB15W_Amp.h"
#include "Dorvek/FX/TWMO/AmpegSVTClassic/TWMO_AmpegSVTClassic_Module.h"
#include "Dorvek/FX/TWMO/Dravel65MorvaleReverb/TWMO_Dravel65MorvaleReverb_Module.h"
#include "Dorvek/FX/TWMO/DravelLowmark59/TWMO_DravelLowmark59_Module.h"
#include "Dorvek/FX/TWMO/DravelOstrelReverb/TWMO_DravelOstrelReverb_Module.h"
#include "Dorvek/FX/TWMO/DravelPavrine/TWMO_DravelPavrine_Amp.h"
#include "Dorvek/FX/TWMO/DravelVantorel/TWMO_DravelVantorel_Module.h"
#include "Dorvek/FX/TWMO/DravelWrenLark/TWMO_DravelWrenLark_Module.h"
#include "Dorvek/FX/TWMO/MarshallJCM2555/TWMO_MarshallJCM2555_Module.h"
#include "Dorvek/FX/TWMO/MarshallJCM800/TWMO_MarshallJCM800_Module.h"
#include "Dorvek/FX/TWMO/MesaTriple/TWMO_MesaTriple_Module.h"
#include "Dorvek/FX/TWMO/OstrelReverb/TWMO_OstrelReverb_Module.h"
#include "Dorvek/FX/TWMO/VoxAC30/TWMO_VoxAC30_Module.h"

#include <map>

namespace TestSupport::Harness {

namespace Engine = Vorn::Dorvek::FX::TWMO::Engine;
namespace TWMO = Vorn::Dorvek::FX::TWMO;

namespace {
// Calls turn(model) when the proxy holds a T.
template <class T, void (*turn)(T&)>
void Turn(Engine::Proxy& proxy)
{
    if (auto* held = dynamic_cast<Engine::ProxyImpl<T>*>(&proxy))
        turn(*held->Model());
}

// ---- amps ----
void TurnOstrelReverb(TWMO::OstrelReverb::Module& m)
{
    m.Volume(0.8f), m.Bass(0.2f), m.Treble(0.9f), m.Presence(1.0f), m.Reverb(0.6f), m.TremoloDepth(0.7f);
}
void TurnVoxAC30(TWMO::VoxAC30::Module& m) { m.Volume(0.3f), m.Bass(0.9f), m.Tone(0.1f), m.Reverb(0.5f); }
void TurnMarshallJCM800(TWMO::MarshallJCM800::Module& m) { m.Gain(0.2f), m.Mid(0.0f), m.Presence(0.9f), m.Reverb(0.4f); }
void TurnAmpegSVTClassic(TWMO::AmpegSVTClassic::Module& m) { m.Gain(0.9f), m.Bass(1.0f), m.Freq(0.1f), m.Volume(0.7f); }
void TurnMesaTriple(TWMO::MesaTriple::Module& m) { m.Gain(0.3f), m.Treble(1.0f), m.Presence(0.2f), m.Reverb(0.3f); }
void TurnDravelOstrelReverb(TWMO::DravelOstrelReverb::Module& m) { m.Volume(0.4f), m.Bright(true), m.TremoloDepth(1.0f); }
void TurnDravelVantorel(TWMO::DravelVantorel::Module& m) { m.Gain1(0.9f), m.Gain2(0.1f), m.Bass(0.0f), m.Reverb(0.5f); }
void TurnDravelWrenLark(TWMO::DravelWrenLark::Module& m) { m.Tone(1.0f), m.Volume(0.6f); }
void TurnDravelLowmark59(TWMO::DravelLowmark59::Module& m) { m.Volume(0.9f), m.Bass(1.0f), m.Presence(0.0f); }
void TurnDravel65MorvaleReverb(TWMO::Dravel65MorvaleReverb::Module& m) { m.Volume(0.2f), m.Treble(1.0f), m.Reverb(0.7f), m.Intensity(0.5f); }
void TurnMarshallJCM2555(TWMO::MarshallJCM2555::Module& m) { m.Lead(false), m.Gain(0.9f), m.Master(0.8f), m.Presence(0.7f); }
void TurnAmpegB15W(TWMO::AmpegB15W::Amp& m) { m.Gain(0.9f), m.MidEq(3), m.Mid(0.9f), m.UltraLo(true), m.UltraHi(true); }
void TurnDravelPavrine(TWMO::DravelPavrine::Amp& m) { m.Gain(0.8f), m.Bright(false), m.Reverb(0.5f), m.Intensity(0.6f); }

const std::map<int, ModelTraits>& AmpTable()
{
    // id, {output bound, silent for silence, Reset replays exactly, knob turner}
    static const std::map<int, ModelTraits> table = {
        {1, {0.0f, true, true, &Turn<TWMO::OstrelReverb::Module, TurnOstrelReverb>}},
        {2, {0.0f, true, true, &Turn<TWMO::VoxAC30::Module, TurnVoxAC30>}},
        {3, {TWMO::MarshallJCM800::Module::OutputBound(), true, true, &Turn<TWMO::MarshallJCM800::Module, TurnMarshallJCM800>}},
        {4, {TWMO::AmpegSVTClassic::Module::OutputBound(), true, true, &Turn<TWMO::AmpegSVTClassic::Module, TurnAmpegSVTClassic>}},
        {5, {TWMO::MesaTriple::Module::OutputBound(), true, true, &Turn<TWMO::MesaTriple::Module, TurnMesaTriple>}},
        {6, {0.0f, true, true, &Turn<TWMO::DravelOstrelReverb::Module, TurnDravelOstrelReverb>}},
        {7, {TWMO::DravelVantorel::Module::OutputBound(), true, true, &Turn<TWMO::DravelVantorel::Module, TurnDravelVantorel>}},
        {8, {0.0f, true, true, &Turn<TWMO::DravelWrenLark::Module, TurnDravelWrenLark>}},
        {9, {0.0f, true, true, &Turn<TWMO::DravelLowmark59::Module, TurnDravelLowmark59>}},
        {10, {0.0f, true, true, &Turn<TWMO::Dravel65MorvaleReverb::Module, TurnDravel65MorvaleReverb>}},
        {12, {0.0f, true, true, &Turn<TWMO::MarshallJCM2555::Module, TurnMarshallJCM2555>}},
        {14, {TWMO::AmpegB15W::Amp::OutputBound(), true, true, &Turn<TWMO::AmpegB15W::Amp, TurnAmpegB15W>}},
        {15, {TWMO::DravelPavrine::Amp::OutputBound(), true, true, &Turn<TWMO::DravelPavrine::Amp, TurnDravelPavrine>}},
    };
    return table;
}

// ---- stomps ----
const std::map<int, ModelTraits>& StompTable()
{
    // Rows written by the harness's author from what it found on first running the stomps
    // (for each stomp's engineer to confirm or replace): after Reset these do not repeat a
    // freshly built model sample for sample, and 36 and 37 sound from silence.
    ModelTraits inexactReset;
    inexactReset.resetReplaysExactly = false;
    ModelTraits biasedInexactReset = inexactReset;
    biasedInexactReset.silentForSilence = false;
    static const std::map<int, ModelTraits> table = {
        {5, inexactReset},  {6, inexactReset},  {7, inexactReset},  {10, inexactReset},
        {11, inexactReset}, {20, inexactReset}, {29, inexactReset}, {36, biasedInexactReset},
        {37, biasedInexactReset}, {38, inexactReset}, {39, inexactReset}, {41, inexactReset},
    };
    return table;
}

const ModelTraits& Find(const std::map<int, ModelTraits>& table, int id)
{
    static const ModelTraits none;
    const auto it = table.find(id);
    return it == table.end() ? none : it->second;
}
} // namespace

const ModelTraits& AmpTraits(int id)
{
    return Find(AmpTable(), id);
}

const ModelTraits& StompTraits(int id)
{
    return Find(StompTable(), id);
}

} // namespace TestSupport::Harness
