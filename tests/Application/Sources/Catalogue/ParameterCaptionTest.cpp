// A control's name as a panel's caption: spaced as a player reads it.

#include "Application/Sources/Catalogue/ParameterRowRoles.h"

#include <gtest/gtest.h>

TEST(ParameterCaption, WordsRunTogetherAreSpacedAndUnitsAndSpacedNamesStay)
{
    // A space goes in where a capital or a digit follows a small letter, and on both sides of an
    // ampersand; Bpm also turns into BPM. Units are exempt: kHz has a capital after a small letter
    // and must still stay whole.
    const std::pair<const char*, const char*> cases[] = {
        {"TremoloRate", "Tremolo Rate"},
        {"BpmSync", "BPM Sync"},
        {"BpmDivisions", "BPM Divisions"},
        {"Gain1", "Gain 1"},
        {"Voice2 Vol", "Voice 2 Vol"},
        {"Wow&Flutter", "Wow & Flutter"},
        {"OutLevel", "Out Level"},
        {"1.6kHz", "1.6kHz"},
        {"EQ 16KHz", "EQ 16KHz"},
        {"Gain Low/High", "Gain Low/High"},
        {"Volume", "Volume"},
        {"Q", "Q"},
    };
    for (const auto& [name, caption] : cases)
        EXPECT_EQ(ParameterRowRoles::Caption(name), caption) << name;
}
