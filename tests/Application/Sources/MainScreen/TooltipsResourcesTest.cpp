// The shipped help resources: every help screen id the main screen asks for has its anchor
// panel on its idiom, with markers, and every marker has a text in the "Tooltips" table;
// every balloon points at its marker without lying on it, on every screen size.

#include "Application/Sources/MainScreen/TWTooltips.h"
#include "Application/Sources/MainScreen/TooltipsViewController.h"
#include "Platform/Folders/Folders.h"
#include "Platform/UI/Drawing/ResourceRoots.h"
#include "Platform/UI/Layout/LayoutLoader.h"
#include "Platform/UI/Services/StringsTable.h"
#include "Support/UI/Host.h"

#include <gtest/gtest.h>

namespace {

using namespace Platform::UI;

struct Idiom {
    bool tablet;
    std::vector<std::string> ids;
};

const std::vector<Idiom>& helpScreens()
{
    static const std::vector<Idiom> idioms = {
        {false,
         {"Tools", "Stomp", "Amp", "Song", "Drums", "DrumsMix", "RecorderPanel", "RecorderBrowser", "RecorderMixer",
          "RecorderMaster", "Studio", "Presets", "MIDIBrowser"}},
        {true,
         {"MainPad", "PresetsPad", "ToolsPad", "SongPad", "DrumsPad", "DrumsStudioPad", "RecorderPad",
          "RecorderSendsPad", "RecorderMasterPad", "StudioPad", "StudioNoStripPad"}},
    };
    return idioms;
}

TEST(TooltipsResources, EveryHelpScreenHasItsPanelAndEveryMarkerItsText)
{
    const auto shipped = Platform::Folders::FromEnvironment().Resources();
    StringsTable strings({shipped / "strings"});
    strings.setWarning([](const std::string& line) { ADD_FAILURE() << line; });
    const auto hasText = [&](const std::string& id, int tag) {
        const std::string n = std::to_string(tag);
        for (const std::string& key : {id + n, id + "_UP_" + n, id + "_DOWN_" + n, id + "_NOPOINTER_" + n})
            if (strings.localizedString(key, "Tooltips") != key)
                return true;
        return false;
    };
    LayoutLoader strict(layoutFolders(shipped), nullptr, true);
    LayoutLoader::install(&strict);
    for (const auto& idiom : helpScreens())
        for (const bool standard : {true, false}) {
            SCOPED_TRACE(std::string(idiom.tablet ? "tablet" : "phone") + (standard ? " standard" : " branded"));
            auto controller = std::make_shared<TooltipsViewController>(idiom.tablet, standard);
            for (const auto& id : idiom.ids) {
                const auto panel = controller->getViewForId(id);
                ASSERT_NE(panel, nullptr) << id;
                EXPECT_FALSE(panel->subviews().empty()) << id << " has no marker";
                for (const auto& marker : panel->subviews())
                    EXPECT_TRUE(hasText(id, marker->tag())) << id << " marker " << marker->tag();
            }
        }
    LayoutLoader::install(nullptr);
}

// Each balloon of every help screen, laid over a screen of each size as the main screen lays
// them: its pointer's point lies on its marker's edge and the bubble leaves the marker in
// view, inside the screen.
TEST(TooltipsResources, EveryBalloonPointsAtItsMarkerWithoutCoveringIt)
{
    const auto shipped = Platform::Folders::FromEnvironment().Resources();
    LayoutLoader strict(layoutFolders(shipped), nullptr, true);
    LayoutLoader::install(&strict);
    for (const auto& idiom : helpScreens())
        for (const char* device :
             idiom.tablet ? std::vector<const char*>{"pad"} : std::vector<const char*>{"phone", "phone35"}) {
            TestSupport::UI::Host host(device);
            auto root = std::make_shared<ViewController>();
            host.setRoot(root);
            TWTooltips tips;
            tips.configure(idiom.tablet, true);
            auto controller = std::make_shared<TooltipsViewController>(idiom.tablet, true);
            const Rect screen = root->view()->bounds();
            for (const auto& id : idiom.ids) {
                SCOPED_TRACE(std::string(device) + " " + id);
                const auto anchor = controller->getViewForId(id);
                ASSERT_NE(anchor, nullptr);
                anchor->setFrame(screen);
                root->view()->addSubview(anchor);
                const auto markers = anchor->subviews();
                tips.openTipsInView(anchor, id);
                host.advance(0.5); // the balloons have popped in
                ASSERT_EQ(tips.visiblePanels().size(), 1u);
                const auto& balloons = tips.visiblePanels().front().panelTooltips;
                ASSERT_EQ(balloons.size(), markers.size()) << "every marker has its text";
                for (std::size_t i = 0; i < markers.size(); ++i) {
                    const auto& balloon = *balloons[i];
                    // In the screen's own coordinates, upright as the player sees it.
                    const Rect marker = anchor->convertRectTo(markers[i]->frame(), root->view().get());
                    const Rect bubble = balloon.convertRectTo(balloon.bubble(), root->view().get());
                    const std::string what = "\"" + balloon.text() + "\"";
                    EXPECT_FALSE(bubble.intersects(marker)) << what << " lies on what it explains";
                    EXPECT_EQ(bubble.intersection(screen), bubble) << what << " leaves the screen";
                    if (balloon.style().pointerSize > 0) {
                        const Point point = balloon.convertPointTo(balloon.pointerTip(), root->view().get());
                        EXPECT_TRUE(marker.insetBy(-1, -1).contains(point)) << what << " points beside its marker";
                    }
                }
                tips.closeTips();
                anchor->removeFromSuperview();
            }
        }
    LayoutLoader::install(nullptr);
}

} // namespace
