#pragma once
// One entry of the art manifest or of panels-art.json: a family of painter, the names it
// writes and what the painter needs. A name template with "%d" and a "range" [first, last]
// stands for one entry per number.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace ArtGen {

struct ArtEntry {
    std::string file;  // where it came from, for messages
    std::string where; // "entries[12]" (and the number of a template)
    std::string family;
    std::string name;            // the template expanded
    float width = 0, height = 0; // points; for digits, the cell
    nlohmann::json spec;
    std::vector<std::string> outputs; // image names it writes, without extension or scale
};

struct ArtSet {
    std::vector<ArtEntry> entries;
    std::map<std::string, int> declaredTotals; // images per family the manifest declares
};

// The families a painter exists for.
const std::vector<std::string>& knownFamilies();

// Reads one file; raises a GeneratorError naming the file, entry and reason for input that
// is not JSON, an unknown family, a missing size or a template range with bad bounds.
ArtSet readArtFile(const std::filesystem::path& file);

// Raises a GeneratorError when two entries write one name.
void checkUniqueOutputs(const std::vector<ArtEntry>& entries);

// Raises a GeneratorError when the images per family differ from what the set declares.
void checkDeclaredTotals(const ArtSet& set);

} // namespace ArtGen
