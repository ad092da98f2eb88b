/*
 * Feeds preset texts of several ages to the adapters and compares the result byte for byte, line
 * breaks included. Slot files under tonewelliphonepresets go from 1003 through 1004 and 1005 to a
 * vornpresets library, while cnpresets libraries are renamed and finished in place. Adapted runs
 * the whole chain, and PresetAdapt1004 is also run alone to see a single step. The 1003 result is
 * loaded into a DspEngine as well, which shows that the text is usable and not merely as expected.
 * Text the chain does not recognise must come back unchanged.
 */
#include "Application/Sources/PresetAdapt/PresetAdaptCN.h"

#include "Application/Sources/Engine/DspEngine.h"
#include "MTK/Nxux/CXXmlStrings.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Runs the complete chain. phoneSized matters for version 1004 files, where it helps decide what a
// stomp index stands for, so most callers leave it false.
std::string Adapted(const std::string& text, bool phoneSized = false)
{
    return PresetAdaptBase::adaptedPresetFromString(text, phoneSized);
}

// The section the adapters insert for the fourth stomp slot. Its first two breaks are a bare \n,
// unlike the \r\n of the stored sections around it, and the comparisons are exact, so the breaks
// must stay as they are.
const std::string kEmptyStomp3 =
    "<section><id>stomp3</id>\n<count>0</count>\n<stompamp>empty</stompamp>\n<params></params></section>";

// A slot file of the release that had three stomp slots: numbered sections (amp 4, player
// 5, shop 6), model indexes, no names, no platform. Slot 0 holds the fuzz (stomp 1), an
// empty slot (11), the parametric EQ (15) and the lead amp (amp 2); slot 1 is not in use.
const std::string k1003File =
    "<tonewelliphonepresets><version>1003</version>\r\n<count>36</count>\r\n<presets>"
    "<preset><id>0</id>\r\n<count>7</count>\r\n<valid>1</valid>\r\n<sections>"
    "<section><id>0</id>\r\n<count>0</count>\r\n<stompamp></stompamp>\r\n<params></params></section>"
    "<section><id>1</id>\r\n<count>1</count>\r\n<stompamp>1</stompamp>\r\n<params><param><value>0.2500</value>\r\n</param></params></section>"
    "<section><id>2</id>\r\n<count>0</count>\r\n<stompamp>11</stompamp>\r\n<params></params></section>"
    "<section><id>3</id>\r\n<count>0</count>\r\n<stompamp>15</stompamp>\r\n<params></params></section>"
    "<section><id>4</id>\r\n<count>1</count>\r\n<stompamp>2</stompamp>\r\n<params><param><value>0.7500</value>\r\n</param></params></section>"
    "<section><id>5</id>\r\n<count>0</count>\r\n<stompamp></stompamp>\r\n<params></params></section>"
    "<section><id>6</id>\r\n<count>0</count>\r\n<stompamp></stompamp>\r\n<params></params></section>"
    "</sections></preset>"
    "<preset><id>1</id>\r\n<count>7</count>\r\n<valid>0</valid>\r\n<sections>"
    "<section><id>4</id>\r\n<count>0</count>\r\n<stompamp>3</stompamp>\r\n<params></params></section>"
    "</sections></preset>"
    "</presets></tonewelliphonepresets>";

