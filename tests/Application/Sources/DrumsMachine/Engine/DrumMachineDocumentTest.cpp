// The drum song's document (it travels in every preset) and the random song of one style.

#include <gtest/gtest.h>

#include "DrumMachineFixture.h"
#include "MTK/Nxux/NXRandom.h"
#include "MTK/Nxux/NXXmlNode.h"

namespace {

// SetUp makes three grooves and then installs the library, so documents loaded in these tests find
// their files at once. The grooves are kept as pointers, to check that a loaded song refers to the
// library's own nodes and not to copies.
class DrumMachineDocument : public ::testing::Test, public DrumTest::MachineFixture {
protected:
    void SetUp() override
    {
        g = Groove("Style", "Sub", "G.m4a", 120, 4);
        f = Groove("Style", "Sub", "F.m4a", 120, 1);
        ab = Groove("Style", "Sub", "A&B.m4a", 120, 2);
        Install();
    }
    // The machine gets both the parsed tree and the text; before the library is installed, saving
    // must give back exactly this text.
    void Load(const std::string& text) { machine->loadFromXml(NXXmlNode::parseText(text).get(), text); }

    DrumMachineFile::Ptr g, f, ab;
};

// Slots refer to files by the identifiers in the snaps list: here 1 is G and 2 is F. The text is
// compared character by character, so tag order, the six decimals and the lack of spaces all
// count, and so does leaving out the fill-in that the slot hasn't got.
const std::string kSong =
    "<drummachine><bpm>120.000000</bpm><style>14</style><snaps><element><file>G.m4a</file><identifier>1"
    "</identifier></element><element><file>F.m4a</file><identifier>2</identifier></element></snaps>"
    "<sequence><element><fillOut>2</fillOut><snapIdentifier>1</snapIdentifier><hasCymbal>1</hasCymbal>"
    "</element></sequence></drummachine>";

TEST_F(DrumMachineDocument, ASongSavesAsOneLineOfTaggedTextAndLoadsBack)
{
    DrumMachine& m = *machine;
    m.setSequenceActivationLock(true);
    // Identifiers are given in order of first use: G gets 1 here and F gets 2 as the fill-out, as
    // the expected text shows.
    m.sequenceAddFile(g);
    m.sequenceSetFillOut(0, f);
    m.sequenceSetCymbal(true, 0);
    m.setSequenceActivationLock(false);
    EXPECT_EQ(m.saveAsXml(), kSong);

    // Clearing first makes sure that what is saved next can only come from the loaded document.
    m.clearAll();
    Load(kSong);
    EXPECT_EQ(m.saveAsXml(), kSong);
    ASSERT_EQ(m.sequenceList().size(), 1u);
    EXPECT_EQ(m.sequenceList()[0].snap->file(), g);
    EXPECT_EQ(m.sequenceList()[0].fillOut->file(), f);
    EXPECT_TRUE(m.resetSubCategory());
}

TEST_F(DrumMachineDocument, TheSongAlsoKeepsAFileOfItsOwn)
{
    Load(kSong);
    ASSERT_TRUE(machine->save());
    EXPECT_EQ(machine->loadSavePath(), (Documents() / "drumMachine.xml").string());
    machine->clearAll();
    machine->load();
    EXPECT_EQ(machine->saveAsXml(), kSong);
    // With the file gone, loading must also drop the song still in memory, not leave it as it was.
    std::filesystem::remove(machine->loadSavePath());
    machine->load(); // none there: the default song
    EXPECT_TRUE(machine->sequenceList().empty());
    EXPECT_FLOAT_EQ(machine->currentBpm(), 120.0f);
}

TEST_F(DrumMachineDocument, StoredTemposAreReadAsASongPlaysThem)
{
    // Low tempos are doubled until they reach at least 55: 54 gives 108, and 20 goes through 40 to
    // 80, while 55 stays. Doubling can't help 0, and it falls back to 120 like text that is no
    // finite number.
    const struct {
        const char* stored;
        float bpm;
    } cases[] = {{"0", 120}, {"54", 108}, {"55", 55}, {"300", 300}, {"20", 80}, {"nan", 120}, {"inf", 120}, {"", 120}};
    for (const auto& c : cases) {
        Load(std::string("<drummachine><bpm>") + c.stored + "</bpm></drummachine>");
        EXPECT_FLOAT_EQ(machine->currentBpm(), c.bpm) << c.stored;
        // These documents have no style element, so the default style applies.
        EXPECT_EQ(machine->currentDisplayedStyle(), 14);
    }
    Load("<drummachine><bpm>90</bpm><style>3</style></drummachine>");
    EXPECT_EQ(machine->currentDisplayedStyle(), 3);
    Load("<somethingelse/>"); // no document: the default song
    EXPECT_FLOAT_EQ(machine->currentBpm(), 120.0f);
    EXPECT_EQ(machine->currentDisplayedStyle(), 14);
    EXPECT_TRUE(machine->sequenceList().empty());
}

TEST_F(DrumMachineDocument, WhatTheLibraryLacksIsDroppedAndNamesWithMarkupRoundTrip)
{
    // The identifiers 4, 2 and 7 are out of order and have gaps, so they must be kept as stored.
    // Number 2 names the missing file: as a fill-out it just disappears from the first slot, but
    // as the second slot's own groove it takes the whole slot with it.
    Load(
        "<drummachine><bpm>120</bpm><snaps><element><file>G.m4a</file><identifier>4</identifier></element>"
        "<element><file>Gone.m4a</file><identifier>2</identifier></element>"
        "<element><file>A&amp;B.m4a</file><identifier>7</identifier></element></snaps><sequence>"
        "<element><fillIn>7</fillIn><fillOut>2</fillOut><snapIdentifier>4</snapIdentifier><hasCymbal>0</hasCymbal></element>"
        "<element><snapIdentifier>2</snapIdentifier><hasCymbal>1</hasCymbal></element>"
        "<element><snapIdentifier>7</snapIdentifier><hasCymbal>1</hasCymbal></element></sequence></drummachine>");
    const auto& slots = machine->sequenceList();
    ASSERT_EQ(slots.size(), 2u); // the slot of the missing groove is gone
    EXPECT_EQ(slots[0].snap->identifier(), 4);
    EXPECT_EQ(slots[0].fillIn->file(), ab);
    EXPECT_FALSE(slots[0].fillOut); // the missing fill-out: the slot stays, without it
    EXPECT_EQ(slots[1].snap->file(), ab);
    // The position is G's 4 beats: the dropped slot leaves no gap, and the fill-in of the first
    // slot adds no length.
    EXPECT_EQ(slots[1].beatPosition, 4);
    const std::string saved = machine->saveAsXml();
    EXPECT_NE(saved.find("<file>A&amp;B.m4a</file><identifier>7</identifier>"), std::string::npos) << saved;
    Load(saved);
    // A second round trip must change nothing, so the cleaned-up song is stable.
    EXPECT_EQ(machine->saveAsXml(), saved);
}

// The fixture is used as a plain object here, because the test has to load the document before
// installing the library.
TEST(DrumMachineDocumentBeforeTheLibrary, ADocumentWaitsForTheLibraryUnchanged)
{
    DrumTest::MachineFixture fixture;
    const auto g = fixture.Groove("Style", "Sub", "G.m4a", 120, 4);
    fixture.Groove("Style", "Sub", "F.m4a", 120, 1);
    fixture.machine->loadFromXml(NXXmlNode::parseText(kSong).get(), kSong);
    EXPECT_EQ(fixture.machine->saveAsXml(), kSong); // a preset saved meanwhile keeps the song
    // The song is only held as text so far; its slots appear when the library is installed.
    EXPECT_TRUE(fixture.machine->sequenceList().empty());
    fixture.Install();
    ASSERT_EQ(fixture.machine->sequenceList().size(), 1u);
    EXPECT_EQ(fixture.machine->sequenceList()[0].snap->file(), g);
    EXPECT_EQ(fixture.machine->saveAsXml(), kSong);
}

// A random song's slots, by pattern: "M" for a slot of the pattern at place p as "p",
// with "+f" for a fill-out and "*" for a cymbal.
std::vector<std::string> Shape(const DrumMachine& m)
{
    std::vector<std::string> shape;
    for (const auto& slot : m.sequenceList()) {
        const auto parent = slot.snap->file()->parent();
        size_t place = 0;
        // The search has no end check: it relies on each slot's file being among its parent's
        // children. Places count from zero, so "P1.m4a" is "0".
        while (parent->childs()[place] != slot.snap->file())
            ++place;
        std::string text = std::to_string(place);
        if (slot.fillOut)
            text += "+f";
        if (slot.hasCymbal)
            text += "*";
        shape.push_back(text);
    }
    return shape;
}

TEST(DrumMachineRandomSong, SectionsFollowThePatternsAndFillsOfTheStyle)
{
    // In both cases each of the first three sections fills 16 beats: three 4-beat slots plus a
    // fill of 4, or two 8-beat slots with the fill inside the second. The sections run through
    // places 1, 3, 2 and 4, a cymbal opens each one and the last pattern, and the fourth section
    // has no fill.
    const struct {
        int patternBeats, fillBeats;
        std::vector<std::string> shape;
    } cases[] = {
        // Sections 1 to 4 repeat a short pattern three times; a fill as long stands alone.
        {4, 4, {"0", "1*", "1", "1", "5", "3*", "3", "3", "5", "2*", "2", "2", "6", "4*", "4", "4", "7*"}},
        // Two slots of a two-bar pattern, the second ending with the shorter fill.
        {8, 4, {"0", "1*", "1+f", "3*", "3+f", "2*", "2+f", "4*", "7*"}},
    };
    for (const auto& c : cases) {
        DrumTest::MachineFixture fixture;
        for (int p = 0; p < 8; ++p) {
            // Places 5 and 6 are the two fills; the other six are ordinary patterns.
            const bool fill = p == 5 || p == 6;
            fixture.Groove("Rock", "RockA", "P" + std::to_string(p + 1) + ".m4a", 120,
                           fill ? c.fillBeats : c.patternBeats, 1000 * p);
        }
        fixture.Install();
        NXRandom random(11);
        // Rock has a single substyle here, so the random choice among substyles has just one
        // outcome.
        fixture.machine->randomizeWithCategory(fixture.root->findChildByDisplayName("Rock"), random);
        EXPECT_EQ(Shape(*fixture.machine), c.shape) << c.patternBeats << "-beat patterns";
        // Each of the eight files is in the list once, however many slots repeat it.
        EXPECT_EQ(fixture.machine->snapsList().size(), 8u);
    }
}

} // namespace
