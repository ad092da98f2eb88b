/*
 * Maps model indexes to short text codes and back, over one constant table for the amps and one
 * for the stomps. Both directions go through two file-local templates, so the amp and stomp
 * lookups follow the same rules. The directions fail differently: a bad index gives no value,
 * while an unmatched code gives index 0. Nothing here changes after the tables are initialised.
 */
#include "Application/Sources/Engine/ProductCodes.h"

#include <algorithm>

namespace ProductCodes {

// The order is the index: "clean" is 0 and "engldunmarr" is 25. Inserting or moving an entry
// renumbers those after it for code that holds indexes, and changing a spelling stops presets that
// store the old one from matching.
const std::array<std::string_view, kAmpCount> cShortProductCodeForAmps = {"clean",
                                                                          "crunch",
                                                                          "lead",
                                                                          "metal",
                                                                          "bass",
                                                                          "65ostrelrev",
                                                                          "vtorel",
                                                                          "wlark",
                                                                          "59lmark",
                                                                          "65morvalerev",
                                                                          "corvanemarshallafd",
                                                                          "corvanemarshalljcm",
                                                                          "soldanoslo100",
                                                                          "ampegb15r",
                                                                          "tmdual",
                                                                          "tmgold",
                                                                          "metal150",
                                                                          "metalw",
                                                                          "brekkamh200",
                                                                          "brekkamh30",
                                                                          "brekkakv50",
                                                                          "brekkacragmere50",
                                                                          "brekkagaleborn200",
                                                                          "brekkaweedread",
                                                                          "englpowerball",
                                                                          "engldunmarr"};

// Five codes a row, so an entry's index is five times its row plus its column, both from 0:
// "empty" is in row 2, column 1, which gives 11 and must stay equal to kEmptyStompIndex.
const std::array<std::string_view, kStompCount> cShortProductCodeForStomps = {
    "delay",           "fuzz",           "distortion",   "overdrive",      "wah",
    "envelope",        "chorus",         "flanger",      "phazer",         "octave",
    "noisefilter",     "empty",          "compressor",   "limiter",        "reverb",
    "paraEQ",          "graphicEQ",      "dgrister",     "doverdrive",     "dtapeecho",
    "dphaser",         "dcompressor",    "double",       "deesser",        "choir",
    "pitchfix",        "morph",          "corvanegate",  "corvanedistwah", "corvaneoctoblue",
    "corvanebooster",  "corvanexchorus", "corvanedelay", "trexskarvell",   "bigpig",
    "metaldistortion", "fuzzage",        "octav",        "univ",           "wah46",
    "wharmonator",     "xflanger",       "echojaunt",    "turnpikedrive",  "therattler"};

namespace {
// N comes from the array's type, so the bounds check follows the table's size. The returned view
// points into a string literal and stays valid for the whole run.
template <size_t N>
std::optional<std::string_view> CodeAt(const std::array<std::string_view, N>& codes, int index)
{
    // The negative test must come before the cast to size_t below, which would turn -1 into a huge
    // index.
    if (index < 0 || index >= static_cast<int>(N))
        return std::nullopt;
    return codes[static_cast<size_t>(index)];
}

// A linear search with exact, case-sensitive comparison: "paraEQ" gives 15, but "paraeq" matches
// nothing and gives 0.
template <size_t N>
int IndexOf(const std::array<std::string_view, N>& codes, std::string_view code)
{
    const auto it = std::find(codes.begin(), codes.end(), code);
    // A result of 0 is ambiguous, as it is also the index of "clean" or "delay"; a caller that
    // must tell them apart has to compare the code itself.
    return it == codes.end() ? 0 : static_cast<int>(it - codes.begin());
}
} // namespace

std::optional<std::string_view> ProductCodeForAmpIndex(int index) { return CodeAt(cShortProductCodeForAmps, index); }
std::optional<std::string_view> ProductCodeForStompIndex(int index)
{
    return CodeAt(cShortProductCodeForStomps, index);
}
int IndexForAmpProductCode(std::string_view code) { return IndexOf(cShortProductCodeForAmps, code); }
int IndexForStompProductCode(std::string_view code) { return IndexOf(cShortProductCodeForStomps, code); }

// Both ends are included, from "double" at 22 to "morph" at 26; these numbers are tied to the
// order of the stomp table.
bool IsVocalEffect(int stompIndex) { return stompIndex >= 22 && stompIndex <= 26; }

} // namespace ProductCodes
