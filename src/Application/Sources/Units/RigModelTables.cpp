#include "Application/Sources/Units/RigModelTables.h"

#include "Application/Sources/Contracts/ChainSections.h"

#include <array>

namespace RigModels {

namespace {

const std::array<ModelRow, kAmpCount> kAmps{{
    {"CLEAN", "Clean", "AmpDravel"},
    {"CRUNCH", "Crunch", "AmpVox"},
    {"LEAD", "Lead", "AmpMarshall"},
    {"METAL", "Metal", "AmpMesa"},
    {"BASS", "Bass", "AmpAmpeg"},
    {"'65 OSTREL", "Ostrel Reverb", "Amp65Ostrel"},
    {"V.TOREL", "Vanto-Rel", "AmpVantorel"},
    {"WREN LRK", "Wren Lark", "AmpWrenLark"},
    {"'59 LOWMARK", "Lowmark", "AmpLowmark"},
    {"MORVALE RVB", "Morvale Reverb", "AmpMorvaleReverb"},
    {"AFD 100", "AFD 100", "CorvaneAmpMarshallAFD"},
    {"JCM CORVANE", "JCM Corvane", "CorvaneAmpMarshallJCM"},
    {"SLO-100", "SLO-100", "AmpSoldanoSLO100"},
    {"B-15R", "B-15R", "AmpAmpegB15W"},
    {"TM DUAL", "TM Dual", "AmpDravelDualPavrine"},
    {"TM GOLD", "TM Gold", "AmpMarshallJTM45"},
    {"METAL 150", "Metal 150", "AmpPeavy5150"},
    {"METAL W", "Metal W", "AmpRandall"},
    {"MH200", "MH200", "AmpBrekkaMH200"},
    {"MH30", "MH30", "AmpBrekkaMH30"},
    {"KV50", "KV50", "AmpBrekkaKV50"},
    {"C.MERE 50", "Cragmere 50", "AmpBrekkaCragvel50"},
    {"G.BORN 200", "Galeborn 200", "AmpBrekkaGaleborn200"},
    {"W. DREAD", "Wee Dread", "AmpBrekkaWeeDread"},
    {"POWERBALL", "Powerball", "AmpEnglPowerball"},
    {"E650", "E650", "AmpEnglDunmarr"},
}};

const std::array<ModelRow, kStompCount> kStomps{{
    {"DELAY", "Delay", "StompDelay"},
    {"FUZZ", "Fuzz", "StompFuzz"},
    {"DISTORTION", "Distortion", "StompDistort"},
    {"OVERDRIVE", "Overdrive", "StompOverdrive"},
    {"WAH", "Wah", "StompWah"},
    {"ENV FILTER", "Env Filter", "StompEnvFilter"},
    {"CHORUS", "Chorus", "StompChorus"},
    {"FLANGER", "Flanger", "StompFlanger"},
    {"PHAZER", "Phazer", "StompPhaser"},
    {"OCTAVE", "Octave", "StompOctave"},
    {"NOISE FILTER", "Noise Filter", "StompNoiseFilter"},
    {"EMPTY", "Empty", "StompEmpty"},
    {"COMP", "Compressor", "StompCompressor"},
    {"LIMITER", "Limiter", "StompLimiter"},
    {"REVERB", "Reverb", "StompReverb"},
    {"PARA EQ", "Parametric EQ", "StompParaEQ"},
    {"GRAPHIC EQ", "Graphic EQ", "StompGraphicEQ"},
    {"GRISTER", "Dravel Grister", "StompGrister"},
    {"OVERDRIVE", "Dravel Overdrive", "StompDravelOverdrive"},
    {"TAPE ECHO", "Dravel Tape Echo", "StompTapeEcho"},
    {"PHASER", "Dravel Phaser", "StompDravelPhaser"},
    {"COMPRESSOR", "Dravel Compressor", "StompDravelCompressor"},
    {"DOUBLE", "Double", "StompDouble"},
    {"DE-ESSER", "DeEsser", "StompDeEsser"},
    {"CHOIR", "Choir", "StompChoir"},
    {"PITCH FIX", "PitchFix", "StompPitchFix"},
    {"MORPH", "Morph", "StompMorph"},
    {"GATE", "Gate", "CorvaneStompGate"},
    {"WAH DIST", "Wah Dist", "CorvaneStompDistWah"},
    {"OCTO BLUE", "Octo Blue", "CorvaneStompOctoBlue"},
    {"BOOSTER", "Booster", "CorvaneStompBooster"},
    {"X-CHORUS", "X-Chorus", "CorvaneStompXChorus"},
    {"/DELAY", "/Delay", "CorvaneStompDelay"},
    {"SKARVEL", "Skarvel", "StompTRexSkarvell"},
    {"BIG PIG", "Big Pig", "StompBigMuff"},
    {"METAL DIST", "Metal Distortion", "StompBossHM2"},
    {"FUZZ AGE", "Fuzz Age", "StompFuzzAge"},
    {"OCTA-V", "Octa-V", "StompOctaV"},
    {"UNI-V", "Uni-V", "StompUniV"},
    {"WAH 46", "Wah 46", "StompVaskeldWah"},
    {"WHARMONATOR", "Wharmonator", "StompWhammy"},
    {"X-FLANGER", "X-Flanger", "StompXFlanger"},
    {"ECHO JAUNT", "Echo Jaunt", "StompEchoJaunt"},
    {"T-PIKE DRIVE", "Turnpike Drive", "StompTurnpikeDrive"},
    {"THE RATTLER", "The Rattler", "StompTheRattler"},
}};

constexpr int kFirstLogoStomp = 17;
const std::array<const char*, 5> kPaddedLogoNames{"   GRISTER", "   OVERDRIVE", "    TAPE ECHO", "   PHASER", "  COMP"};

const std::array<CabinetRow, kCabinetCount> kCabinets{{
    {"1x12\u201d", "1x12CabIcon.png"},         {"2x12\u201d", "2x12CabIcon.png"},
    {"4x12\u201dA", "4x12CabIconA.png"},       {"4x12\u201dB", "4x12CabIconB.png"},
    {"1x15\u201d", "1x15CabIcon.png"},         {"2x12\u201dDO", "2x12CabIconA.png"},
    {"2x12\u201dDV", "2x12CabIconB.png"},      {"1x10\u201dDW", "1x10CabIcon.png"},
    {"4x10\u201dDL", "4x10CabIcon.png"},       {"1x12\u201dDC", "2x12CabIconA.png"},
    {"4x12\u201dC", "4x12CabCorvaneIcon.png"}, {"1x15\u201dB", "1x15AmpegB15WCabIcon.png"},
    {"2x15\u201dT", "2x15TVaskeldIcon.png"},   {"4x12\u201dT", "4x12TVaskeldIcon.png"},
    {"4x12\u201dPV", "4x12CabIconPV.png"},     {"4x12\u201dQLX", "4x12QLXCabIcon.png"},
    {"1x12\u201dQLX", "1x12QLXCabIcon.png"},   {"2x12\u201dQLX", "2x12QLXCabIcon.png"},
    {"2x12\u201dMH30", "2x12MH30CabIcon.png"}, {"1x15\u201dRZB", "1x15RZBCabIcon.png"},
    {"4x12\u201dSTD", "4x12CabIconSTD.png"},   {"4x12\u201dXXL", "4x12CabIconXXL.png"},
}};

std::vector<int> range(int from, int count)
{
    std::vector<int> out;
    for (int i = 0; i < count; ++i)
        out.push_back(from + i);
    return out;
}

} // namespace

const ModelRow* ampRow(int model)
{
    return model >= 0 && model < kAmpCount ? &kAmps[static_cast<std::size_t>(model)] : nullptr;
}

const ModelRow* stompRow(int model)
{
    return model >= 0 && model < kStompCount ? &kStomps[static_cast<std::size_t>(model)] : nullptr;
}

const char* paddedStompShortName(int model)
{
    const int k = model - kFirstLogoStomp;
    if (k >= 0 && k < static_cast<int>(kPaddedLogoNames.size()))
        return kPaddedLogoNames[static_cast<std::size_t>(k)];
    const ModelRow* row = stompRow(model);
    return row ? row->shortName : "";
}

std::vector<int> ampList(const std::string& productClass)
{
    if (productClass == "tonewelldravel")
        return {5, 6, 7, 8, 9};
    if (productClass == "tonewellcorvane")
        return {10, 11};
    if (productClass == "tonewellveshuvaskeld")
        return {14, 15};
    if (productClass == "tonewellbrekka")
        return {21, 19, 23, 22, 20, 18};
    return range(0, kAmpCount);
}

std::vector<int> stompList(const std::string& productClass, int section)
{
    if (productClass == "tonewelldravel")
        return {10, 17, 18, 19, 20, 21, kEmptyStomp};
    if (productClass == "tonewellcorvane")
        return {27, 28, 29, 30, 31, 32, kEmptyStomp};
    if (productClass == "tonewellveshuvaskeld")
        return {10, 36, 37, 38, 39, kEmptyStomp};
    if (productClass == "tonewellbrekka")
        return {10, 42, 43, 44, kEmptyStomp};
    std::vector<int> list = {0,  14, 1,  2,  3,  12, 13, 15, 16, 4,  5,  6,  7,  8,  9,  10, 17, 18, 19,
                             20, 21, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 41, 42, 43, 44};
    if (section == ChainSections::kFirstStomp)
        list.insert(list.end(), {24, 22, 23, 26, 25, 40});
    list.push_back(kEmptyStomp);
    return list;
}

const CabinetRow* cabinetRow(int cabinet)
{
    return cabinet >= 0 && cabinet < kCabinetCount ? &kCabinets[static_cast<std::size_t>(cabinet)] : nullptr;
}

std::vector<int> cabinetList(const std::string& productClass)
{
    if (productClass == "tonewelldravel")
        return {5, 6, 7, 8, 9};
    if (productClass == "tonewellcorvane")
        return {10};
    if (productClass == "tonewellveshuvaskeld")
        return {12, 13};
    if (productClass == "tonewellbrekka")
        return {15, 16, 17, 18, 19};
    return range(0, kCabinetCount);
}

} // namespace RigModels
