/*
 * Finds the anchor panel for a help screen's id. The id is first turned into a number through the
 * table for the phone or the tablet, and that number then indexes the panels the layout filled in.
 * The outlets that fill them are registered on first construction, before a layout can need them.
 */
#include "Application/Sources/MainScreen/TooltipsViewController.h"

#include "Platform/UI/Views/ClassRegistry.h"

#include <utility>

using namespace Platform::UI;

namespace {

constexpr std::pair<const char*, int> kPhone[] = {
    {"Tools", 1},         {"Presets", 2},        {"Fx", 3},
    {"Stomp", 4},         {"RecorderPanel", 5},  {"RecorderBrowser", 6},
    {"RecorderMixer", 7}, {"RecorderMaster", 8}, {"Song", 9},
    {"MIDIBrowser", 10},  {"Studio", 11},        {"Amp", 12},
    {"Drums", 13},        {"DrumsMix", 14},
};
constexpr std::pair<const char*, int> kPad[] = {
    {"MainPad", 1},   {"RecorderPad", 2},      {"RecorderSendsPad", 3}, {"RecorderMasterPad", 4},
    {"StudioPad", 5}, {"StudioNoStripPad", 6}, {"DrumsPad", 9},         {"DrumsStudioPad", 10},
};

} // namespace

TooltipsViewController::TooltipsViewController(bool tablet, bool standardEdition)
    : ViewController(tablet ? "iPad_TooltipsViewController" : "TooltipsViewController"), tablet_(tablet),
      standard_(standardEdition)
{
    static const bool registered = (registerClass(ClassRegistry::shared()), true);
    (void)registered;
}

void TooltipsViewController::registerClass(ClassRegistry& registry)
{
    registry.defineClass("TooltipsViewController", "ViewController");
    for (int n = 1; n <= kPanels; ++n) {
        const std::string outlet = "panel" + std::to_string(n);
        // Skipping a known outlet lets this run again on the same registry without adding it
        // twice.
        if (registry.hasOutlet("TooltipsViewController", outlet))
            continue;
        registry.addOutlet("TooltipsViewController", outlet, [n](Responder& owner, const View::Ptr& view) {
            auto* typed = dynamic_cast<TooltipsViewController*>(&owner);
            if (!typed)
                return false;
            // Outlets count from 1 and the array from 0, so panel14 lands in slot 13.
            typed->panels[static_cast<std::size_t>(n - 1)] = view;
            return true;
        });
    }
}

int TooltipsViewController::panelNumberForId(const std::string& screenId) const
{
    // These ids depend on the edition, so they are settled before the fixed table: "SongPad" gives
    // 11 in the standard edition and 14 otherwise.
    if (tablet_) {
        // The standard edition's tools, presets and song panels differ from the others'.
        if (screenId == "ToolsPad")
            return standard_ ? 7 : 12;
        if (screenId == "PresetsPad")
            return standard_ ? 8 : 13;
        if (screenId == "SongPad")
            return standard_ ? 11 : 14;
    }
    // Generic because the two tables differ in length and so in type.
    const auto find = [&screenId](const auto& table) {
        for (const auto& [id, panel] : table)
            if (screenId == id)
                return panel;
        return 0;
    };
    return tablet_ ? find(kPad) : find(kPhone);
}

View::Ptr TooltipsViewController::getViewForId(const std::string& screenId)
{
    const int number = panelNumberForId(screenId);
    if (number == 0)
        return nullptr;
    // Loading the view fills the panels; without this a first call would return null.
    view();
    return panels[static_cast<std::size_t>(number - 1)];
}
