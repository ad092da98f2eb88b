// The favourites file: its exact shape, round trips, the first run's factory slots, and a
// damaged file, whose copy survives the store that replaces it.

#include "PresetTexts.h"
#include "Support/TempFolder.h"

#include "Application/Sources/Presets/FavoritesFile.h"
#include "Platform/RunLoop/SerialQueue.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;

// Binary mode keeps \r\n and zero bytes as stored, since the tests compare whole files.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Names and rigs encode where a preset came from: category 2, preset 27 is F2-27 with rig 227. The
// rig numbers stay unique for up to 100 presets in a category.
PresetsData factoryOf(int categories, int presetsEach)
{
    PresetsData factory;
    for (int c = 0; c < categories; ++c) {
        auto category = std::make_shared<PresetsCategoryData>();
        for (int p = 0; p < presetsEach; ++p) {
            auto preset = std::make_shared<PresetsPresetData>();
            preset->setName("F" + std::to_string(c) + "-" + std::to_string(p));
            preset->setData(PresetTexts::rig(std::to_string(c * 100 + p)));
            category->presets().push_back(preset);
        }
        factory.categories().push_back(category);
    }
    return factory;
}

TEST(FavoritesFileText, SlotsAreNumberedFromZeroAndEveryOneIsWritten)
{
    FavoriteSlots slots;
    slots[6] = {"User 1", PresetTexts::rig()};
    const std::string text = favoritesText(slots, "0.1");
    // rfind with position 0 can match at the start alone, so this checks a prefix.
    EXPECT_EQ(text.rfind("<favorites><version>0.1</version><favorite0></favorite0><favorite1></favorite1>", 0), 0u);
    // Array index 6 is written as favorite6, though the name a user sees may count from 1.
    EXPECT_NE(text.find("<favorite6><name>User 1</name>" + PresetTexts::rig() + "</favorite6>"), std::string::npos);
    EXPECT_NE(text.find("<favorite127></favorite127></favorites>"), std::string::npos);
    EXPECT_EQ(text.find('\n'), std::string::npos);
}

TEST(FavoritesFileText, WriteReadWriteGivesTheSameText)
{
    FavoriteSlots slots;
    // Covers a name that needs escaping, a stored preset without a name, and the last slot.
    slots[0] = {"Clean & <warm>", PresetTexts::rig("0.1000")};
    slots[6] = {"", PresetTexts::rig("0.2000")};
    // This preset has line breaks and a name element of its own. The breaks must survive, and the
    // inner name must not be taken for the slot's.
    slots[127] = {"Last", "<singlepreset><name></name>\r\n<count>8</count>\r\n</singlepreset>"};
    const std::string text = favoritesText(slots, "0.1");
    FavoriteSlots back;
    ASSERT_TRUE(parseFavorites(text, back));
    EXPECT_EQ(back, slots);
    EXPECT_EQ(favoritesText(back, "0.1"), text);
}

TEST(FavoritesFileText, MissingSlotsAndSlotsWithoutAPresetAreEmpty)
{
    FavoriteSlots slots;
    const std::string preset = PresetTexts::rig();
    // Slots are found by number and not by position, as 9 comes before 3 here. Number 128 is one
    // past the last slot and X is no number; both are skipped without failing the parse.
    ASSERT_TRUE(parseFavorites("<favorites><favorite9><name>Named only</name></favorite9><favorite3><name>Three"
                               "</name>" +
                                   preset + "</favorite3><favorite128><name>X</name>" + preset +
                                   "</favorite128><favoriteX/></favorites>",
                               slots));
    EXPECT_EQ(slots[3], (FavoriteSlot{"Three", preset}));
    // Without a preset the slot counts as empty. Whether its name is kept is left open, which is
    // why the loop below passes over 9.
    EXPECT_TRUE(slots[9].preset.empty());
    for (size_t i = 0; i < slots.size(); ++i) {
        if (i != 3 && i != 9) {
            EXPECT_EQ(slots[i], FavoriteSlot{}) << i;
        }
    }
}

