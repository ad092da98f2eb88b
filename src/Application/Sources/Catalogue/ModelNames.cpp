/*
 * Looks up the short name and title of an amp or stomp model in two constant tables, using the
 * model index directly as the array position. Amp and Stomp return pointers into those tables,
 * which stay valid for the whole run and are not the caller's to free. Callers must test for null
 * before reading a name.
 */
#include "Application/Sources/Catalogue/ModelNames.h"

#include <array>
#include <cstddef>

namespace ModelNames {

namespace {

// Order is the contract: entry 4 is the bass amp because its model index is 4. Too many entries
// fail to compile, but too few leave null strings at the end.
constexpr std::array<Names, kAmpCount> kAmps{{
    {"CLEAN", "Clean"},
    {"CRUNCH", "Crunch"},
    {"LEAD", "Lead"},
    {"METAL", "Metal"},
    {"BASS", "Bass"},
    {"'65 OSTREL", "Ostrel Reverb"},
    {"V.TOREL", "Vanto-Rel"},
    {"WREN LRK", "Wren Lark"},
    {"'59 LOWMARK", "Lowmark"},
    {"MORVALE RVB", "Morvale Reverb"},
    {"AFD 100", "AFD 100"},
    {"JCM CORVANE", "JCM Corvane"},
    {"SLO-100", "SLO-100"},
    {"B-15R", "B-15R"},
    {"TM DUAL", "TM Dual"},
    {"TM GOLD", "TM Gold"},
    {"METAL 150", "Metal 150"},
    {"METAL W", "Metal W"},
    {"MH200", "MH200"},
    {"MH30", "MH30"},
    {"KV50", "KV50"},
    {"C.MERE 50", "Cragmere 50"},
    {"G.BORN 200", "Galeborn 200"},
    {"W. DREAD", "Wee Dread"},
    {"POWERBALL", "Powerball"},
    {"E650", "E650"},
}};

// Index 11 must stay the empty slot, as the parameter catalogue counts it. Short names can repeat:
// "OVERDRIVE" stands at both 3 and 18, so only the index identifies a model.
constexpr std::array<Names, kStompCount> kStomps{{
    {"DELAY", "Delay"},
    {"FUZZ", "Fuzz"},
    {"DISTORTION", "Distortion"},
    {"OVERDRIVE", "Overdrive"},
    {"WAH", "Wah"},
    {"ENV FILTER", "Env Filter"},
    {"CHORUS", "Chorus"},
    {"FLANGER", "Flanger"},
    {"PHAZER", "Phazer"},
    {"OCTAVE", "Octave"},
    {"NOISE FILTER", "Noise Filter"},
    {"EMPTY", "Empty"},
    {"COMP", "Compressor"},
    {"LIMITER", "Limiter"},
    {"REVERB", "Reverb"},
    {"PARA EQ", "Parametric EQ"},
    {"GRAPHIC EQ", "Graphic EQ"},
    {"GRISTER", "Dravel Grister"},
    {"OVERDRIVE", "Dravel Overdrive"},
    {"TAPE ECHO", "Dravel Tape Echo"},
    {"PHASER", "Dravel Phaser"},
    {"COMPRESSOR", "Dravel Compressor"},
    {"DOUBLE", "Double"},
    {"DE-ESSER", "De-Esser"},
    {"CHOIR", "Choir"},
    {"PITCH FIX", "Pitch Fix"},
    {"MORPH", "Morph"},
    {"GATE", "Gate"},
    {"WAH DIST", "Wah Dist"},
    {"OCTO BLUE", "Octo Blue"},
    {"BOOSTER", "Booster"},
    {"X-CHORUS", "X-Chorus"},
    {"/DELAY", "/Delay"},
    {"SKARVEL", "Skarvel"},
    {"BIG PIG", "Big Pig"},
    {"METAL DIST", "Metal Distortion"},
    {"FUZZ AGE", "Fuzz Age"},
    {"OCTA-V", "Octa-V"},
    {"UNI-V", "Uni-V"},
    {"WAH 46", "Wah 46"},
    {"WHARMONATOR", "Wharmonator"},
    {"X-FLANGER", "X-Flanger"},
    {"ECHO JAUNT", "Echo Jaunt"},
    {"T-PIKE DRIVE", "Turnpike Drive"},
    {"THE RATTLER", "The Rattler"},
}};

} // namespace

// The range is tested before the cast, since -1 as a std::size_t would be a huge index.
const Names* Amp(int model)
{
    return model >= 0 && model < kAmpCount ? &kAmps[static_cast<std::size_t>(model)] : nullptr;
}

const Names* Stomp(int model)
{
    return model >= 0 && model < kStompCount ? &kStomps[static_cast<std::size_t>(model)] : nullptr;
}

} // namespace ModelNames
