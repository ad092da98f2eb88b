// Writes the gear-panel, rig-slot, main-screen, help-tip, presets-panel, tuner, setup,
// tools, master-effects and drum-screen layouts generated from the parameter catalogue and panels.json,
// and panels-art.json, which names every image they use. Nothing is written unless every
// entry is sound.
//
// Usage: layoutgen PANELS.json LAYOUT_DIR ART.json

#include "AtomicFile.h"
#include "GeneratorError.h"
#include "MainScreenLayouts.h"
#include "MasterFxLayouts.h"
#include "MenuLayouts.h"
#include "RecorderLayouts.h"
#include "PanelLayout.h"
#include "PanelDescription.h"
#include "PresetLayouts.h"
#include "PitchwiseLayouts.h"
#include "TooltipsLayouts.h"
#include "DrumLayouts.h"
#include "ExternalControlLayouts.h"
#include "PlayerLayouts.h"
#include "SetupLayouts.h"
#include "StudioLayouts.h"
#include "ToolsLayouts.h"
#include "UnitLayouts.h"

#include <iostream>
#include <set>

namespace {

// Takes `from` by value so that a generator's result can be emptied into the total without copying
// the JSON. Order is kept, which matters for the art, where an earlier entry wins.
void append(LayoutGen::PanelOutput& into, LayoutGen::PanelOutput from)
{
    for (auto& layout : from.layouts)
        into.layouts.push_back(std::move(layout));
    for (auto& art : from.art)
        into.art.push_back(std::move(art));
}

} // namespace

// Returns 0 when all files are written, 1 when reading, checking or writing throws, and 2 for a
// wrong argument count.
int main(int argc, char** argv)
{
    // Three arguments plus the program's own name.
    if (argc != 4) {
        std::cerr << "usage: layoutgen PANELS.json LAYOUT_DIR ART.json\n";
        return 2;
    }
    const std::filesystem::path panels = argv[1], folder = argv[2], artFile = argv[3];
    try {
        // Everything is gathered in memory first, so a generator that throws leaves the output
        // folder as it was.
        LayoutGen::PanelOutput all;
        for (const auto& spec : LayoutGen::readPanelDescriptions(panels))
            append(all, LayoutGen::generatePanel(spec));
        // The order of these calls settles which art entry is kept when two generators use the
        // same name.
        append(all, LayoutGen::generateUnitLayouts());
        append(all, LayoutGen::generateMainScreenLayouts());
        append(all, LayoutGen::generatePresetLayouts());
        append(all, LayoutGen::generatePitchwiseLayouts());
        append(all, LayoutGen::generateTooltipsLayouts());
        append(all, LayoutGen::generateSetupLayouts());
        append(all, LayoutGen::generateToolsLayouts());
        append(all, LayoutGen::generateMasterFxLayouts());
        append(all, LayoutGen::generateDrumLayouts());
        append(all, LayoutGen::generateRecorderLayouts());
        append(all, LayoutGen::generateExternalControlLayouts());
        append(all, LayoutGen::generateMenuLayouts());
        append(all, LayoutGen::generatePlayerLayouts());
        append(all, LayoutGen::generateStudioLayouts());

        // Two layouts of one name would go to the same file and the later would replace the
        // earlier, so a repeat stops the run, still before any folder or file is made.
        std::set<std::string> names;
        for (const auto& layout : all.layouts)
            if (!names.insert(layout.name).second)
                throw ArtKit::GeneratorError(panels.string(), layout.name, "two entries write this layout");
        // Panels that share a film or a face name it once; the first entry wins.
        nlohmann::json art = nlohmann::json::array();
        // Only the name is compared: a later entry with the same name is dropped even if its size
        // or caption differs.
        std::set<std::string> artNames;
        // The shared art goes in front, so it wins over an entry of the same name from any
        // generator.
        std::vector<nlohmann::json> entries = LayoutGen::sharedPanelArt();
        entries.insert(entries.end(), all.art.begin(), all.art.end());
        for (const auto& entry : entries)
            if (artNames.insert(entry["name"].get<std::string>()).second)
                art.push_back(entry);

        // An existing folder is fine; one that cannot be made throws.
        std::filesystem::create_directories(folder);
        std::string error;
        // The first failed write ends the run, and layouts written before it stay in place.
        for (const auto& layout : all.layouts)
            if (!ArtKit::writeTextAtomically(folder / (layout.name + ".json"), layout.document.dump(1) + "\n", &error))
                throw std::runtime_error(error);
        // The art list comes last, so it is replaced only once all layouts have been written.
        if (!ArtKit::writeTextAtomically(artFile, nlohmann::json{{"format", 1}, {"entries", art}}.dump(1) + "\n",
                                         &error))
            throw std::runtime_error(error);
        std::cout << "layoutgen: " << all.layouts.size() << " layouts, " << art.size() << " art entries\n";
    } catch (const std::exception& e) {
        std::cerr << "layoutgen: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