// The numbered sections turn into names: 0 is tools, 1 to 3 are stomp0 to stomp2, 4 is amp, 5 is
// player and 6 is shop. An empty stomp3 goes in between stomp2 and amp. Stomp and amp indexes are
// looked up separately, so index 2 in the amp section gives lead. Slot 1 has valid 0 and leaves no
// item behind.
TEST(PresetAdapt, AVersion1003FileBecomesALibraryInOneCall)
{
    // The old format had no names, so both the category and the item get an empty name element.
    // The slot's id is gone, because the place in the list now gives the order.
    const std::string expected =
        "<vornpresets><version>0</version><categories><item><name></name><locked>0</locked><presets>"
        "<item><name></name><data><singlepreset>\r\n<count>7</count>\r\n<valid>1</valid>\r\n<sections>"
        "<section><id>tools</id>\r\n<count>0</count>\r\n<stompamp></stompamp>\r\n<params></params></section>"
        "<section><id>stomp0</id>\r\n<count>1</count>\r\n<stompamp>fuzz</stompamp>\r\n<params><param><value>0.2500</value>\r\n</param></params></section>"
        "<section><id>stomp1</id>\r\n<count>0</count>\r\n<stompamp>empty</stompamp>\r\n<params></params></section>"
        "<section><id>stomp2</id>\r\n<count>0</count>\r\n<stompamp>paraEQ</stompamp>\r\n<params></params></section>" +
        kEmptyStomp3 +
        "<section><id>amp</id>\r\n<count>1</count>\r\n<stompamp>lead</stompamp>\r\n<params><param><value>0.7500</value>\r\n</param></params></section>"
        "<section><id>player</id>\r\n<count>0</count>\r\n<stompamp></stompamp>\r\n<params></params></section>"
        "<section><id>shop</id>\r\n<count>0</count>\r\n<stompamp></stompamp>\r\n<params></params></section>"
        "</sections></singlepreset></data></item>"
        "</presets></item></categories></vornpresets>";
    const std::string library = Adapted(k1003File);
    EXPECT_EQ(library, expected);

    // The item's preset is one the engine loads.
    const std::string data = CXXml::ChunkByXmlChunk(
        CXXml::ChunkByXmlChunk(
            CXXml::ChunkByXmlChunk(CXXml::ChunkByXmlChunk(CXXml::ChunkByXmlChunk(library, "vornpresets"), "categories"),
                                   "item"),
            "presets"),
        "item");
    // The sample rate and the buffer size are set before the preset is loaded, so the engine is
    // configured by the time it has to set up the effects.
    DspEngine engine;
    engine.SetSampleRate(44100.0f);
    engine.DspSetMaxBufferSize(512);
    // Passes what is inside the data element, that is the singlepreset element with its tags.
    ASSERT_TRUE(engine.CurrentPresetXmlLoad(CXXml::ChunkByXmlChunk(data, "data"), false));
    // Engine section 0 is tools, so sections 1 to 5 are the four stomp slots and the amp, and the
    // code for section s is at s - 1. Finding lead at 5 shows that the inserted stomp3 took place
    // 4 and moved the amp along.
    const char* codes[] = {"fuzz", "empty", "paraEQ", "empty", "lead"};
    for (int s = 1; s <= 5; ++s)
        EXPECT_EQ(engine.CurrentPreset().sections[static_cast<size_t>(s)].code, codes[s - 1]) << s;
    // 0.25 and 0.75 have exact float values, so they can be compared for equality after the trip
    // through text.
    EXPECT_EQ(engine.CurrentPreset().sections[1].positions.At(0), 0.25f);
    EXPECT_EQ(engine.CurrentPreset().sections[5].positions.At(0), 0.75f);
}

