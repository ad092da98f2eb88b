/*
 * Checks the two bank models of the foot controller: the numbers a new bank starts with, the
 * modified mark and the JSON file. A setter raises the mark only when the value differs,
 * saveToFile() writes only a marked bank and then clears the mark, and initFromFile() takes over
 * the entries it can use.
 */
#include "Application/Sources/ExternalControl/Stompdeck/KelvoSDBankModel.h"

#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

TEST(KelvoSDBankModel, BankNCoversFourValuesFromFourN)
{
    for (const int bank : {0, 1, 31}) {
        const KelvoSDProgramChangeBankModel program(bank);
        const KelvoSDControlChangeBankModel control(bank);
        for (int s = 0; s < 4; ++s) {
            EXPECT_EQ(program.programChangeValueForSwitch(s), 4 * bank + s) << bank;
            EXPECT_EQ(control.controlChangeValueForSwitch(s), 4 * bank + s) << bank;
        }
        EXPECT_EQ(control.programChangeValue(), bank);
        EXPECT_EQ(program.bankName(), "UNTITLED BANK");
        EXPECT_EQ(program.controlChangeValueExtPedal1(), 5);
        EXPECT_EQ(control.controlChangeValueExtPedal2(), 6);
        EXPECT_FALSE(program.isModified());
    }
    // The highest bank ends exactly at the top of the MIDI range: 4 * 31 + 3 = 127.
    const KelvoSDProgramChangeBankModel last(31);
    EXPECT_EQ(last.programChangeValueSwitchA(), 124);
    EXPECT_EQ(last.programChangeValueSwitchD(), 127);
}

TEST(KelvoSDBankModel, OnlyAChangeMarksItAndOnlyAMarkedModelIsWritten)
{
    TestSupport::TempFolder folder;
    const auto path = folder / "bank.json";
    KelvoSDControlChangeBankModel bank(3);
    // Bank 3 already sends program change 3 and already has this name, so neither call counts as a
    // change.
    bank.setProgramChangeValue(3);
    bank.setBankName("UNTITLED BANK");
    EXPECT_FALSE(bank.isModified());
    EXPECT_TRUE(bank.saveToFile(path));
    EXPECT_FALSE(std::filesystem::exists(path)) << "an unchanged bank writes nothing";

    bank.setBankName("Verse");
    bank.setControlChangeValueForSwitch(2, 64);
    bank.setProgramChangeValue(9);
    EXPECT_TRUE(bank.isModified());
    EXPECT_TRUE(bank.saveToFile(path));
    EXPECT_FALSE(bank.isModified());

    // Starts as bank 0, whose switch 3 would send 3. Reading 15 (4 * 3 + 3) shows that values
    // never set by hand are in the file too.
    KelvoSDControlChangeBankModel read(0);
    EXPECT_TRUE(read.initFromFile(path));
    EXPECT_EQ(read.bankNumber(), 3);
    EXPECT_EQ(read.bankName(), "Verse");
    EXPECT_EQ(read.controlChangeValueForSwitch(2), 64);
    EXPECT_EQ(read.controlChangeValueForSwitch(3), 15);
    EXPECT_EQ(read.programChangeValue(), 9);
}

TEST(KelvoSDBankModel, AMissingOrDamagedFileChangesNothingAndAFailedWriteKeepsTheMark)
{
    TestSupport::TempFolder folder;
    KelvoSDProgramChangeBankModel bank(2);
    EXPECT_FALSE(bank.initFromFile(folder / "none.json"));
    std::ofstream(folder / "damaged.json") << "{\"bankName\": ";
    bank.initFromFile(folder / "damaged.json");
    // Entries of the wrong kind are left out.
    std::ofstream(folder / "odd.json")
        << R"({"bankName": 7, "programChangeValueSwitchB": "x", "programChangeValueSwitchC": 99})";
    // Only the 99 is usable. Switch B keeps its starting value, 4 * 2 + 1 = 9.
    EXPECT_TRUE(bank.initFromFile(folder / "odd.json"));
    EXPECT_EQ(bank.bankName(), "UNTITLED BANK");
    EXPECT_EQ(bank.programChangeValueSwitchB(), 9);
    EXPECT_EQ(bank.programChangeValueSwitchC(), 99);

    // The folder is a file: nothing can be written under it.
    std::ofstream(folder / "blocked") << "x";
    // An unmarked bank would return true without touching the disk. No setter was called here, so
    // the mark comes from the 99 read above.
    EXPECT_FALSE(bank.saveToFile(folder / "blocked" / "bank.json"));
    EXPECT_TRUE(bank.isModified());
}

} // namespace
