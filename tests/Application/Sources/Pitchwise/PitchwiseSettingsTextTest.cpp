/*
 * Checks the texts of the tuner's settings: the summary, the transposition and sensitivity labels
 * and the reference field. The functions take plain values, so no screen or engine is set up. The
 * reference field works in two stages: referenceAcceptsEdit judges an edit while typing, and
 * referenceFromEntry decides whether the finished text is a usable value.
 */
#include "Application/Sources/Pitchwise/PitchwiseSettingsText.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Pitchwise;

TEST(PitchwiseSettingsText, TheSummaryNamesTheTransposedKeyOnlyWhenThereIsOne)
{
    // The two key lists start at different notes: root key 0 is A, so 3 is C, while transposition
    // 0 is F#, so 6 is C and adds no "T." part. In the first clamped row 9, 15 and -3 become 7, 11
    // and 0.
    const struct {
        int temperament, rootKey, transposition;
        const char* text;
    } cases[] = {
        {0, 3, 6, "EQU(C)"},
        {6, 4, 6, "YNG(C#)"},
        {4, 0, 8, "T.D  KRN(A)"},
        {7, 11, 0, "T.F#  KLN(Ab)"},
        {3, 9, 11, "T.F  MNT(F#)"},
        // Out of the lists: clamped, never read past an end.
        {9, 15, -3, "T.F#  KLN(Ab)"},
        {-1, -1, 40, "T.F  EQU(A)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(settingsSummary(c.temperament, c.rootKey, c.transposition), c.text)
            << c.temperament << " " << c.rootKey << " " << c.transposition;
}

TEST(PitchwiseSettingsText, TranspositionLabelsCarryTheSignedSemitones)
{
    const struct {
        int index;
        const char* label;
        int semitones;
    } cases[] = {{0, "F# (-6)", -6}, {5, "B (-1)", -1},   {6, "C (0)", 0},  {7, "C# (+1)", 1},
                 {11, "F (+5)", 5},  {-4, "F# (-6)", -6}, {12, "F (+5)", 5}};
    for (const auto& c : cases) {
        EXPECT_EQ(transpositionLabel(c.index), c.label) << c.index;
        EXPECT_EQ(transpositionSemitones(c.index), c.semitones) << c.index;
    }
}

TEST(PitchwiseSettingsText, SensitivityShowsTheTrimInWholeDecibels)
{
    // The trim is the setting times 40 with the fraction cut off: 0.02 gives 0.8 and shows 0,
    // while 0.026 gives 1.04 and shows +1.
    const std::pair<float, const char*> cases[] = {{0.25f, "+10"}, {0.02f, "0"},  {0.0f, "0"}, {1.0f, "+40"},
                                                   {0.026f, "+1"}, {0.5f, "+20"}, {NAN, "0"}};
    for (const auto& [sensitivity, text] : cases)
        EXPECT_EQ(sensitivityLabel(sensitivity), text) << sensitivity;
}

TEST(PitchwiseSettingsText, TheReferenceFieldTakesNumbersWithAtMostTwoDecimals)
{
    // An edit replaces length characters at location with typed. The range is not judged here: 432
    // may grow to 4325.
    const struct {
        const char* text;
        std::size_t location, length;
        const char* typed;
        bool accepted;
    } cases[] = {
        {"44", 2, 0, "0", true},    {"440", 3, 0, ".", true},     {"440.", 4, 0, "5", true},
        {"440.5", 5, 0, "2", true}, {"440.52", 6, 0, "1", false}, {"440.52", 0, 0, "1", false},
        {"440.52", 5, 1, "", true}, {"440", 1, 0, "x", false},    {"", 0, 0, "a", false},
        {"", 0, 0, ".", true},      {"4.4", 3, 0, ".", false},    {"440", 0, 3, "", true},
        {"432", 3, 0, "5", true},   {"43", 1, 0, "-", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(referenceAcceptsEdit(c.text, c.location, c.length, c.typed), c.accepted)
            << "\"" << c.text << "\" + \"" << c.typed << "\" at " << c.location;
}

TEST(PitchwiseSettingsText, AFinishedReferenceOutsideOneTo999IsNone)
{
    // A refused entry becomes 0 through value_or, which fails the comparison.
    EXPECT_FLOAT_EQ(referenceFromEntry("432.5").value_or(0), 432.5f);
    EXPECT_FLOAT_EQ(referenceFromEntry("999").value_or(0), 999.0f);
    EXPECT_FLOAT_EQ(referenceFromEntry("1").value_or(0), 1.0f);
    EXPECT_FLOAT_EQ(referenceFromEntry("440.").value_or(0), 440.0f);
    for (const char* bad : {"1200", "0.5", "", "abc", ".", "1000"})
        EXPECT_FALSE(referenceFromEntry(bad)) << bad;
    EXPECT_EQ(referenceText(440.0f), "440.00");
    EXPECT_EQ(referenceText(432.5f), "432.50");
}