// Stored slots become items in slot order and unused ones vanish without leaving a gap: slots 0
// and 4 become items 0 and 1. The platform and the slot count of the old file are not carried
// over.
TEST(PresetAdapt, AVersion1005FileGivesOneCategoryOfItsStoredSlotsInSlotOrder)
{
    // This preset has no stomp2 section, while the one in slot 4 has. The empty stomp3 is placed
    // right after stomp2, so the expected text has it in the second item and not in the first.
    const std::string clean =
        "<section><id>amp</id>\r\n<count>1</count>\r\n<stompamp>clean</stompamp>\r\n<params><param><value>0.5000</value>\r\n</param></params></section>";
    const std::string stomp2 =
        "<section><id>stomp2</id>\r\n<count>0</count>\r\n<stompamp>chorus</stompamp>\r\n<params></params></section>";
    const std::string lead =
        "<section><id>amp</id>\r\n<count>1</count>\r\n<stompamp>lead</stompamp>\r\n<params><param><value>0.8000</value>\r\n</param></params></section>";
    std::string file =
        "<tonewelliphonepresets><version>1005</version>\r\n<platform>1</platform>\r\n<count>36</count>\r\n<presets>";
    for (int slot = 0; slot < 6; ++slot) {
        // Six slots are written though the file's count says 36, so the adapter has to go by the
        // slots it finds and by their valid flags.
        const bool stored = slot == 0 || slot == 4;
        file += "<preset><id>" + std::to_string(slot) + "</id>\r\n<name>" +
                (slot == 0   ? "Clean"
                 : slot == 4 ? "Lead &amp; more"
                             : "") +
                "</name>\r\n<count>8</count>\r\n<valid>" + (stored ? "1" : "0") + "</valid>\r\n<sections>" +
                (slot == 0   ? clean
                 : slot == 4 ? stomp2 + lead
                             : "") +
                "</sections></preset>";
    }
    file += "</presets></tonewelliphonepresets>";

    // The name moves out of the preset to the item, ahead of data, and keeps its &amp; escape. The
    // \r\n after item is the break that followed the removed id.
    const std::string expected =
        "<vornpresets><version>0</version><categories><item><name></name><locked>0</locked><presets>"
        "<item>\r\n<name>Clean</name><data><singlepreset>\r\n<count>8</count>\r\n<valid>1</valid>\r\n<sections>" +
        clean + "</sections></singlepreset></data></item>" +
        "<item>\r\n<name>Lead &amp; more</name><data><singlepreset>\r\n<count>8</count>\r\n<valid>1</valid>\r\n<sections>" +
        stomp2 + kEmptyStomp3 + lead + "</sections></singlepreset></data></item>" +
        "</presets></item></categories></vornpresets>";
    const std::string library = Adapted(file);
    EXPECT_EQ(library, expected);

    // Reads the library back through the XML helpers, to see that the nesting can be walked and
    // that no unused slot became an item.
    const auto categories = CXXml::ChunksByXmlChunk(
        CXXml::ChunkByXmlChunk(CXXml::ChunkByXmlChunk(library, "vornpresets"), "categories"), "item");
    ASSERT_EQ(categories.size(), 1u);
    const auto items = CXXml::ChunksByXmlChunk(CXXml::ChunkByXmlChunk(categories[0], "presets"), "item");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(CXXml::NameByXmlChunk(items[0], "name"), "Clean");
    // The text still holds &amp;, and NameByXmlChunk turns it back into the plain character.
    EXPECT_EQ(CXXml::NameByXmlChunk(items[1], "name"), "Lead & more");
}

