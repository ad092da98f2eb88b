// The presets panel as a player walks it on a tablet: each list it opens is held to the panel
// tour's checks (text whole, nothing overlapping, legible, every control a tap reaches).

#include "PresetsPanelFixture.h"

#include "art/PanelChecks.h"

namespace {

using namespace PresetsPanelTest;

std::vector<std::string> panelFaults(Platform::UI::View& view)
{
    std::vector<std::string> all;
    for (auto faults : {PanelChecks::textFaults(view), PanelChecks::overlapFaults(view),
                        PanelChecks::contrastFaults(view), PanelChecks::unreachableControlFaults(view)})
        all.insert(all.end(), faults.begin(), faults.end());
    return all;
}

std::string joined(const std::vector<std::string>& faults)
{
    std::string all;
    for (const auto& fault : faults)
        all += "\n  " + fault;
    return all;
}

// Each list's rows carry the arrow of what a tap on it does: the head of a row that opens a
// further list, or a preset row's jump to the rig, drawn unlike it.
constexpr const char* kOpensList = "UnitArrowRight";
constexpr const char* kJumpsToRig = "PresetsJumpArrow";

TEST(PresetsPanelLook, EveryListAPlayerOpensReadsWhole)
{
    Panel bench(libraryText({{"Blues with a rather long category name", {"One", "A preset with a very long name"}}}));
    bench.defaults->SetBool(PresetsViewController::kFreshInstallKey, false);
    auto& view = *bench.panel->view();
    const Platform::UI::Image opens = bench.loader.images.named(kOpensList),
                              jumps = bench.loader.images.named(kJumpsToRig);
    ASSERT_FALSE(opens.isNull());
    ASSERT_FALSE(jumps.isNull());
    const auto look = [&](const std::string& step, UXCustomTableListHelper& list, const Platform::UI::Image& arrow) {
        bench.settle();
        bench.host.render("presets-" + step);
        EXPECT_TRUE(panelFaults(view).empty()) << step << joined(panelFaults(view));
        auto* first = bench.row<PresetsVCPackItem>(list, 0);
        ASSERT_TRUE(first && first->selectArrow) << step;
        EXPECT_FALSE(first->selectArrow->isHidden()) << step;
        EXPECT_EQ(first->selectArrow->currentImage().body(), arrow.body())
            << step << ": the row's arrow is not " << (&arrow == &jumps ? kJumpsToRig : kOpensList);
    };
    look("master", *bench.panel->masterPackList(), opens);
    bench.tapRow(*bench.panel->masterPackList(), 0);
    bench.host.advance(0.3);
    look("packs", *bench.panel->packList()->listHelper(), opens);
    bench.tapRow(*bench.panel->packList()->listHelper(), 0);
    bench.host.advance(0.3);
    look("categories", *bench.panel->categoriesList()->listHelper(), opens);
    bench.tapRow(*bench.panel->categoriesList()->listHelper(), 0);
    bench.host.advance(0.3);
    look("presets", *bench.panel->presetsList()->listHelper(), jumps);
    EXPECT_NE(jumps.pixelAt(jumps.pixelWidth() / 4, jumps.pixelHeight() / 2),
              opens.pixelAt(opens.pixelWidth() / 4, opens.pixelHeight() / 2))
        << "a jump is drawn with its shaft, where the head of a further list is bare";
}

// A fresh install's first tap on the empty user library asks for a category's name: the
// entry stands on its own plate inside the window, its title, field and buttons whole.
TEST(PresetsPanelLook, TheFirstNameEntryStandsWholeOnItsPlate)
{
    Panel bench;
    bench.tapRow(*bench.panel->masterPackList(), 1);
    bench.host.advance(0.3);
    auto entry = EditField::current();
    ASSERT_TRUE(entry);
    bench.host.render("presets-name-entry");
    auto& view = *entry->view();
    EXPECT_TRUE(panelFaults(view).empty()) << joined(panelFaults(view));
    for (const Platform::UI::View* part : {static_cast<Platform::UI::View*>(entry->titleField.get()),
                                           static_cast<Platform::UI::View*>(entry->editText.get()),
                                           static_cast<Platform::UI::View*>(entry->saveButton.get()),
                                           static_cast<Platform::UI::View*>(entry->cancelButton.get())}) {
        ASSERT_NE(part, nullptr);
        const auto shown = part->convertRectTo(part->bounds(), &view);
        EXPECT_EQ(shown.intersection(view.bounds()), shown) << part->className() << " stands outside the entry";
        EXPECT_TRUE(entry->plate() && entry->plate()->frame().intersection(shown) == shown)
            << part->className() << " stands off the plate";
    }
    entry->cancelEdit();
}

} // namespace
