/*
 * Checks note and scale names looked up by index, and that an index without a name gives nullptr
 * instead of wrapping round.
 */
#include "Application/Sources/Catalogue/MusicMapper.h"

#include <gtest/gtest.h>

namespace {

TEST(MusicMapper, NamesNotesWithSharpsOrFlats)
{
    EXPECT_STREQ(MusicMapper::noteForIndex(0), "C");
    EXPECT_STREQ(MusicMapper::noteForIndex(1), "C#");
    EXPECT_STREQ(MusicMapper::noteForIndex(1, false), "Db");
    EXPECT_STREQ(MusicMapper::noteForIndex(10, false), "Bb");
    EXPECT_STREQ(MusicMapper::noteForIndex(11), "B");
    EXPECT_EQ(MusicMapper::noteForIndex(12), nullptr);
    EXPECT_EQ(MusicMapper::noteForIndex(-1, false), nullptr);
}

TEST(MusicMapper, NamesScalesZeroToSevenOnly)
{
    // The count is 9 while names exist for 0 to 7 only, so a loop up to numScales() must expect
    // nullptr at 8.
    EXPECT_EQ(MusicMapper::numScales(), 9);
    EXPECT_STREQ(MusicMapper::threeLetterScaleForIndex(0), "CHR");
    EXPECT_STREQ(MusicMapper::threeLetterScaleForIndex(7), "LOC");
    EXPECT_STREQ(MusicMapper::shortScaleForIndex(4), "PHRYGIAN");
    EXPECT_STREQ(MusicMapper::shortScaleForIndex(6), "MIXO");
    EXPECT_EQ(MusicMapper::threeLetterScaleForIndex(8), nullptr);
    EXPECT_EQ(MusicMapper::shortScaleForIndex(8), nullptr);
    EXPECT_EQ(MusicMapper::shortScaleForIndex(-1), nullptr);
}

} // namespace
