// The preset library model and its file: the exact text written, round trips, free names,
// locks, the equality that tells the player's presets from factory ones, and damaged texts.

#include "PresetTexts.h"
#include "Support/TempFolder.h"

#include "Application/Sources/Presets/PresetsData.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>

namespace {

using PresetTexts::rig;
using PresetTexts::singlePreset;

// The library and the caller share the returned category, so presets added to it later are in the
// library too. The lock is set while the category is still empty; addPreset sets each preset's
// own.
std::shared_ptr<PresetsCategoryData> addCategory(PresetsData& library, const std::string& name, bool locked = false)
{
    auto category = std::make_shared<PresetsCategoryData>();
    category->setName(name);
    category->setLocked(locked);
    library.categories().push_back(category);
    return category;
}

// The first text given to a new preset leaves its time at 0, so libraries built here give the same
// file text on every run.
std::shared_ptr<PresetsPresetData> addPreset(PresetsCategoryData& category, const std::string& name,
                                             const std::string& data, bool locked = false)
{
    auto preset = std::make_shared<PresetsPresetData>();
    preset->setName(name);
    preset->setData(data);
    preset->setLocked(locked);
    category.presets().push_back(preset);
    return preset;
}

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(PresetsDataFile, OneSaveAsPresetWritesExactlyTheLibraryText)
{
    PresetsData library;
    addPreset(*addCategory(library, "Blues"), "Clean", rig());
    // Names are escaped, but the preset text goes into the data element as plain markup, so the
    // reader has to find the end of data past the nested elements.
    EXPECT_EQ(library.saveXml(), "<vornpresets><version>0</version><categories><item><name>Blues</name>"
                                 "<locked>0</locked><presets><item><name>Clean</name><locked>0</locked>"
                                 "<modified>0.000000</modified><data>" +
                                     rig() + "</data></item></presets></item></categories></vornpresets>");
}

TEST(PresetsDataFile, EmptyLibraryAndEmptyCategoryReadBackEmpty)
{
    PresetsData empty;
    EXPECT_EQ(empty.saveXml(), "<vornpresets><version>0</version><categories></categories></vornpresets>");
    PresetsData read;
    // An empty library is valid and loadXml answers true for it; that result tells it from a
    // damaged text, which can also leave the library empty.
    EXPECT_TRUE(read.loadXml(empty.saveXml()));
    EXPECT_TRUE(read.categories().empty());

    PresetsData oneEmpty;
    addCategory(oneEmpty, "Nothing yet");
    PresetsData back;
    back.loadXml(oneEmpty.saveXml());
    ASSERT_EQ(back.categories().size(), 1u);
    EXPECT_EQ(back.categories()[0]->name(), "Nothing yet");
    EXPECT_TRUE(back.categories()[0]->presets().empty());
}

TEST(PresetsDataFile, RoundTripKeepsOrderNamesLocksAndTexts)
{
    PresetsData library;
    const auto blues = addCategory(library, "R&B <live>");
    addPreset(*blues, "Clean & warm", rig("0.1000"));
    addPreset(*blues, "", rig("0.2000"), true);
    // This name is itself a closing tag; written unescaped, it would end its element early and the
    // name would read back empty.
    const auto lead = addPreset(*blues, "</name>", rig("0.3000"));
    // Floats near 600000000 are 64 apart, so the .3 is lost and 600000000 comes back. The saved
    // text must carry the rounded time already, or the second save at the end of the test would
    // differ from the first.
    lead->setLastModified(600000000.3);
    const auto factory = addCategory(library, "Factory", true);
    addPreset(*factory, "Stage", rig("0.9000"), true);

    const std::string text = library.saveXml();
    EXPECT_NE(text.find("<name>R&amp;B &lt;live&gt;</name>"), std::string::npos);
    EXPECT_NE(text.find("<name>&lt;/name&gt;</name>"), std::string::npos);
    PresetsData back;
    ASSERT_TRUE(back.loadXml(text));
    ASSERT_EQ(back.categories().size(), 2u);
    EXPECT_EQ(back.categories()[0]->name(), "R&B <live>");
    EXPECT_FALSE(back.categories()[0]->isLocked());
    EXPECT_TRUE(back.categories()[1]->isLocked());
    const auto& presets = back.categories()[0]->presets();
    ASSERT_EQ(presets.size(), 3u);
    EXPECT_EQ(presets[0]->name(), "Clean & warm");
    EXPECT_EQ(presets[1]->name(), "");
    EXPECT_EQ(presets[2]->name(), "</name>");
    EXPECT_EQ(presets[0]->data(), rig("0.1000"));
    EXPECT_EQ(presets[2]->data(), rig("0.3000"));
    EXPECT_FALSE(presets[0]->isLocked());
    EXPECT_TRUE(presets[1]->isLocked());
    // The time keeps single precision only.
    EXPECT_EQ(presets[2]->lastModified(), static_cast<double>(static_cast<float>(600000000.3)));
    EXPECT_EQ(back.saveXml(), text);
}

TEST(PresetsDataFile, EngineTextsWithLineBreaksSettleAfterOneReading)
{
    // The engine writes its elements with CR LF; the reader turns each break into a space,
    // so the second round trip changes nothing.
    PresetsData library;
    addPreset(*addCategory(library, "Live"), "Crunch",
              "<singlepreset><name></name>\r\n<count>8</count>\r\n</singlepreset>");
    PresetsData once;
    once.loadXml(library.saveXml());
    // A CR LF pair becomes one space, not two. The last check compares twice with once, since
    // library still holds the original breaks.
    EXPECT_EQ(once.categories()[0]->presets()[0]->data(),
              "<singlepreset><name></name> <count>8</count> </singlepreset>");
    PresetsData twice;
    twice.loadXml(once.saveXml());
    EXPECT_EQ(twice.saveXml(), once.saveXml());
}

TEST(PresetsDataNames, NewFreeNameCountsPastTheHighestNumber)
{
    struct Case {
        std::vector<std::string> names;
        std::string preset;
    };
    // The highest number counts, not the first gap: 1 and 4 give 5, although 2 and 3 are free. A
    // name without a number, such as Preset, is passed over, so the count starts at 1.
    for (const Case& c : {Case{{"Preset 1", "Preset 4", "Blues"}, "Preset 5"}, Case{{}, "Preset 1"},
                          Case{{"Blues", "Preset"}, "Preset 1"}}) {
        PresetsCategoryData category;
        for (const auto& name : c.names)
            addPreset(category, name, rig());
        EXPECT_EQ(category.newFreeName(), c.preset);
    }
    PresetsData library;
    EXPECT_EQ(library.newFreeName(), "Category 1");
    addCategory(library, "Category 2");
    addCategory(library, "Blues");
    EXPECT_EQ(library.newFreeName(), "Category 3");
    EXPECT_TRUE(library.nameExists("Blues"));
    EXPECT_FALSE(library.nameExists("blues"));
    EXPECT_FALSE(library.nameExists("Blues "));
}

TEST(PresetsDataLocks, SetLockedCascadesToWhatTheLibraryHoldsThen)
{
    PresetsData library;
    const auto held = addCategory(library, "Held");
    const auto preset = addPreset(*held, "One", rig());
    // Locking reaches what is in the tree at this moment. A category pushed into the vector
    // afterwards gets no lock from the library, so whoever adds it has to set one.
    library.setLocked(true);
    const auto later = addCategory(library, "Later");
    EXPECT_TRUE(library.isLocked());
    EXPECT_TRUE(held->isLocked());
    EXPECT_TRUE(preset->isLocked());
    EXPECT_FALSE(later->isLocked());

    PresetsData user;
    const auto mine = addPreset(*addCategory(user, "Mine"), "Two", rig());
    // Locks the categories and their presets but not the library itself, unlike setLocked, which
    // marks all three levels.
    user.forceAllUndeletable();
    EXPECT_FALSE(user.isLocked());
    EXPECT_TRUE(user.categories()[0]->isLocked());
    EXPECT_TRUE(mine->isLocked());
}

TEST(PresetsDataEquality, SameNameCodesAndExactValuesAreEqual)
{
    const std::string nan = "nan";
    struct Case {
        const char* what;
        std::string nameA, nameB, dataA, dataB;
        bool equal;
    };
    const std::string base = rig("0.5000");
    // Values compare as numbers and without tolerance: 0.5000 equals 0.50 but not 0.5001. Two NaN
    // count as equal, which a plain == would deny, making a preset unequal to itself. Values in a
    // section without a product code are ignored, yet the section still counts, so one extra
    // unused section makes the presets differ.
    const Case cases[] = {
        {"identical", "Lead", "Lead", base, base, true},
        {"names differ", "Lead", "lead", base, base, false},
        {"a value off by one step", "Lead", "Lead", base, rig("0.5001"), false},
        {"same value written otherwise", "Lead", "Lead", base, rig("0.50"), true},
        {"NaN equals NaN", "Lead", "Lead", rig(nan), rig(nan), true},
        {"NaN against a number", "Lead", "Lead", rig(nan), base, false},
        {"other product code", "Lead", "Lead", singlePreset({{"clean", {"0.5"}}}), singlePreset({{"lead", {"0.5"}}}),
         false},
        {"empty sections whatever their values", "Lead", "Lead", singlePreset({{"", {"0.1"}}}),
         singlePreset({{"", {"0.9", "0.2"}}}), true},
        {"more parameters", "Lead", "Lead", singlePreset({{"clean", {"0.5"}}}),
         singlePreset({{"clean", {"0.5", "0.5"}}}), false},
        {"more sections", "Lead", "Lead", singlePreset({{"clean", {"0.5"}}}),
         singlePreset({{"clean", {"0.5"}}, {"", {}}}), false},
        {"no sections on either side", "Lead", "Lead", "", "<singlepreset></singlepreset>", true},
    };
    for (const Case& c : cases) {
        PresetsPresetData a, b;
        a.setName(c.nameA);
        a.setData(c.dataA);
        b.setName(c.nameB);
        b.setData(c.dataB);
        b.setLastModified(123456.0); // the time never counts
        // Asked both ways, because a loop over one side's parameters alone could miss the surplus
        // of the other, as with one value against two.
        EXPECT_EQ(a.isEqualToPreset(b), c.equal) << c.what;
        EXPECT_EQ(b.isEqualToPreset(a), c.equal) << c.what;
    }
}

TEST(PresetsDataTime, OnlyReplacingATextMovesTheTimeToNow)
{
    PresetsPresetData preset;
    // Filling an empty preset leaves the time at 0, so building a library does not mark its
    // presets as modified.
    preset.setData(rig());
    EXPECT_EQ(preset.lastModified(), 0.0);
    const double before = PresetsPresetData::secondsSinceReferenceDate();
    preset.setData(rig("0.7000"));
    EXPECT_GE(preset.lastModified(), before);
    EXPECT_LE(preset.lastModified(), PresetsPresetData::secondsSinceReferenceDate());
    // A count from 1970 is 978307200 seconds larger: a clock that passes the lower bound would
    // then read about 1.78e9 or more and fail the upper one.
    EXPECT_GT(before, 8.0e8) << "seconds since 2001, not since 1970";
    EXPECT_LT(before, 1.5e9);
}

TEST(PresetsDataLookup, DataForPresetNamedTakesTheFirstInOrder)
{
    PresetsData library;
    addPreset(*addCategory(library, "A"), "Other", rig("0.1000"));
    addPreset(*addCategory(library, "B"), "Twin", rig("0.2000"));
    // Added last, but to the first category: the library's order decides, not the order of adding.
    addPreset(*library.categories()[0], "Twin", rig("0.3000"));
    EXPECT_EQ(library.getDataForPresetNamed("Twin"), rig("0.3000"));
    EXPECT_EQ(library.getDataForPresetNamed("None"), "");
}

TEST(PresetsDataDamage, BrokenTextsGiveWhatCanBeFoundAndNeverCrash)
{
    PresetsData good;
    addPreset(*addCategory(good, "Kept"), "One", rig());
    addPreset(*addCategory(good, "Second"), "Two", rig());
    const std::string text = good.saveXml();

    struct Case {
        const char* what;
        std::string text;
        bool root;
        size_t categories;
    };
    // Without a closed root element nothing is kept and loadXml answers false. With one it answers
    // true and keeps what can be read: a missing presets element means an empty category, while B
    // is dropped because the one closing item tag left cannot end both B and its preset. The noise
    // is given its length, 9 with the terminator, since its leading zero byte would otherwise end
    // the string at once.
    const Case cases[] = {
        {"no root element", "<categories><item><name>X</name></item></categories>", false, 0},
        {"plain words", "not a library", false, 0},
        {"cut in the middle", text.substr(0, text.size() / 2), false, 0},
        {"a category without presets element",
         "<vornpresets><categories><item><name>Bare</name></item>"
         "</categories></vornpresets>",
         true, 1},
        {"the second category cut short",
         "<vornpresets><categories><item><name>A</name></item><item><name>B</name>"
         "<presets><item><name>P</name></presets></item></categories></vornpresets>",
         true, 1},
        {"binary noise", std::string("\0<\xff>>&<<", 9), false, 0},
    };
    for (const Case& c : cases) {
        PresetsData library;
        EXPECT_EQ(library.loadXml(c.text), c.root) << c.what;
        EXPECT_EQ(library.categories().size(), c.categories) << c.what;
        // The result is not looked at; whatever survived the damage has to be writable without a
        // crash.
        library.saveXml();
    }
}

TEST(PresetsDataSaving, SavesWholeToAFullPathOnly)
{
    TestSupport::TempFolder folder;
    PresetsData library;
    addPreset(*addCategory(library, "Blues"), "Clean", rig());
    // The bare default name would land in whatever folder the program runs in.
    EXPECT_FALSE(library.saveFile());
    EXPECT_FALSE(std::filesystem::exists("presets.xml"));

    library.setSavePath(folder / "library.xml");
    ASSERT_TRUE(library.saveFile());
    EXPECT_EQ(readFile(folder / "library.xml"), library.saveXml());

    // loadFile reads from the save path, so a second library pointed at the same file must give
    // the same text.
    PresetsData read;
    read.setSavePath(folder / "library.xml");
    EXPECT_TRUE(read.loadFile());
    EXPECT_EQ(read.saveXml(), library.saveXml());

    // A folder that cannot be made: nothing written, the old file as it was.
    std::ofstream(folder / "blocker") << "x";
    // blocker is a plain file, so a path through it cannot become a folder.
    PresetsData blocked;
    blocked.setSavePath(folder / "blocker" / "library.xml");
    EXPECT_FALSE(blocked.saveFile());
    EXPECT_EQ(readFile(folder / "blocker"), "x");

    PresetsData missing;
    missing.setSavePath(folder / "absent.xml");
    EXPECT_FALSE(missing.loadFile());
    EXPECT_TRUE(missing.categories().empty());
}

} // namespace