// The step must work slot by slot. Slot 0 contains the very same section text as slot 1 but is not
// in use, so a replacement over the whole file would wrongly change it too.
TEST(PresetAdapt, Version1004NamesSectionsAndCodesOfStoredSlotsOnly)
{
    // Slot 0 is not in use and shares its first section with slot 1, which is.
    const auto file = [](int platform) {
        // In this version section 4 is the fourth stomp slot and 5 is the amp, whereas in 1003
        // section 4 was the amp. The same number therefore needs a different name depending on the
        // file's version.
        return "<tonewelliphonepresets><version>1004</version>\r\n<platform>" + std::to_string(platform) +
               "</platform>\r\n<count>36</count>\r\n<presets>"
               "<preset><id>0</id>\r\n<name></name>\r\n<count>8</count>\r\n<valid>0</valid>\r\n<sections>"
               "<section><id>1</id>\r\n<count>0</count>\r\n<stompamp>3</stompamp>\r\n<params></params></section>"
               "</sections></preset>"
               "<preset><id>1</id>\r\n<name>Stage</name>\r\n<count>8</count>\r\n<valid>1</valid>\r\n<sections>"
               "<section><id>1</id>\r\n<count>0</count>\r\n<stompamp>3</stompamp>\r\n<params></params></section>"
               "<section><id>2</id>\r\n<count>0</count>\r\n<stompamp>77</stompamp>\r\n<params></params></section>"
               "<section><id>4</id>\r\n<count>0</count>\r\n<stompamp>6</stompamp>\r\n<params></params></section>"
               "<section><id>5</id>\r\n<count>0</count>\r\n<stompamp>25</stompamp>\r\n<params></params></section>"
               "<section><id>6</id>\r\n<count>0</count>\r\n<stompamp>9</stompamp>\r\n<params></params></section>"
               "</sections></preset>"
               "</presets></tonewelliphonepresets>";
    };
    const auto expected = [](int platform, const char* fourth) {
        // Slot 0 keeps its numbers. In slot 1 the stomp index 3 becomes overdrive and the amp
        // index 25 becomes engldunmarr. Index 77 has no code and stays as it is, and the player's
        // 9 is left alone because that section holds neither a stomp nor an amp.
        return "<tonewelliphonepresets><version>1005</version>\r\n<platform>" + std::to_string(platform) +
               "</platform>\r\n<count>36</count>\r\n<presets>"
               "<preset><id>0</id>\r\n<name></name>\r\n<count>8</count>\r\n<valid>0</valid>\r\n<sections>"
               "<section><id>1</id>\r\n<count>0</count>\r\n<stompamp>3</stompamp>\r\n<params></params></section>"
               "</sections></preset>"
               "<preset><id>1</id>\r\n<name>Stage</name>\r\n<count>8</count>\r\n<valid>1</valid>\r\n<sections>"
               "<section><id>stomp0</id>\r\n<count>0</count>\r\n<stompamp>overdrive</stompamp>\r\n<params></params></section>"
               "<section><id>stomp1</id>\r\n<count>0</count>\r\n<stompamp>77</stompamp>\r\n<params></params></section>"
               "<section><id>stomp3</id>\r\n<count>0</count>\r\n<stompamp>" +
               std::string(fourth) +
               "</stompamp>\r\n<params></params></section>"
               "<section><id>amp</id>\r\n<count>0</count>\r\n<stompamp>engldunmarr</stompamp>\r\n<params></params></section>"
               "<section><id>player</id>\r\n<count>0</count>\r\n<stompamp>9</stompamp>\r\n<params></params></section>"
               "</sections></preset>"
               "</presets></tonewelliphonepresets>";
    };
    // Stomp index 6 is chorus when the platform is 1 and the device is not phone sized. With
    // platform 0, or with platform 1 on a phone-sized device, it becomes empty.
    const struct {
        int platform;
        bool phoneSized;
        const char* fourth;
    } cases[] = {{0, false, "empty"}, {1, true, "empty"}, {1, false, "chorus"}};
    for (const auto& c : cases) {
        // Runs this step alone, so its 1005 output can be compared before the next step turns it
        // into a library.
        PresetAdapt1004 step(file(c.platform), c.phoneSized);
        EXPECT_EQ(step.adapt(), expected(c.platform, c.fourth)) << c.platform << c.phoneSized;
        EXPECT_EQ(step.version(), 1005);
        // The same file through the whole chain: the code chosen here has to survive the later
        // step. Slot 1 already has a stomp3, so a match for empty comes from that section and not
        // from an inserted one.
        EXPECT_NE(Adapted(file(c.platform), c.phoneSized).find(std::string("<stompamp>") + c.fourth + "</stompamp>"),
                  std::string::npos);
    }
}

