#pragma once
// Which packs an edition lists, under which names, from which factory files. The edition
// is the application identifier (the bundle identifier's last part, e.g. "tonewellpadfree").

#include <string>
#include <string_view>
#include <vector>

struct PresetPackSource {
    std::string name;
    std::string factoryFile;
};

// "Tonewell", or the gear firm's or artist's family name.
std::string productPackName(std::string_view edition);
// The pack name with " Full", " LE" or " Free" after it as the identifier says.
std::string fullProductName(std::string_view edition);
// In list order: the edition's own pack, the full version's pack unless this is a full
// edition, and in the standard family the five gear and vocal packs.
std::vector<PresetPackSource> presetPackSources(std::string_view edition);
// "<pack name> presets.xml", in Documents.
std::string userPresetsFileName(std::string_view edition);
