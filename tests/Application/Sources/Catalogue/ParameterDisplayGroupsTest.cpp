/*
 * Pins the layout of the amp and stomp parameter tables: how many rows each model has, which row
 * holds the bypass, cabinet or microphone, and what those rows contain. The expected figures are
 * written out per model index and compared with the catalogue's rows, so a row added or removed,
 * or a special row moved, shows up as a failure. Position matters because the engine addresses
 * these rows by index and not by name. The remaining tests cover indexes outside the models, rows
 * that differ from the common pattern, and the empty slots of hidden knobs.
 */
#include "Application/Sources/Catalogue/ParameterDisplayGroups.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// What the engine bridge relies on: rows per model and where the amp's bypass, cabinet and
// microphone rows and the stomp's bypass row stand.
constexpr int kAmpRowCounts[cAmpModelCount] = {13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 14,
                                               12, 11, 10, 9,  18, 8,  8,  9,  9,  14, 7,  26, 15};
// These tables are indexed by model. An initializer too short for its array still compiles and is
// filled up with 0, so a new model without an entry here is expected to have no rows and fails the
// count test.
constexpr int kStompRowCounts[cStompModelCount] = {6, 3,  5, 4, 5, 4, 4, 7, 4, 3, 2, 1, 3, 3, 4, 5, 8, 6, 4, 8, 4, 2, 6,
                                                   4, 17, 4, 5, 4, 8, 3, 2, 6, 6, 8, 4, 5, 3, 3, 5, 5, 7, 5, 7, 4, 6};
// In every amp the cabinet row follows the bypass row at once and the microphone row comes next,
// as in 10, 11, 12 for amp 0. They need not be the last rows: amp 17 has them at 11 to 13 out of
// 18.
constexpr int kAmpBypassRow[cAmpModelCount] = {10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 11,
                                               9,  8,  7,  6,  11, 5,  5,  6,  6,  11, 4,  11, 11};
constexpr int kAmpCabinetRow[cAmpModelCount] = {11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 12,
                                                10, 9,  8,  7,  12, 6,  6,  7,  7,  12, 5,  12, 12};
constexpr int kAmpMicrophoneRow[cAmpModelCount] = {12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 13,
                                                   11, 10, 9,  8,  13, 7,  7,  8,  8,  13, 6,  13, 13};
// The bypass row is often the last one but not always: stomp 1 has it at index 2 of 3 rows, stomp
// 0 at index 4 of 6. It cannot be derived from the row count.
constexpr int kStompBypassRow[cStompModelCount] = {4, 2,  4, 3, 3, 3, 3, 5, 2, 2, 1, 0, 2, 2, 3, 4, 7, 5, 3, 6, 3, 1, 5,
                                                   3, 16, 3, 4, 3, 5, 2, 1, 5, 4, 4, 3, 4, 2, 2, 4, 3, 6, 4, 6, 3, 5};
// These are cabinet indexes, not amp indexes: amps 10 and 11 share cabinet 10, amp 12 takes 3, and
// amp 13 goes on with 11.
constexpr float kAmpCabinetDefault[cAmpModelCount] = {0,  1,  2,  3,  4, 5,  6,  7,  8,  9,  10, 10, 3,
                                                      11, 12, 13, 14, 2, 19, 18, 15, 17, 15, 16, 20, 21};

// Every row but "CabModel" and "MicModel" starts with its model's key and a blank.
const char* const kAmpKeys[cAmpModelCount] = {"CleanAmp",
                                              "CrunchAmp",
                                              "LeadAmp",
                                              "MetalAmp",
                                              "BassAmp",
                                              "'65Ostrel",
                                              "Vantorel",
                                              "WrenLark",
                                              "'59Lowmark",
                                              "MorvaleReverb",
                                              "AFD 100",
                                              "JCM Corvane",
                                              "SLO-100",
                                              "B-15R",
                                              "TM Dual",
                                              "TM Gold",
                                              "Metal 150",
                                              "Metal W",
                                              "Brekka MH200",
                                              "Brekka MH30",
                                              "Brekka KV50",
                                              "Brekka Cragmere",
                                              "Brekka Galeborn200",
                                              "Brekka WeeDread",
                                              "Engl Powerball",
                                              "Engl E650"};
const char* const kStompKeys[cStompModelCount] = {"Delay",
                                                  "Fuzz",
                                                  "Distortion",
                                                  "Overdrive",
                                                  "Wah",
                                                  "EnvFilter",
                                                  "Chorus",
                                                  "Flanger",
                                                  "Phazer",
                                                  "Octaver",
                                                  "NoiseFilter",
                                                  "Empty",
                                                  "Compressor",
                                                  "Limiter",
                                                  "Reverb",
                                                  "ParaEQ",
                                                  "GraphicEQ",
                                                  "DravelGrister",
                                                  "DravelOverdrive",
                                                  "TapeEcho",
                                                  "DravelPhaser",
                                                  "DravelCompressor",
                                                  "Double",
                                                  "DeEsser",
                                                  "Choir",
                                                  "PitchFix",
                                                  "Morph",
                                                  "Gate",
                                                  "DistWah",
                                                  "Octo Blue",
                                                  "Boost",
                                                  "X-Chorus",
                                                  "/Delay",
                                                  "Skarvel",
                                                  "Big Pig",
                                                  "Metal Distortion",
                                                  "FuzzAge",
                                                  "OctaV",
                                                  "UniV",
                                                  "Wah 46",
                                                  "Wharmonator",
                                                  "X-Flanger",
                                                  "Echo Jaunt",
                                                  "Turnpike Drive",
                                                  "The Rattler"};

