/*
 * Holds the panel catalogue as constant tables and looks rows up by exact, case-sensitive name.
 * The general and the vocal panels sit in separate lists, and only rowOfClass searches both. The
 * noise filter variants form a third table, keyed by product class instead of panel class. The
 * lookups return pointers into these tables, so callers neither own nor free the results, and null
 * means that nothing matched.
 */
#include "Application/Sources/Stomps/StompPanelTable.h"

#include <array>

namespace StompPanels {

namespace {

// Film and first-frame image belong together as a pair; each of these two pairs serves three rows
// below, so a change here alters three panels at once.
constexpr const char* kWeeDreadLarge = "WeeDreadDialLargeFilmStrip_hv.png";
constexpr const char* kWeeDreadLargeSample = "WeeDreadDialLargeFirst.png";
constexpr const char* kCorvaneGate = "CorvaneGateDialStrip.png";
constexpr const char* kCorvaneGateSample = "CorvaneGateDialFirst.png";

// A row's index is not its model number: the models run from 0 to 21 and then from 27 to 44, so
// index 22 holds model 27. Film and sample are null where a row leaves them out, and a row may
// give a film without a sample, as StompChorus does. The class name and the layout name can differ
// too, as in StompFuzzAge. The number of rows must match the count the registration is compiled
// with.
const std::vector<Row> kRows = {
    {"StompDelay", 0, "StompDelay", "DelayDialsFilmFirstFilm_hv.png", "DelayDialsFilmFirst.png"},
    {"StompFuzz", 1, "StompFuzz", "FuzzDialFilmstrip_hv.png", "FuzzDialFilmstripFirst.png"},
    {"StompDistort", 2, "StompDistort", "DistortionDialsFilmFirstFilm_hv.png", "DistortionDialsFilmFirst.png"},
    {"StompOverdrive", 3, "StompOverdrive", "OverdriveDialFilmstrip_hv.png", "OverdriveDialFilmstripFirst.png"},
    {"StompWah", 4, "StompWah", "WahPedalsFilmFirstFilm_hv.png", "WahPedalsFilmFirst.png"},
    {"StompEnvFilter", 5, "StompEnvFilter"},
    {"StompChorus", 6, "StompChorus", "ChorusDialsFilmFirstFilm_hv.png"},
    {"StompFlanger", 7, "StompFlanger", "FlangerDialFilmstrip_hv.png", "FlangerDialFilmstripFirst.png"},
    {"StompPhaser", 8, "StompPhaser", "PhaserDialsFilmstrip_hv.png", "PhaserDialsFilmstripFirst.png"},
    {"StompOctave", 9, "StompOctave", "NoiseFilterDialsFilmstrip_hv.png", "NoiseFilterFirstDial.png"},
    {"StompNoiseFilter", 10, "StompNoiseFilter"},
    {"StompEmpty", 11, "StompEmpty", "ChorusDialsFilmFirstFilm_hv.png"},
    {"StompCompressor", 12, "StompCompressor", "CompressorDialsFilmFirstFilm_hv.png", "CompressorDialsFilmFirst.png"},
    {"StompLimiter", 13, "StompLimiter", "LimiterDialsFilmFirstFilm_hv.png", "LimiterDialsFilmFirst.png"},
    {"StompReverb", 14, "StompReverb", "ReverbDialsFilmFirstFilm_hv.png", "ReverbDialsFilmFirst.png"},
    {"StompParaEQ", 15, "StompParaEQ", "ParaEQDialsFilmFirstFilm_hv.png", "ParaEQDialsFilmFirst.png"},
    // Its sliders carry no film; its knobs, if any, take the base's.
    {"StompGraphicEQ", 16, "StompGraphicEQ"},
    {"StompGrister", 17, "StompGrister", "GristerDialsFilmFirstFilm_hv.png", "GristerDialsFilmstripFirst.png"},
    {"StompDravelOverdrive", 18, "StompDravelOverdrive", "DravelOverdriveDialFilmstrip.png",
     "DravelOverdriveDialFilmstripFirst.png"},
    {"StompTapeEcho", 19, "StompTapeEcho", "TapeEchoDialsFilmFirstFilm_hv.png", "TapeEchoDialsFilmstripFirst.png"},
    {"StompDravelPhaser", 20, "StompDravelPhaser", "PhaserLeftSideDialsFilmFirstFilm_hv.png",
     "PhaserLeftSideDialsFilmstripFirst.png"},
    {"StompDravelCompressor", 21, "StompDravelCompressor", "DravelCompressorDialFilmstrip.png",
     "DravelCompressorDialFilmstripFirst.png"},
    {"CorvaneStompGate", 27, "CorvaneStompGate", kCorvaneGate, kCorvaneGateSample},
    {"CorvaneStompDistWah", 28, "CorvaneStompDistWah", "CorvaneDistWahPedalStrip.png", "CorvaneDistWahPedalFirst.png"},
    {"CorvaneStompOctoBlue", 29, "CorvaneStompOctoBlue", "FuzzDialFilmstrip_hv.png", "FuzzDialFilmstripFirst.png"},
    {"CorvaneStompBooster", 30, "CorvaneStompBooster", kCorvaneGate, kCorvaneGateSample},
    {"CorvaneStompXChorus", 31, "CorvaneStompXChorus", "CorvaneXChorusDialStrip.png", "CorvaneXChorusDialFirst.png"},
    {"CorvaneStompDelay", 32, "CorvaneStompDelay", "CorvaneDelayDialStrip.png", "CorvaneDelayDialFirst.png"},
    {"StompTRexSkarvell", 33, "StompTRexSkarvell", "TRexSkarvellDialsFilmFirstFilm_hv.png",
     "TRexSkarvellDialsFilmFirst.png"},
    {"StompBigMuff", 34, "StompBigMuff", kCorvaneGate, kCorvaneGateSample},
    {"StompBossHM2", 35, "StompBossHM2", "MetalDistortionDialsFilmFirstFilm_hv.png",
     "MetalDistortionDialsFilmFirst.png"},
    {"StompFuzzAge", 36, "StompVaskeldFuzzAge", "FlangerDialFilmstrip_hv.png", "FlangerDialFilmstripFirst.png"},
    {"StompOctaV", 37, "StompVaskeldOctaV", "VaskeldOctaVDialsFilmStrip_hv.png", "VaskeldOctaVDialsFilmFirst.png"},
    {"StompUniV", 38, "StompVaskeldUniV", "VaskeldUniVDialsFilmStrip_hv.png", "VaskeldUniVDialsFilmFirst.png"},
    {"StompVaskeldWah", 39, "StompVaskeldWah", "VaskeldWahPedalsFilmstrip_hv.png", "VaskeldWahPedalsFilmFirst.png"},
    {"StompWhammy", 40, "StompWahmmy", "WharmonatorPedalFilmstrip.png", "WharmonatorPedalFilmstripFirst.png"},
    {"StompXFlanger", 41, "StompXFlanger", "PhaserDialsFilmstrip_hv.png", "PhaserDialsFilmstripFirst.png"},
    {"StompEchoJaunt", 42, "StompEchoJaunt", kWeeDreadLarge, kWeeDreadLargeSample},
    {"StompTurnpikeDrive", 43, "StompTurnpikeDrive", kWeeDreadLarge, kWeeDreadLargeSample},
    {"StompTheRattler", 44, "StompTheRattler", kWeeDreadLarge, kWeeDreadLargeSample},
};

// Four of the five vocal panels share this pair; StompMorph has neither image.
constexpr const char* kVocalFilm = "SilverVocalDialMatrix.png";
constexpr const char* kVocalSample = "SilverVocalDialFirst.png";

// These rows fill the gap in the model numbers above. They are kept out of rows(), so the
// registration by catalogue index does not cover them.
const std::vector<Row> kVocalRows = {
    {"StompDouble", 22, "StompDouble", kVocalFilm, kVocalSample},
    {"StompDeEsser", 23, "StompDeEsser", kVocalFilm, kVocalSample},
    {"StompChoir", 24, "StompChoir", kVocalFilm, kVocalSample},
    {"StompPitchFix", 25, "StompPitchFix", kVocalFilm, kVocalSample},
    {"StompMorph", 26, "StompMorph", nullptr, nullptr},
};

// The families are distinct and compared whole, so at most one entry can match and their order
// does not affect the result.
const std::array<NoiseFilterChoice, 3> kNoiseFilters{{
    {"tonewelldravel", "StompDravelNoiseFilter", "DravelOverdriveDialFilmstrip.png",
     "DravelOverdriveDialFilmstripFirst.png"},
    {"tonewellveshuvaskeld", "StompVaskeldNoiseFilter", "VaskeldNoiseFilterDialsFilmStrip_hv.png",
     "VaskeldNoiseFilterDialsFilmFirst.png"},
    {"tonewellbrekka", "StompBrekkaNoiseFilter", "BrekkaDialFilmStrip_hv.png", "BrekkaDialFirst.png"},
}};

} // namespace

// The tables are built during static initialisation, so initialisers of globals in other source
// files must not rely on them being filled yet.
const std::vector<Row>& rows() { return kRows; }

const std::vector<Row>& vocalRows() { return kVocalRows; }

// Matches the class name, not the layout name: "StompOctaV" finds model 37, while
// "StompVaskeldOctaV" finds nothing.
const Row* rowOfClass(const std::string& className)
{
    // The loop goes over pointers to the two lists because copies would die with the loop and
    // leave the returned row address dangling.
    for (const auto* list : {&kRows, &kVocalRows})
        for (const Row& row : *list)
            if (className == row.className)
                return &row;
    return nullptr;
}

const NoiseFilterChoice* noiseFilterFor(const std::string& productClass)
{
    // Taken by reference for the same reason: the address handed back has to be that of the table
    // entry and not of a loop copy.
    for (const auto& choice : kNoiseFilters)
        if (productClass == choice.family)
            return &choice;
    return nullptr;
}

} // namespace StompPanels