// Finishing a cnpresets library renames its root, drops the favourite marks, sets valid to 1,
// corrects the spelling of codes and adds the fourth stomp slot. The version elements are copied
// as they stand.
TEST(PresetAdapt, LibrariesOfVersionZeroAreFinishedOthersPassUnchanged)
{
    // One item that needs everything at once: a favourite mark on an indented line of its own,
    // valid 0, the code paraeq in lower case, and a stomp2 with no stomp3 after it.
    const std::string hall =
        "<item><name>Hall</name>\r\n  <favourite1>yes</favourite1>\r\n<data><singlepreset><count>8</count><valid>0</valid><sections>"
        "<section><id>stomp0</id><count>0</count><stompamp>paraeq</stompamp><params></params></section>"
        "<section><id>stomp2</id><count>0</count><stompamp>empty</stompamp><params></params></section>"
        "</sections></singlepreset></data></item>";
    // The mark goes together with its indent and its line break, so a single \r\n is left between
    // name and data. The flag tells whether the empty fourth slot is expected.
    const auto hallFinished = [](bool emptyFourthSlot) {
        return "<item><name>Hall</name>\r\n<data><singlepreset><count>8</count><valid>1</valid><sections>"
               "<section><id>stomp0</id><count>0</count><stompamp>paraEQ</stompamp><params></params></section>"
               "<section><id>stomp2</id><count>0</count><stompamp>empty</stompamp><params></params></section>" +
               (emptyFourthSlot ? kEmptyStomp3 : "") + "</sections></singlepreset></data></item>";
    };
    const auto library = [](const std::string& root, const std::string& versions, const std::string& items) {
        return "<" + root + ">" + versions + "<categories><item><name>Vocals</name><locked>1</locked><presets>" +
               items + "</presets></item></categories></" + root + ">";
    };
    // Its mere presence stops the insertion for the whole library, for items before it as well, so
    // the adapter has to look through the full text before it changes the first preset.
    const std::string withStomp3 =
        "<item><name>Four</name><data><singlepreset><sections><section><id>stomp3</id><stompamp>fuzz</stompamp></section>"
        "</sections></singlepreset></data></item>";
    const std::string brokenMark = "<item><name>Mark</name><favourite2>a\r\n</favourite2></item>";

    EXPECT_EQ(Adapted(library("cnpresets", "<version>0</version>", hall)),
              library("vornpresets", "<version>0</version>", hallFinished(true)));
    // A missing "verison" reads 0, and so does a missing "version".
    EXPECT_EQ(Adapted(library("cnpresets", "<version>2</version>", hall)),
              library("vornpresets", "<version>2</version>", hallFinished(true)));
    // The misspelt element decides. A version of 5 does not prevent the finishing here, while a
    // verison of 3 does in the list of unchanged texts below.
    EXPECT_EQ(Adapted(library("cnpresets", "<verison>0</verison><version>5</version>", hall)),
              library("vornpresets", "<verison>0</verison><version>5</version>", hallFinished(true)));
    // Once any preset has a fourth stomp slot, none gets one; a mark whose close is on
    // another line stays.
    EXPECT_EQ(Adapted(library("cnpresets", "", hall + withStomp3 + brokenMark)),
              library("vornpresets", "", hallFinished(false) + withStomp3 + brokenMark));

    // One MiB of arbitrary bytes, zero bytes among them. The seed is fixed and the output of
    // mt19937 is laid down by the standard, so a failure can be repeated.
    std::string noise(1 << 20, '\0');
    std::mt19937 random(1005);
    for (auto& c : noise)
        c = static_cast<char>(random());
    // Each text misses one condition: a verison other than 0, a root that already has the new
    // name, a space before the root, no known root, or a slot file older than 1003. The result
    // must equal the input to the byte, with no trimming.
    const std::string unchanged[] = {
        library("cnpresets", "<version>2</version><verison>3</verison>", hall),
        library("vornpresets", "<version>0</version>", hall),
        " " + library("cnpresets", "<version>0</version>", hall),
        "",
        "plain text",
        "<tonewelliphonepresets><version>1002</version><presets><preset><id>0</id></preset></presets></tonewelliphonepresets>",
        noise,
    };
    // Cuts the message to 60 characters, so a failure on the noise does not print a megabyte.
    for (const auto& text : unchanged)
        EXPECT_EQ(Adapted(text), text) << text.substr(0, 60);
}

} // namespace
