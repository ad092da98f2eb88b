/*
 * Checks the 36 preset slots: storing the current rig in a slot, writing the slots to presets.xml,
 * and bringing one back. The tests build a rig in the engine, store it, and compare the file or
 * the current preset with what was stored. Slot numbers outside 0 to 35 and slots that were never
 * stored must leave things as they are.
 */
#include "EngineTestHost.h"

#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

namespace Chain = Vorn::Dorvek::FX::TWMO::Engine;

// Binary mode keeps the \r\n pairs intact for the exact comparisons. A file that cannot be opened
// gives an empty string, just like an empty file.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class DspEnginePresetSlots : public ::testing::Test {
protected:
    void SetUp() override { PrepareEngine(engine); }

    EngineTestHost host;
    DspEngine engine{&host};
};

TEST_F(DspEnginePresetSlots, TheLegacyFileHoldsAll36SlotsAndOnlyStoredOnesAreValid)
{
    SelectWithDefaults(engine, Chain::kSectionStomp1, 1); // fuzz
    SelectWithDefaults(engine, Chain::kSectionAmp, 2);    // lead
    engine.StorePreset(3);
    // The ampersand makes the name depend on escaping in the file and unescaping when it is read.
    engine.StoredPresets()[3].SetPresetName("Solo & more");
    // One below and one above the valid slots. Neither may mark a slot as stored, which the loop
    // over the file confirms.
    engine.StorePreset(-1);
    engine.StorePreset(36);

    // The same slots are written twice; the platform digit, 0 for a phone and 1 otherwise, is the
    // difference looked for in the head.
    for (const bool phone : {false, true}) {
        engine.SetPhoneSized(phone);
        // A new folder for each pass, so the second cannot read the first one's file.
        TestSupport::TempFolder documents;
        ASSERT_TRUE(engine.PresetXmlSave(documents.Path()));
        const std::string file = ReadFile(documents / "presets.xml");
        EXPECT_EQ(file, std::string(engine.PresetXmlText()));

        const std::string head =
            std::string("<tonewelliphonepresets><version>1005</version>\r\n<platform>") + (phone ? "0" : "1") +
            "</platform>\r\n<count>36</count>\r\n<presets>"
            "<preset><id>0</id>\r\n<name></name>\r\n<count>8</count>\r\n<valid>0</valid>\r\n<sections>"
            "<section><id>tools</id>\r\n<count>0</count>\r\n<stompamp></stompamp>\r\n<params></params></section>";
        EXPECT_EQ(file.substr(0, head.size()), head);
        const std::string tail = "</sections></preset></presets></tonewelliphonepresets>";
        // Must stop the test here: with a shorter file, the unsigned subtraction below would wrap
        // around and substr would throw.
        ASSERT_GE(file.size(), tail.size());
        EXPECT_EQ(file.substr(file.size() - tail.size()), tail);

        const CXText::XmlChunk root = CXText::XmlChunk(std::string_view(file)).chunkOf("tonewelliphonepresets");
        CXText::XmlChunkEnumerator slots;
        slots.copy(root.chunkOf("presets"));
        slots.start("preset");
        CXText::XmlChunk slot;
        int count = 0;
        while (slots.next(&slot, nullptr)) {
            // The ids must run from 0 upwards in file order, so the counter serves as the expected
            // id.
            EXPECT_EQ(slot.ChunkAsIntOf("id"), count);
            EXPECT_EQ(slot.ChunkAsIntOf("valid"), count == 3 ? 1 : 0) << count;
            EXPECT_EQ(slot.chunkOf("name").toNameText(), count == 3 ? "Solo & more" : "") << count;
            // Slots carry no MIDI bindings, unlike the text the current preset is saved as.
            EXPECT_EQ(slot.view().find("midibindings"), std::string_view::npos);
            ++count;
        }
        EXPECT_EQ(count, 36);

        // Slot 3 holds what was stored, exactly as a preset writes itself.
        CXText::Text stored("<preset><id>3</id>\r\n");
        // XmlSave appends to the text and writes neither the id nor the closing tag, so the test
        // supplies both around it.
        engine.StoredPresets()[3].XmlSave(stored);
        EXPECT_NE(file.find(stored + "</preset>"), std::string::npos);
        EXPECT_NE(stored.find("<stompamp>fuzz</stompamp>"), std::string::npos);
        EXPECT_NE(stored.find("<stompamp>lead</stompamp>"), std::string::npos);
    }
}

TEST_F(DspEnginePresetSlots, ResumeAppliesOnlyStoredSlotsAndKeepsTheCurrentName)
{
    SelectWithDefaults(engine, Chain::kSectionStomp1, 1); // fuzz
    SelectWithDefaults(engine, Chain::kSectionAmp, 2);    // lead
    engine.DspSetParameter(Chain::kSectionAmp, 0, 0.125f);
    engine.StorePreset(7);
    EXPECT_TRUE(engine.IsPresetValid(7));
    EXPECT_EQ(engine.StoredPresets()[7].GetPresetName(), "");

    SelectWithDefaults(engine, Chain::kSectionStomp1, 6); // chorus
    SelectWithDefaults(engine, Chain::kSectionAmp, 4);    // bass
    engine.CurrentPreset().SetPresetName("Now");
    CXText::Text before;
    engine.CurrentPresetXmlSave(before);

    // Slots 0 and 35 are in range but never stored; -1 and 36 are out of range. The saved text
    // before and after must match exactly.
    for (const int slot : {0, 35, -1, 36})
        engine.ResumePreset(slot);
    CXText::Text after;
    engine.CurrentPresetXmlSave(after);
    EXPECT_EQ(after, before);
    EXPECT_FALSE(engine.IsPresetValid(0));
    EXPECT_FALSE(engine.IsPresetValid(36));
    EXPECT_FALSE(engine.IsPresetValid(-1));

    engine.ResumePreset(7);
    EXPECT_EQ(engine.ModelIndex(Chain::kSectionStomp1), 1);
    EXPECT_EQ(engine.ModelIndex(Chain::kSectionAmp), 2);
    EXPECT_EQ(engine.CurrentPreset().sections[5].positions.At(0), 0.125f);
    // The stored name was empty, so finding "Now" shows that the name is not taken over with the
    // sounds.
    EXPECT_EQ(engine.CurrentPreset().GetPresetName(), "Now");
}

TEST_F(DspEnginePresetSlots, AFileThatCannotBeWrittenReportsFalse)
{
    TestSupport::TempFolder folder;
    // The temporary stream closes at the end of this statement, so the "x" is on disk before the
    // save. A plain file used as the folder makes opening presets.xml inside it fail.
    std::ofstream(folder / "not-a-folder") << "x";
    EXPECT_FALSE(engine.PresetXmlSave(folder / "not-a-folder"));
    EXPECT_EQ(ReadFile(folder / "not-a-folder"), "x");
}

} // namespace
