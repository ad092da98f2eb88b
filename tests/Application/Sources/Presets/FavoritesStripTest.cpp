// The favourites strip on a headless screen: where the slots stand, the first run's factory
// slots, a store by holding, taps on lit, filled and empty slots, and MIDI selection.

#include "PresetTexts.h"
#include "Support/TempFolder.h"
#include "Support/UI/FakeAppEngine.h"
#include "Support/UI/FakeMainViewController.h"
#include "Support/UI/Host.h"

#include "Application/Sources/Presets/FavoritesController.h"
#include "Platform/UI/Views/ClassRegistry.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace Platform::UI;
namespace fs = std::filesystem;

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Numbers run on across categories and start at 1, so a preset's number equals the slot it fills:
// with 50 in each category, the first of the second is F51.
PresetsData factoryOf(int categories, int presetsEach)
{
    PresetsData factory;
    for (int c = 0; c < categories; ++c) {
        auto category = std::make_shared<PresetsCategoryData>();
        for (int p = 0; p < presetsEach; ++p) {
            auto preset = std::make_shared<PresetsPresetData>();
            preset->setName("F" + std::to_string(c * presetsEach + p + 1));
            preset->setData(PresetTexts::rig(std::to_string(c * presetsEach + p + 1)));
            category->presets().push_back(preset);
        }
        factory.categories().push_back(category);
    }
    return factory;
}

// The strip with its surroundings: a host with a virtual clock, fakes that record what the strip
// asks for, and a real file in a temporary folder. Construction wires things up without loading,
// so a test can put a file in place before it calls build.
struct Strip {
    explicit Strip(int factoryCategories = 3, int factoryPresets = 50)
    {
        // A function-local static runs once in the process, so the class is registered a single
        // time however many benches are made.
        static const bool registered = (FavoritesController::registerClass(ClassRegistry::shared()), true);
        (void)registered;
        host.window().addSubview(scroller);
        // Without the delay a press reaches the button at once, which the exact hold times below
        // rely on.
        scroller->setDelaysContentTouches(false);
        strip->setScroller(scroller);
        strip->setFile(std::make_unique<FavoritesFile>(path, "0.1", queue));
        strip->setFactoryPresets([=] { return factoryOf(factoryCategories, factoryPresets); });
        strip->setMainViewController(main);
        // Each request for a name counts up, so the names also show how often the strip asked.
        strip->setCurrentPresetName([this] { return "User " + std::to_string(++userNames); });
        strip->setDidLoadFavoriteAction([this] { ++didLoad; });
        engine.currentPreset = PresetTexts::rig("0.4242");
    }
    // Loads the slots and creates the buttons, so slot and lit are of use only after it.
    void build() { strip->awakeFromNib(); }
    FavouritesButton& slot(int n) const { return *strip->favButtons()[static_cast<size_t>(n - 1)]; }
    // The centre of slot n on screen, after scrolling to its page.
    Point show(int n)
    {
        // The division is between integers: slot 7 gives (7 - 1) / 4 = 1, so the content is
        // scrolled by one page width.
        scroller->setContentOffset({FavoritesController::kPageWidth * static_cast<float>((n - 1) / 4), 0});
        const Rect frame = FavoritesController::frameForSlot(n);
        // Turns content coordinates into window coordinates: the scroll offset is taken off, and
        // 100 is the scroller's top edge in the window.
        return {frame.midX() - scroller->contentOffset().x, frame.midY() + 100};
    }
    // Returns a list and not one number, so a test also notices when two slots are lit at once.
    std::vector<int> lit() const
    {
        std::vector<int> on;
        for (const auto& button : strip->favButtons())
            if (button->value() != 0)
                on.push_back(button->tag());
        return on;
    }

    TestSupport::TempFolder folder;
    fs::path path = folder / "favorites.xml";
    TestSupport::UI::Host host{"phone"};
    TestSupport::UI::FakeAppEngine engine;
    std::shared_ptr<TestSupport::UI::FakeMainViewController> main =
        std::make_shared<TestSupport::UI::FakeMainViewController>();
    Platform::SerialQueue queue;
    std::shared_ptr<ScrollView> scroller = ScrollView::make({0, 100, 320, 74});
    std::shared_ptr<FavoritesController> strip = std::make_shared<FavoritesController>();
    int userNames = 0, didLoad = 0;
};

