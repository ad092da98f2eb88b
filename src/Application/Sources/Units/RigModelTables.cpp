/*
 * Answers which amps, stomps and cabinets a product offers and what stands behind each index. The
 * list functions turn a product class into indexes in selector order, and the row functions turn
 * one index into its names and panel class, or its label and picture. Amp and stomp rows are
 * joined on first use from the catalogue's names and the panel tables here, so an index must mean
 * the same model in both.
 */
#include "Application/Sources/Units/RigModelTables.h"

#include "Application/Sources/Catalogue/ModelNames.h"
#include "Application/Sources/Contracts/ChainSections.h"

#include <array>

namespace RigModels {

// Ties the counts to the catalogue's, so a change on one side alone stops the build. It does not
// check the order, which has to be kept equal by hand.
static_assert(kAmpCount == ModelNames::kAmpCount && kStompCount == ModelNames::kStompCount);

namespace {

// The class each model's front panel is registered under, by model index.
constexpr std::array<const char*, kAmpCount> kAmpPanels{
    "AmpDravel",
    "AmpVox",
    "AmpMarshall",
    "AmpMesa",
    "AmpAmpeg",
    "Amp65Ostrel",
    "AmpVantorel",
    "AmpWrenLark",
    "AmpLowmark",
    "AmpMorvaleReverb",
    "CorvaneAmpMarshallAFD",
    "CorvaneAmpMarshallJCM",
    "AmpSoldanoSLO100",
    "AmpAmpegB15W",
    "AmpDravelDualPavrine",
    "AmpMarshallJTM45",
    "AmpPeavy5150",
    "AmpRandall",
    "AmpBrekkaMH200",
    "AmpBrekkaMH30",
    "AmpBrekkaKV50",
    "AmpBrekkaCragvel50",
    "AmpBrekkaGaleborn200",
    "AmpBrekkaWeeDread",
    "AmpEnglPowerball",
    "AmpEnglDunmarr",
};

// Position is the model index, so a new panel belongs at the end: inserting one earlier would
// shift the numbers that stompList and kEmptyStomp use. One name too few still compiles and leaves
// a null panel class in the last row.
constexpr std::array<const char*, kStompCount> kStompPanels{
    "StompDelay",
    "StompFuzz",
    "StompDistort",
    "StompOverdrive",
    "StompWah",
    "StompEnvFilter",
    "StompChorus",
    "StompFlanger",
    "StompPhaser",
    "StompOctave",
    "StompNoiseFilter",
    "StompEmpty",
    "StompCompressor",
    "StompLimiter",
    "StompReverb",
    "StompParaEQ",
    "StompGraphicEQ",
    "StompGrister",
    "StompDravelOverdrive",
    "StompTapeEcho",
    "StompDravelPhaser",
    "StompDravelCompressor",
    "StompDouble",
    "StompDeEsser",
    "StompChoir",
    "StompPitchFix",
    "StompMorph",
    "CorvaneStompGate",
    "CorvaneStompDistWah",
    "CorvaneStompOctoBlue",
    "CorvaneStompBooster",
    "CorvaneStompXChorus",
    "CorvaneStompDelay",
    "StompTRexSkarvell",
    "StompBigMuff",
    "StompBossHM2",
    "StompFuzzAge",
    "StompOctaV",
    "StompUniV",
    "StompVaskeldWah",
    "StompWhammy",
    "StompXFlanger",
    "StompEchoJaunt",
    "StompTurnpikeDrive",
    "StompTheRattler",
};

// Joins the two sources by index. The rows keep pointers, not copies of the text, so the
// catalogue's strings must live as long as the rows. The function passed in must return an entry
// for each index below N, because its result is used without a check.
template <std::size_t N>
std::array<ModelRow, N> rowsOf(const std::array<const char*, N>& panels, const ModelNames::Names* (*names)(int))
{
    std::array<ModelRow, N> rows{};
    for (std::size_t i = 0; i < N; ++i) {
        const ModelNames::Names* named = names(static_cast<int>(i));
        rows[i] = {named->shortName, named->title, panels[i]};
    }
    return rows;
}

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
    // Built on the first call and kept until the program ends, so the returned pointers stay
    // valid.
    static const auto amps = rowsOf(kAmpPanels, ModelNames::Amp);
    return model >= 0 && model < kAmpCount ? &amps[static_cast<std::size_t>(model)] : nullptr;
}

const ModelRow* stompRow(int model)
{
    static const auto stomps = rowsOf(kStompPanels, ModelNames::Stomp);
    return model >= 0 && model < kStompCount ? &stomps[static_cast<std::size_t>(model)] : nullptr;
}

const char* paddedStompShortName(int model)
{
    // Model 19 gives k = 2, the padded tape echo name. Model 16 gives -1 and model 22 gives 5, so
    // both take the table's short name; an index past the table gives an empty string, not null.
    const int k = model - kFirstLogoStomp;
    if (k >= 0 && k < static_cast<int>(kPaddedLogoNames.size()))
        return kPaddedLogoNames[static_cast<std::size_t>(k)];
    const ModelRow* row = stompRow(model);
    return row ? row->shortName : "";
}

// The order is the selector's, not the numeric one: for tonewellbrekka position 0 is model 21 and
// position 5 is model 18. A product class that matches none of the names gets the whole range, 0
// to 25.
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
    // Leaves out 22 to 26 and 40, which the first stomp section adds below, and 11, the empty
    // slot, which is pushed last. The first section thus gets 45 choices and the others 39.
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

// The numbers are positions in kCabinets, so 12 and 13 offer the 2x15 T and 4x12 T cabinets.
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
