// The shipped help resources: every help screen id the main screen asks for has its anchor
// panel on its idiom, with markers, and every marker has a text in the "Tooltips" table.

#include "Application/Sources/MainScreen/TooltipsViewController.h"
#include "Platform/Folders/Folders.h"
#include "Platform/UI/Drawing/ResourceRoots.h"
#include "Platform/UI/Layout/LayoutLoader.h"
#include "Platform/UI/Services/StringsTable.h"

#include <gtest/gtest.h>

namespace {

using namespace Platform::UI;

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
    struct Idiom {
        bool tablet;
        std::vector<std::string> ids;
    };
    const std::vector<Idiom> idioms = {
        {false,
         {"Tools", "Stomp", "Amp", "Song", "Drums", "DrumsMix", "RecorderPanel", "RecorderBrowser", "RecorderMixer",
          "RecorderMaster", "Studio", "Presets", "MIDIBrowser"}},
        {true,
         {"MainPad", "PresetsPad", "ToolsPad", "SongPad", "DrumsPad", "DrumsStudioPad", "RecorderPad",
          "RecorderSendsPad", "RecorderMasterPad", "StudioPad", "StudioNoStripPad"}},
    };
    LayoutLoader strict(layoutFolders(shipped), nullptr, true);
    LayoutLoader::install(&strict);
    for (const auto& idiom : idioms)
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

} // namespace