TEST(FavoritesStrip, SlotsArePagedInFoursAcrossTheContent)
{
    Strip bench;
    bench.build();
    ASSERT_EQ(bench.strip->favButtons().size(), 128u);
    // 128 slots at four to a page make 32 pages, and 32 * 320 = 10240.
    EXPECT_EQ(bench.scroller->contentSize(), (Size{10240, 74}));
    const struct {
        int slot;
        float x;
        const char* label;
    } cases[] = {{1, 7, "01"}, {4, 241, "04"}, {5, 327, "05"}, {9, 647, "09"}, {10, 725, "10"}, {128, 10161, "128"}};
    for (const auto& c : cases) {
        EXPECT_EQ(bench.slot(c.slot).frame(), (Rect{c.x, 0, 72, 74})) << c.slot;
        EXPECT_EQ(bench.slot(c.slot).mainLabel()->text(), c.label);
        EXPECT_EQ(bench.slot(c.slot).tag(), c.slot);
    }
    EXPECT_EQ(bench.strip->lastSelected(), 0);
    EXPECT_TRUE(bench.lit().empty());
}

TEST(FavoritesStrip, AFirstRunFillsEverySlotFromTheFactoryInOrderAndWritesNothing)
{
    Strip bench(3, 50);
    bench.build();
    // Slots 50 and 51 lie on either side of the border between two factory categories, and 128 is
    // the last slot.
    for (int n : {1, 50, 51, 128}) {
        EXPECT_EQ(bench.slot(n).subLabel()->text(), "F" + std::to_string(n));
        EXPECT_EQ(bench.slot(n).presetData(), PresetTexts::rig(std::to_string(n)));
        EXPECT_EQ(bench.slot(n).mainLabel()->textColor(), FavouritesButton::returnOffFilledColor());
    }
    bench.queue.waitUntilIdle();
    EXPECT_FALSE(fs::exists(bench.path));

    Strip few(1, 2);
    few.build();
    EXPECT_FALSE(few.slot(3).hasPreset());
    EXPECT_EQ(few.slot(3).mainLabel()->textColor(), FavouritesButton::returnOffColor());
}

TEST(FavoritesStrip, HoldingASlotStoresTheRigBlinksAndWritesTheFile)
{
    // An empty factory, so slot 7 starts empty and what it holds later can only come from the
    // store.
    Strip bench(0, 0);
    bench.build();
    const Point seven = bench.show(7);
    bench.host.press(seven);
    // The hold takes two seconds: nothing is stored at 1.99, and at 2.01 it has happened while the
    // finger is still down.
    bench.host.advance(1.99);
    EXPECT_FALSE(bench.slot(7).hasPreset());
    bench.host.advance(0.02);
    EXPECT_EQ(bench.slot(7).subLabel()->text(), "User 1");
    EXPECT_EQ(bench.slot(7).presetData(), PresetTexts::rig("0.4242"));
    EXPECT_EQ(bench.strip->lastSelected(), 7);
    EXPECT_EQ(bench.didLoad, 1);
    // Six flips of the highlight, a quarter of a second apart, from the dark the store left;
    // the sixth ends on the button's value (lit).
    std::vector<bool> flips;
    // Takes one sample more than there are flips, to show that the highlight then stays on.
    for (int i = 0; i < 7; ++i) {
        bench.host.advance(0.25);
        flips.push_back(bench.slot(7).isHighlighted());
    }
    EXPECT_EQ(flips, (std::vector<bool>{true, false, true, false, true, true, true}));
    EXPECT_FALSE(bench.slot(7).isBlinking());
    bench.host.release(seven);
    // The lift is a tap on the lit slot: the stored rig is recalled.
    ASSERT_EQ(bench.main->loadedPresets.size(), 1u);
    EXPECT_EQ(bench.main->loadedPresets[0].text, PresetTexts::rig("0.4242"));
    EXPECT_FALSE(bench.main->loadedPresets[0].showAmp);

    bench.queue.waitUntilIdle();
    const std::string written = readFile(bench.path);
    // Slot 7 on screen is favorite6 in the file, because the file counts from 0.
    EXPECT_NE(written.find("<favorite6><name>User 1</name>" + PresetTexts::rig("0.4242") + "</favorite6>"),
              std::string::npos);
    FavoriteSlots read;
    ASSERT_TRUE(parseFavorites(written, read));
    EXPECT_EQ(favoritesText(read, "0.1"), written);

    // The next store without a library preset is User 2, and the file holds both.
    const Point eight = bench.show(8);
    // Press, 2.1 seconds of holding and lift in one call, long enough to store.
    bench.host.tap(eight, 2.1);
    EXPECT_EQ(bench.slot(8).subLabel()->text(), "User 2");
    bench.host.advance(0.31); // the lift's acknowledgement
    // Slot 7 was lit until now, so this also shows that the store moved the light.
    EXPECT_EQ(bench.lit(), std::vector<int>{8});
    bench.queue.waitUntilIdle();
    ASSERT_TRUE(parseFavorites(readFile(bench.path), read));
    EXPECT_EQ(read[6].name, "User 1");
    EXPECT_EQ(read[7].name, "User 2");
}