bool StartsWith(const std::string& text, const std::string& prefix)
{
    // The compared range is cut to the text's length, so a text shorter than the prefix just
    // compares unequal.
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool EndsWith(const std::string& text, const std::string& suffix)
{
    // The size test comes first: without it the subtraction would wrap round for a short text and
    // compare would throw std::out_of_range.
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The comparison is case-sensitive, so the one name written with a small b has to be accepted by
// itself; a later test pins that spelling at row 10 of amp 8.
bool IsBypassName(const std::string& name) { return EndsWith(name, " Bypass") || name == "'59Lowmark bypass"; }

TEST(ParameterDisplayGroups, EveryGroupHoldsItsModelIndexAndRowCount)
{
    for (int i = 0; i < cAmpModelCount; ++i) {
        const auto group = GetAmpParameterDisplayGroup(i);
        EXPECT_EQ(group.modelIndex, i);
        EXPECT_EQ(int(group.rows.size()), kAmpRowCounts[i]) << "amp " << i;
    }
    for (int i = 0; i < cStompModelCount; ++i) {
        const auto group = GetStompParameterDisplayGroup(i);
        EXPECT_EQ(group.modelIndex, i);
        EXPECT_EQ(int(group.rows.size()), kStompRowCounts[i]) << "stomp " << i;
    }
}

// The model count itself is the first index past the end. The group repeats the index it was asked
// for even when no such model exists, so a missing model is told by its empty rows and not by
// modelIndex.
TEST(ParameterDisplayGroups, IndexesOutsideTheModelSpacesGiveEmptyGroups)
{
    for (int index : {cAmpModelCount, -1, 1000}) {
        const auto group = GetAmpParameterDisplayGroup(index);
        EXPECT_EQ(group.modelIndex, index);
        EXPECT_TRUE(group.rows.empty());
    }
    for (int index : {cStompModelCount, -1, 1000}) {
        const auto group = GetStompParameterDisplayGroup(index);
        EXPECT_EQ(group.modelIndex, index);
        EXPECT_TRUE(group.rows.empty());
    }
}

TEST(ParameterDisplayGroups, RowsBelongToTheirOwnModel)
{
    for (int i = 0; i < cAmpModelCount; ++i)
        for (const auto& row : AmpParameterRows(i)) {
            const std::string name = row.name;
            if (name != "CabModel" && name != "MicModel") {
                EXPECT_TRUE(StartsWith(name, std::string(kAmpKeys[i]) + " ")) << "amp " << i << ": " << name;
            }
        }
    for (int i = 0; i < cStompModelCount; ++i)
        for (const auto& row : StompParameterRows(i)) {
            // The blank after the key matters: without it a FuzzAge row would pass as one of Fuzz.
            EXPECT_TRUE(StartsWith(row.name, std::string(kStompKeys[i]) + " ")) << "stomp " << i << ": " << row.name;
        }
}

TEST(ParameterDisplayGroups, AmpBypassCabinetAndMicrophoneRowsStandWhereTheEngineAddressesThem)
{
    for (int i = 0; i < cAmpModelCount; ++i) {
        const auto rows = AmpParameterRows(i);
        SCOPED_TRACE("amp " + std::to_string(i));
        // Counting bypass names over the whole amp makes sure that the row checked below is the
        // only one, so a second switch cannot hide behind a right position.
        int bypassRows = 0;
        for (const auto& row : rows)
            bypassRows += IsBypassName(row.name);
        EXPECT_EQ(bypassRows, 1);

        const auto& bypass = rows[size_t(kAmpBypassRow[i])];
        EXPECT_TRUE(IsBypassName(bypass.name)) << bypass.name;
        EXPECT_TRUE(bypass.isTwoState);
        // An amp starts with its bypass off, where the stomps in the next test start with it on.
        EXPECT_EQ(bypass.defaultValue, 0.0f);
        EXPECT_STREQ(bypass.displayFormat, "%01.0f");

        const auto& cabinet = rows[size_t(kAmpCabinetRow[i])];
        EXPECT_STREQ(cabinet.name, "CabModel");
        EXPECT_EQ(cabinet.defaultValue, kAmpCabinetDefault[i]);
        EXPECT_EQ(cabinet.displayCurve, kCurveIdentity);
        // The display maximum of 4 is no limit on the cabinet index, as the defaults reach 21. The
        // identity curve passes an index through unscaled, which the mapper's test shows with 12
        // over 0 to 4.
        EXPECT_EQ(cabinet.displayMax, 4.0f);
        EXPECT_FALSE(cabinet.isTwoState);

        const auto& microphone = rows[size_t(kAmpMicrophoneRow[i])];
        EXPECT_STREQ(microphone.name, "MicModel");
        EXPECT_TRUE(microphone.defaultValue == 0.0f || microphone.defaultValue == 1.0f);
        EXPECT_EQ(microphone.displayCurve, kCurveIdentity);
        for (const auto* row : {&cabinet, &microphone}) {
            EXPECT_EQ(row->dspCurve, kCurveLinear);
            EXPECT_EQ(row->dspMin, 0.0f);
            EXPECT_EQ(row->dspMax, 1.0f);
        }
    }
}

TEST(ParameterDisplayGroups, StompBypassRowsStandWhereTheEngineAddressesThemAndStartBypassed)
{
    for (int i = 0; i < cStompModelCount; ++i) {
        // The reference is used after the list object returned by StompParameterRows is gone, so
        // the rows themselves must live in storage that outlasts it.
        const auto& bypass = StompParameterRows(i)[size_t(kStompBypassRow[i])];
        SCOPED_TRACE("stomp " + std::to_string(i));
        EXPECT_TRUE(IsBypassName(bypass.name) || std::string(bypass.name) == "Empty none") << bypass.name;
        EXPECT_TRUE(bypass.isTwoState);
        EXPECT_EQ(bypass.defaultValue, 1.0f);
        // These three stomps have no format for their bypass; the others write it as 0 or 1.
        const bool vocal = i == 24 || i == 25 || i == 26;
        if (vocal) {
            EXPECT_EQ(bypass.displayFormat, nullptr);
        } else {
            EXPECT_STREQ(bypass.displayFormat, "%01.0f");
        }
    }
}

TEST(ParameterDisplayGroups, SingularGroupsHoldTheirOwnRows)
{
    const auto empty = StompParameterRows(11);
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_STREQ(empty[0].name, "Empty none");
    EXPECT_TRUE(empty[0].isTwoState);
    EXPECT_EQ(empty[0].defaultValue, 1.0f);
    EXPECT_EQ(empty[0].displayMin, 0.0f);
    EXPECT_EQ(empty[0].displayMax, 1.0f);
    EXPECT_STREQ(empty[0].displayFormat, "%01.0f");

    const auto flanger = StompParameterRows(41);
    EXPECT_STREQ(flanger[4].name, "X-Flanger Bypass");

    // Two rows of the same name: a plain control, then a switch.
    const auto wharmonator = StompParameterRows(40);
    // A search by name stops at the first match, as FindRow in CatalogueRows.h does, so it finds
    // row 3 and the switch at row 4 has to be reached by index.
    EXPECT_STREQ(wharmonator[3].name, "Wharmonator Mode");
    EXPECT_STREQ(wharmonator[4].name, "Wharmonator Mode");
    EXPECT_FALSE(wharmonator[3].isTwoState);
    EXPECT_EQ(wharmonator[3].defaultValue, 1.0f);
    EXPECT_TRUE(wharmonator[4].isTwoState);
    EXPECT_EQ(wharmonator[4].defaultValue, 0.0f);

    // Metal W carries four more EQ bands after its cabinet and microphone.
    const auto metalW = AmpParameterRows(17);
    // The extra bands take rows 14 to 17, behind the microphone at 13, so they leave the indexes
    // of the bypass, cabinet and microphone rows alone.
    EXPECT_STREQ(metalW[14].name, "Metal W EQ 2KHz");
    EXPECT_STREQ(metalW[17].name, "Metal W EQ 16KHz");

    EXPECT_STREQ(AmpParameterRows(8)[10].name, "'59Lowmark bypass");
}

TEST(ParameterDisplayGroups, HiddenKnobsAreEmptySlotsNamedByTheirPosition)
{
    int hidden = 0;
    for (int i = 0; i < cAmpModelCount; ++i) {
        const auto rows = AmpParameterRows(i);
        for (size_t p = 0; p < rows.size(); ++p) {
            const auto& row = rows[p];
            // A null format does not mark a hidden knob; only an empty one does. The null test has
            // to come first, since the second operand reads the format's first character.
            if (row.displayFormat == nullptr || row.displayFormat[0] != '\0')
                continue;
            ++hidden;
            // The number is the row's zero-based place in the amp's whole list: a slot at index 5
            // is called knob5 after the key. A slot still takes up its index, so deleting one
            // would shift every later row.
            EXPECT_EQ(std::string(row.name), std::string(kAmpKeys[i]) + " knob" + std::to_string(p));
            EXPECT_EQ(row.displayMin, 0.0f);
            EXPECT_EQ(row.displayMax, 0.0f);
            EXPECT_EQ(row.defaultValue, 0.0f);
            EXPECT_FALSE(row.isTwoState);
            EXPECT_EQ(row.displayCurve, kCurveLinear);
            EXPECT_EQ(row.dspCurve, kCurveLinear);
            EXPECT_EQ(row.dspMax, 1.0f);
        }
    }
    // The loop checks only rows that carry the empty format, so a slot that lost it would slip by
    // unnoticed; the fixed total catches that.
    EXPECT_EQ(hidden, 37);
}

} // namespace
