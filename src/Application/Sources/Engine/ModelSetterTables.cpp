#include "Application/Sources/Engine/ModelSetterTables.h"

#include "Dorvek/FX/TWMO/AmpegSVTClassic/TWMO_AmpegSVTClassic_Module.h"
#include "Dorvek/FX/TWMO/MarshallJCM2555/TWMO_MarshallJCM2555_Module.h"
#include "Dorvek/FX/TWMO/MarshallJCM800/TWMO_MarshallJCM800_Module.h"
#include "Dorvek/FX/TWMO/MesaTriple/TWMO_MesaTriple_Module.h"
#include "Dorvek/FX/TWMO/VoxAC30/TWMO_VoxAC30_Module.h"

using namespace Vorn::Dorvek::FX::TWMO;

namespace ModelBindings {

const StompSetterTable& StompSetters()
{
    static const StompSetterTable table = [] {
        StompSetterTable t{};
        return t;
    }();
    return table;
}

const AmpSetterTable& AmpSetters()
{
    static const AmpSetterTable table = [] {
        AmpSetterTable t{};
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
        t[11] = {TW_BIND(MarshallJCM2555::Module, Gain(v)), TW_BIND(MarshallJCM2555::Module, Bass(v)),
                 TW_BIND(MarshallJCM2555::Module, Mid(v)), TW_BIND(MarshallJCM2555::Module, Treble(v)),
                 TW_BIND(MarshallJCM2555::Module, Presence(v)), TW_BIND(MarshallJCM2555::Module, LeadMaster(v)),
                 TW_BIND(MarshallJCM2555::Module, Master(v)), TW_BIND(MarshallJCM2555::Module, Lead(v != 0.0f))};
        return t;
    }();
    return table;
}

std::optional<TempoBinding> StompTempo(int)
{
    return std::nullopt;
}

std::optional<TiltBinding> StompTilt(int)
{
    return std::nullopt;
}

float StompReadout(int, Proxy*)
{
    return 0.0f;
}

bool SetAmpTrim(int, Proxy*, int, float)
{
    return false;
}

std::optional<float> AmpTrim(int, Proxy*, int)
{
    return std::nullopt;
}

} // namespace ModelBindings