TEST(FavoritesStrip, TapsRecallFilledSlotsAndAnEmptySlotNeverStaysLit)
{
    // Six factory presets fill slots 1 to 6, so 2 and 5 can be recalled and 9 is empty.
    Strip bench(1, 6);
    bench.build();
    bench.host.tap(bench.show(2));
    EXPECT_EQ(bench.lit(), std::vector<int>{2});
    EXPECT_EQ(bench.strip->lastSelected(), 2);
    ASSERT_EQ(bench.main->loadedPresets.size(), 1u);
    EXPECT_EQ(bench.main->loadedPresets[0].text, PresetTexts::rig("2"));
    EXPECT_EQ(bench.slot(2).mainLabel()->textColor(), FavouritesButton::litColor());

    // The lit slot again: recalled once more and dark for 0.3 s.
    bench.host.tap(bench.show(2));
    EXPECT_EQ(bench.main->loadedPresets.size(), 2u);
    EXPECT_TRUE(bench.lit().empty());
    bench.host.advance(0.29);
    EXPECT_TRUE(bench.lit().empty());
    bench.host.advance(0.02);
    EXPECT_EQ(bench.lit(), std::vector<int>{2});

    // An empty slot: nothing recalled, the lit slot stays lit.
    bench.host.tap(bench.show(9));
    EXPECT_EQ(bench.main->loadedPresets.size(), 2u);
    EXPECT_EQ(bench.lit(), std::vector<int>{2});
    EXPECT_EQ(bench.strip->lastSelected(), 2);

    // Another filled slot takes over; the old one's labels go back.
    bench.host.tap(bench.show(5));
    EXPECT_EQ(bench.lit(), std::vector<int>{5});
    EXPECT_EQ(bench.slot(2).mainLabel()->textColor(), FavouritesButton::returnOffFilledColor());
    EXPECT_EQ(bench.slot(2).subLabel()->textColor(), FavouritesButton::returnOffColor());
    // The taps on 2, on 2 again and on 5 count; the one on the empty slot 9 does not.
    EXPECT_EQ(bench.didLoad, 3);

    // A library preset's recall darkens the slot but keeps its place.
    bench.strip->clearSelection();
    EXPECT_TRUE(bench.lit().empty());
    // The place is kept although no slot is lit, so lit and lastSelected have to be read as
    // separate states.
    EXPECT_EQ(bench.strip->lastSelected(), 5);

    // With nothing lit, a tapped empty slot goes dark again when the finger lifts.
    Strip empty(0, 0);
    empty.build();
    empty.host.tap(empty.show(3));
    EXPECT_TRUE(empty.lit().empty());
    EXPECT_FALSE(empty.slot(3).isHighlighted());
    EXPECT_TRUE(empty.main->loadedPresets.empty());
}

TEST(FavoritesStrip, ProgramChangesSelectSlotsAndShowTheirPage)
{
    Strip bench(3, 50);
    bench.build();
    // Program numbers count from 0, so 4 selects slot 5, the first on the second page.
    bench.strip->favouriteSelect(4);
    EXPECT_EQ(bench.lit(), std::vector<int>{5});
    EXPECT_EQ(bench.strip->lastSelected(), 5);
    // The scroll to the page takes time, so the offset is read after a second has passed.
    bench.host.advance(1.0);
    EXPECT_EQ(bench.scroller->contentOffset().x, 320.0f);
    EXPECT_EQ(bench.main->loadedPresets.back().text, PresetTexts::rig("5"));

    bench.strip->favouriteSelect(127);
    bench.host.advance(1.0);
    // Slot 128 is on the last page: (128 - 1) / 4 = 31, and 31 * 320 = 9920.
    EXPECT_EQ(bench.scroller->contentOffset().x, 9920.0f);
    EXPECT_EQ(bench.lit(), std::vector<int>{128});
    EXPECT_TRUE(bench.strip->hasPresetAtIndex(127));
    // One past the last index answers false, so callers may ask about a number that has no slot.
    EXPECT_FALSE(bench.strip->hasPresetAtIndex(128));
}

TEST(FavoritesStrip, ADamagedFileGivesEmptySlotsAndItsCopySurvivesTheNextStore)
{
    Strip bench;
    // Has to be written before build, which is when the strip reads its file.
    std::ofstream(bench.path, std::ios::binary) << "<favorites><favorite0><name>cut";
    bench.build();
    // The bench has a full factory, so an empty slot 1 shows that a damaged file does not bring
    // the factory presets back.
    EXPECT_FALSE(bench.slot(1).hasPreset());
    bench.host.tap(bench.show(1), 2.1);
    bench.queue.waitUntilIdle();
    // No .bak existed before, so the copy gets the plain name, and it holds the damaged text
    // rather than the new slots.
    EXPECT_EQ(readFile(bench.path.string() + ".bak"), "<favorites><favorite0><name>cut");
    FavoriteSlots read;
    ASSERT_TRUE(parseFavorites(readFile(bench.path), read));
    EXPECT_EQ(read[0].name, "User 1");
}

} // namespace
