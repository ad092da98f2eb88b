// The packs each edition lists, factory packs read from the resources, the user's library
// file and the one-time import of the old slot file: whatever the disk holds, nothing the
// player stored is lost.

#include "PresetTexts.h"
#include "Support/TempFolder.h"

#include "Application/Sources/Presets/PresetPack.h"
#include "Application/Sources/Presets/PresetPackEditions.h"
#include "Application/Sources/Presets/UserPresetsFile.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string. Binary mode keeps the CR LF pairs of the
// legacy texts as written.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Makes the parent folders first, because an output stream does not create them. The stream is a
// temporary that closes at the end of its statement, so the text is written out before a caller
// reads it back.
void writeFile(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A test home: Documents and the resources in one temporary folder.
struct Home {
    // Declared ahead of folders, whose initialiser calls root.Path(); members are built in the
    // order they are declared.
    TestSupport::TempFolder root;
    Platform::Folders folders = Platform::Folders::UnderRoot(root.Path(), root.Path() / "resources");
    fs::path documents(const std::string& name) const { return folders.Documents() / name; }
    fs::path resources(const std::string& name) const { return folders.Resources() / name; }
};

// Builds the text through the model's own saveXml, so the files have the layout the application
// writes. Nothing is locked here, so a lock seen after loading a pack comes from the loading.
std::string library(const std::vector<std::pair<std::string, std::vector<std::string>>>& categories)
{
    PresetsData data;
    for (const auto& [name, presets] : categories) {
        auto category = std::make_shared<PresetsCategoryData>();
        category->setName(name);
        for (const auto& preset : presets) {
            auto item = std::make_shared<PresetsPresetData>();
            item->setName(preset);
            item->setData(PresetTexts::rig());
            category->presets().push_back(item);
        }
        data.categories().push_back(category);
    }
    return data.saveXml();
}

std::vector<std::string> categoryNames(const PresetsData& data)
{
    std::vector<std::string> names;
    for (const auto& category : data.categories())
        names.push_back(category->name());
    return names;
}

TEST(PresetPacks, EachEditionListsItsPacksInOrder)
{
    const std::vector<std::string> gear = {"Tonewell Dravel", "Cantrel", "Tonewell Corvane", "Tonewell Veshu Vaskeld",
                                           "Tonewell Brekka"};
    auto with = [&gear](std::vector<std::string> first) {
        first.insert(first.end(), gear.begin(), gear.end());
        return first;
    };
    struct Case {
        const char* edition;
        std::vector<std::string> packs;
        std::string firstFile;
        std::string userFile;
    };
    // Editions can share files: the full and the pad edition name the same factory file and the
    // same user file. A factory file name does not simply follow from the edition:
    // tonewellbrekkafull reads factorypresets_tonewellbrekka.xml.
    const Case cases[] = {
        {"tonewellfull", with({"Tonewell Full"}), "factorypresets_tonewellfull.xml", "Tonewell presets.xml"},
        {"tonewellpadfull", with({"Tonewell Full"}), "factorypresets_tonewellfull.xml", "Tonewell presets.xml"},
        {"tonewellfree", with({"Tonewell Free", "Tonewell Full"}), "factorypresets_tonewellfree.xml",
         "Tonewell presets.xml"},
        {"tonewellle", with({"Tonewell LE", "Tonewell Full"}), "factorypresets_tonewellle.xml", "Tonewell presets.xml"},
        {"tonewelldravelfull",
         {"Tonewell Dravel Full"},
         "factorypresets_tonewelldravelfull.xml",
         "Tonewell Dravel presets.xml"},
        {"tonewelldravelfree",
         {"Tonewell Dravel Free", "Tonewell Dravel Full"},
         "factorypresets_tonewelldravelfree.xml",
         "Tonewell Dravel presets.xml"},
        {"tonewellbrekkafull",
         {"Tonewell Brekka Full"},
         "factorypresets_tonewellbrekka.xml",
         "Tonewell Brekka presets.xml"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> names;
        for (const auto& pack : presetPackSources(c.edition))
            names.push_back(pack.name);
        EXPECT_EQ(names, c.packs) << c.edition;
        EXPECT_EQ(presetPackSources(c.edition).front().factoryFile, c.firstFile) << c.edition;
        EXPECT_EQ(userPresetsFileName(c.edition), c.userFile) << c.edition;
    }
    // The table checks the factory file of the first pack alone, so these lines check later
    // entries. For tonewellfull, index 0 is Tonewell Full, 1 is Tonewell Dravel and 2 is Cantrel.
    EXPECT_EQ(presetPackSources("tonewellfree")[1].factoryFile, "factorypresets_tonewellfull.xml");
    EXPECT_EQ(presetPackSources("tonewelldravelfree")[1].factoryFile, "factorypresets_tonewelldravelfull.xml");
    EXPECT_EQ(presetPackSources("tonewellfull")[2].factoryFile, "factorypresets_cantrelfull.xml");
}

TEST(PresetPacks, FactoryPacksAreLockedAndALoneUnnamedCategoryIsFactory)
{
    Home home;
    writeFile(home.resources("one.xml"), library({{"", {"A", "B"}}}));
    // Two unnamed categories keep their empty names; the name Factory is given to one that stands
    // alone.
    writeFile(home.resources("two.xml"), library({{"", {"A"}}, {"", {"B"}}}));
    writeFile(home.resources("noise.xml"), "<<<not a library");

    // With nullopt for the user file the pack comes from the resources. The lock is checked at the
    // library, its category and the second preset, so a lock that stops at the top or at the first
    // preset fails here.
    const auto one = PresetPack::packWithUserPresets(std::nullopt, "one.xml", home.folders, "One");
    EXPECT_EQ(one->name(), "One");
    EXPECT_EQ(categoryNames(*one->data()), std::vector<std::string>{"Factory"});
    EXPECT_TRUE(one->data()->isLocked());
    EXPECT_TRUE(one->data()->categories()[0]->isLocked());
    EXPECT_TRUE(one->data()->categories()[0]->presets()[1]->isLocked());

    const auto two = PresetPack::packWithUserPresets(std::nullopt, "two.xml", home.folders, "Two");
    EXPECT_EQ(categoryNames(*two->data()), (std::vector<std::string>{"", ""}));

    // A missing file and an unparsable one end alike: the pack exists, with an empty locked
    // library that refuses to be saved.
    for (const char* file : {"missing.xml", "noise.xml"}) {
        const auto empty = PresetPack::packWithUserPresets(std::nullopt, file, home.folders, "Empty");
        EXPECT_TRUE(empty->data()->categories().empty()) << file;
        EXPECT_TRUE(empty->data()->isLocked()) << file;
        EXPECT_FALSE(empty->data()->saveFile()) << file;
    }
}

// The same call is made twice and the disk decides: without mine.xml the pack falls back to the
// locked factory library; with it the factory file is passed over and the player's library stays
// open to changes.
TEST(PresetPacks, AUserFileInDocumentsWinsAndStaysUnlocked)
{
    Home home;
    writeFile(home.resources("factory.xml"), library({{"Shipped", {"A"}}}));
    const auto absent = PresetPack::packWithUserPresets(std::string("mine.xml"), "factory.xml", home.folders, "P");
    EXPECT_EQ(categoryNames(*absent->data()), std::vector<std::string>{"Shipped"});
    EXPECT_TRUE(absent->data()->isLocked());

    writeFile(home.documents("mine.xml"), library({{"Own", {"B"}}}));
    const auto own = PresetPack::packWithUserPresets(std::string("mine.xml"), "factory.xml", home.folders, "P");
    EXPECT_EQ(categoryNames(*own->data()), std::vector<std::string>{"Own"});
    EXPECT_FALSE(own->data()->isLocked());
    EXPECT_EQ(own->data()->savePath(), home.documents("mine.xml"));
}

TEST(UserPresetsFile, ReadsTheLibraryAndSavesToItsOwnPath)
{
    Home home;
    // Nothing is stored yet, but the save path is already set; the first save depends on it, since
    // a library without a full path does not save.
    const auto fresh = loadUserPresets(home.folders, "tonewellpadfull");
    EXPECT_TRUE(fresh->categories().empty());
    EXPECT_EQ(fresh->savePath(), home.documents("Tonewell presets.xml"));
    ASSERT_TRUE(fresh->saveFile());

    writeFile(home.documents("Tonewell presets.xml"), library({{"Blues", {"Clean"}}}));
    const auto stored = loadUserPresets(home.folders, "tonewellpadfull");
    EXPECT_EQ(categoryNames(*stored), std::vector<std::string>{"Blues"});
    EXPECT_FALSE(stored->isLocked());
}

TEST(UserPresetsFile, AnUnreadableLibraryIsSetAsideWhole)
{
    const std::string whole = library({{"Blues", {"Clean", "Lead"}}});
    // The cut takes the 14 characters of the closing vornpresets tag and 6 of the closing
    // categories tag, so the root element is left open.
    for (const std::string& damaged : {std::string(), whole.substr(0, whole.size() - 20), std::string("garbage")}) {
        // A new home for each text, because the copy from an earlier round would already hold the
        // name ending in -2.
        Home home;
        const fs::path path = home.documents("Tonewell presets.xml");
        writeFile(path, damaged);
        // The plain .unreadable name is taken, so the damaged file has to move on to .unreadable-2
        // and must not overwrite the older copy.
        writeFile(path.string() + ".unreadable", "an older one");
        const auto user = loadUserPresets(home.folders, "tonewellpadfull");
        EXPECT_TRUE(user->categories().empty());
        EXPECT_FALSE(fs::exists(path));
        EXPECT_EQ(readFile(path.string() + ".unreadable"), "an older one");
        EXPECT_EQ(readFile(path.string() + ".unreadable-2"), damaged);

        // New presets go to the library's own path, beside the copy.
        user->categories().push_back(std::make_shared<PresetsCategoryData>());
        ASSERT_TRUE(user->saveFile());
        EXPECT_TRUE(fs::exists(path));
        EXPECT_EQ(readFile(path.string() + ".unreadable-2"), damaged);
    }
}

// A legacy slot file of release 1005 with the given amp gains in its first slots.
std::string legacyFile(const std::vector<std::string>& gains)
{
    // The header says 36 however many gains are given. Slots count from 0, so gains[1] becomes the
    // amp gain of the preset named Slot 1.
    std::string file = "<tonewelliphonepresets><version>1005</version>\r\n<platform>1</platform>\r\n<count>36</count>"
                       "\r\n<presets>";
    for (size_t slot = 0; slot < gains.size(); ++slot)
        file += "<preset><id>" + std::to_string(slot) + "</id>\r\n<name>Slot " + std::to_string(slot) +
                "</name>\r\n<count>8</count>\r\n<valid>1</valid>\r\n<sections><section><id>amp</id>\r\n<count>1"
                "</count>\r\n<stompamp>clean</stompamp>\r\n<params><param><value>" +
                gains[slot] + "</value>\r\n</param></params></section></sections></preset>";
    return file + "</presets></tonewelliphonepresets>";
}

// The factory library that ships the same slots as the legacy file with these gains.
PresetsData factoryOf(const std::vector<std::string>& gains)
{
    // loadXml takes the legacy root element as well as the library's own; otherwise this factory
    // would be empty and the import could not answer NothingNew.
    PresetsData factory;
    factory.loadXml(legacyFile(gains));
    return factory;
}

TEST(LegacyImport, PresetsEqualToTheFactoryOnesLeaveTheLibraryAndTheFileGoes)
{
    Home home;
    const fs::path legacy = home.documents("presets.xml");
    writeFile(legacy, legacyFile({"0.5000", "0.8000"}));
    EXPECT_EQ(legacyPresetsFile(home.folders), legacy);
    const auto user = loadUserPresets(home.folders, "tonewellpadfull");
    // Both slots match a factory preset in name, product code and value, so there is nothing to
    // keep: the file is deleted and no library file is written.
    EXPECT_EQ(importLegacyPresets(legacy, *user, factoryOf({"0.5000", "0.8000"})), LegacyImport::NothingNew);
    EXPECT_TRUE(user->categories().empty());
    EXPECT_FALSE(fs::exists(legacy));
    EXPECT_FALSE(fs::exists(home.documents("Tonewell presets.xml")));
    EXPECT_EQ(legacyPresetsFile(home.folders), fs::path());
}

TEST(LegacyImport, ThePlayersPresetsArriveAsImportedAndThenTheFileGoes)
{
    Home home;
    // Capital P here, lower case in the test above: the lookup finds both spellings and returns
    // the one on disk.
    const fs::path legacy = home.documents("Presets.xml");
    writeFile(legacy, legacyFile({"0.5000", "0.6000", "0.7000"}));
    EXPECT_EQ(legacyPresetsFile(home.folders), legacy);
    const auto user = loadUserPresets(home.folders, "tonewellpadfull");
    // Slot 1 differs; slot 2 has no factory twin.
    EXPECT_EQ(importLegacyPresets(legacy, *user, factoryOf({"0.5000", "0.6001"})), LegacyImport::Imported);
    EXPECT_FALSE(fs::exists(legacy));
    PresetsData saved;
    // Read from disk and not from user: with the legacy file deleted, the saved library must hold
    // the presets.
    saved.loadXml(readFile(home.documents("Tonewell presets.xml")));
    ASSERT_EQ(categoryNames(saved), std::vector<std::string>{"Imported"});
    ASSERT_EQ(saved.categories()[0]->presets().size(), 2u);
    EXPECT_EQ(saved.categories()[0]->presets()[0]->name(), "Slot 1");
    EXPECT_EQ(saved.categories()[0]->presets()[1]->name(), "Slot 2");

    // A later run with another file: the next name.
    writeFile(legacy, legacyFile({"0.1000"}));
    // user still holds Imported from the first run, so the second import gets a category of its
    // own.
    EXPECT_EQ(importLegacyPresets(legacy, *user, factoryOf({"0.5000"})), LegacyImport::Imported);
    EXPECT_EQ(categoryNames(*user), (std::vector<std::string>{"Imported", "Imported-1"}));
}

TEST(LegacyImport, ImportedNamesCountPastTheHighest)
{
    struct Case {
        std::vector<std::string> names;
        const char* next;
    };
    // The next number is one above the highest in use and gaps stay open: with -1 and -7 taken the
    // answer is -8, not -2. The plain name is given while no imported category exists; beside
    // numbered ones it is not used, even when free. The order of the categories makes no
    // difference.
    for (const Case& c :
         {Case{{}, "Imported"}, Case{{"Blues"}, "Imported"}, Case{{"Imported"}, "Imported-1"},
          Case{{"Imported-1", "Imported-7", "Blues"}, "Imported-8"}, Case{{"Imported-7", "Imported"}, "Imported-8"}}) {
        PresetsData data;
        for (const auto& name : c.names) {
            data.categories().push_back(std::make_shared<PresetsCategoryData>());
            data.categories().back()->setName(name);
        }
        EXPECT_EQ(importedCategoryName(data), c.next);
    }
}

TEST(LegacyImport, NothingIsLostWhenTheFileCannotBeReadOrTheLibraryNotSaved)
{
    Home home;
    const fs::path legacy = home.documents("presets.xml");
    // An empty file and one whose elements are not closed. Unreadable must leave the file in place
    // with its text unchanged, since it may be the player's sole copy.
    for (const std::string& unreadable : {std::string(), std::string("<tonewelliphonepresets><presets>")}) {
        writeFile(legacy, unreadable);
        PresetsData user;
        EXPECT_EQ(importLegacyPresets(legacy, user, factoryOf({"0.5000"})), LegacyImport::Unreadable);
        EXPECT_EQ(readFile(legacy), unreadable);
    }

    // Documents/"Tonewell presets.xml" is a folder: the save fails, the file stays, and the
    // library is as it was, so the next run imports the file once, not twice.
    writeFile(legacy, legacyFile({"0.9000"}));
    fs::create_directories(home.documents("Tonewell presets.xml") / "in the way");
    const auto user = loadUserPresets(home.folders, "tonewellpadfull");
    EXPECT_EQ(importLegacyPresets(legacy, *user, factoryOf({"0.5000"})), LegacyImport::SaveFailed);
    EXPECT_TRUE(user->categories().empty());
    EXPECT_EQ(readFile(legacy), legacyFile({"0.9000"}));

    // Without a factory file every legacy preset is the player's own.
    fs::remove_all(home.documents("Tonewell presets.xml"));
    // The same library object saves once the folder is out of the way, so a failed import leaves
    // it usable.
    EXPECT_EQ(importLegacyPresets(legacy, *user, PresetsData()), LegacyImport::Imported);
    // at() throws when there is no category, so a missing one fails the test instead of reading
    // past the end.
    EXPECT_EQ(user->categories().at(0)->presets().size(), 1u);
}

} // namespace