TEST(FavoritesFileText, FirstRunSlotsFollowTheFactoryInOrder)
{
    const FavoriteSlots slots = defaultFavorites(factoryOf(3, 50));
    EXPECT_EQ(slots[0].name, "F0-0");
    EXPECT_EQ(slots[49].name, "F0-49");
    EXPECT_EQ(slots[50].name, "F1-0");
    // The factory's presets are taken category after category: 127 = 2 * 50 + 27. The 23 left over
    // find no slot.
    EXPECT_EQ(slots[127].name, "F2-27");
    EXPECT_EQ(slots[127].preset, PresetTexts::rig("227"));

    const FavoriteSlots few = defaultFavorites(factoryOf(1, 3));
    EXPECT_EQ(few[2].name, "F0-2");
    EXPECT_EQ(few[3], FavoriteSlot{});
}

// The order of the members matters. The file is built from path and queue, so both come first, and
// on destruction the file goes before the queue and the queue before the folder it writes to.
class FavoritesFileStore : public testing::Test {
protected:
    TestSupport::TempFolder folder;
    fs::path path = folder / "favorites.xml";
    Platform::SerialQueue queue;
    FavoritesFile file{path, "0.1", queue};
    std::function<PresetsData()> factory = [] { return factoryOf(3, 50); };
};

TEST_F(FavoritesFileStore, AMissingFileIsAFirstRunAndWritesNothing)
{
    const FavoriteSlots slots = file.load(factory);
    EXPECT_EQ(slots[127].name, "F2-27");
    // Waits for the queue, so that a write still pending could not slip past the check.
    queue.waitUntilIdle();
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(FavoritesFileStore, StoresLandInOrderAndReadBack)
{
    FavoriteSlots slots = file.load(factory);
    // Twenty stores are queued without waiting. The file must end up with the last, User 19, which
    // fails if an older write lands later.
    for (int i = 0; i < 20; ++i) {
        slots[6] = {"User " + std::to_string(i), PresetTexts::rig(std::to_string(i))};
        file.store(slots);
    }
    queue.waitUntilIdle();
    EXPECT_EQ(readFile(path), favoritesText(slots, "0.1"));
    FavoritesFile again(path, "0.1", queue);
    bool factoryRead = false;
    // With a readable file the factory must not be consulted at all, hence the flag and not just
    // the comparison.
    EXPECT_EQ(again.load([&factoryRead] {
        factoryRead = true;
        return PresetsData();
    }),
              slots);
    EXPECT_FALSE(factoryRead);
}

TEST_F(FavoritesFileStore, ADamagedFileGivesEmptySlotsAndIsCopiedBeforeItIsReplaced)
{
    // A file of no bytes counts as damaged, not as missing: it gives empty slots and not the
    // factory's.
    for (const std::string& damaged : {std::string(), std::string("<favorites><favorite0>cut")}) {
        std::ofstream(path, std::ios::binary) << damaged;
        // The name .bak is already taken, so the copy has to go to .bak-2 and leave the older one
        // as it was.
        std::ofstream(path.string() + ".bak", std::ios::binary) << "an older copy";
        FavoritesFile opened(path, "0.1", queue);
        FavoriteSlots slots = opened.load(factory);
        EXPECT_EQ(slots, FavoriteSlots{});
        slots[0] = {"Kept", PresetTexts::rig()};
        opened.store(slots);
        // The second store finds a good file and must not copy it, so no .bak-3 may appear.
        opened.store(slots);
        queue.waitUntilIdle();
        EXPECT_EQ(readFile(path), favoritesText(slots, "0.1"));
        EXPECT_EQ(readFile(path.string() + ".bak"), "an older copy");
        EXPECT_EQ(readFile(path.string() + ".bak-2"), damaged);
        EXPECT_FALSE(fs::exists(path.string() + ".bak-3"));
        // Frees the name again, so the second round expects the same .bak-2.
        fs::remove(path.string() + ".bak-2");
    }
}

} // namespace
