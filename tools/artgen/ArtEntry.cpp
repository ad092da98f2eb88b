/*
 * Turns a JSON art file into a flat list of entries, each already holding the image names it will
 * write. Reading checks an entry's shape, expands a numbered template into one entry per number,
 * then checks the family's own fields before working out the outputs, because that last step reads
 * those fields unchecked. The two closing checks work on finished entries: one compares a single
 * set's image counts with its declared totals, the other finds clashing names in any list,
 * including one merged from several files. The checks throw a GeneratorError at the first problem,
 * so no partial set is returned.
 */
#include "ArtEntry.h"

#include "GeneratorError.h"
#include "JsonInput.h"

#include <algorithm>
#include <cctype>

namespace ArtGen {

namespace {

using Json = nlohmann::json;
using ArtKit::GeneratorError;

constexpr int kFirstGlyph = 32, kLastGlyph = 126;

// Puts the number in place of the first "%d": "DEMO %d" with 3 gives "DEMO 3". The 2 skips the
// length of "%d" itself.
std::string expand(const std::string& pattern, int number)
{
    const auto at = pattern.find("%d");
    return pattern.substr(0, at) + std::to_string(number) + pattern.substr(at + 2);
}

// The names decided here are what the uniqueness and totals checks count, so they must agree with
// what the family's painter writes. Call it only after checkFamilyFields has passed, since the
// sample and the states are read as strings without a test.
std::vector<std::string> outputsOf(const ArtEntry& e)
{
    const std::string& f = e.family;
    if (f == "rotary" || f == "rocker" || f == "level" || f == "bar")
        return {e.spec.at("sample").get<std::string>(), e.name};
    if (f == "button" || f == "lever") {
        std::vector<std::string> names;
        // Each state is a suffix on the name: an entry "mute" without "states" writes "muteOff"
        // and "muteOn".
        for (const auto& state : e.spec.value("states", Json::array({"Off", "On"})))
            names.push_back(e.name + state.get<std::string>());
        return names;
    }
    if (f == "ampbody")
        return {e.name, e.name + "On"};
    if (f == "digits") {
        std::vector<std::string> names;
        // One image per character code from 32 to 126, named by the code in decimal, so "num"
        // gives "num32" up to "num126". With "up" and "down" that makes 95 + 2 = 97 names.
        for (int c = kFirstGlyph; c <= kLastGlyph; ++c)
            names.push_back(e.name + std::to_string(c));
        names.push_back(e.name + "up");
        names.push_back(e.name + "down");
        return names;
    }
    // Families not handled above write a single image under their own name.
    return {e.name};
}

void requireString(const ArtEntry& e, const char* key)
{
    // The test for the key comes first because indexing a const JSON object with a key it lacks is
    // undefined behaviour.
    if (!e.spec.contains(key) || !e.spec[key].is_string() || e.spec[key].get<std::string>().empty())
        throw GeneratorError(e.file, e.where, std::string("\"") + key + "\" must be a name");
}

// Accepts JSON integers only, so 2.0 is refused even where 2 would do.
void requireCount(const ArtEntry& e, const char* key, int least)
{
    if (!e.spec.contains(key) || !e.spec[key].is_number_integer() || e.spec[key].get<int>() < least)
        throw GeneratorError(e.file, e.where,
                             std::string("\"") + key + "\" must be a whole number of at least " +
                                 std::to_string(least));
}

// What each family needs beyond a name and a size.
void checkFamilyFields(const ArtEntry& e)
{
    const std::string& f = e.family;
    if (f == "rotary" || f == "rocker") {
        requireString(e, "sample");
        requireCount(e, "frames", 2);
    } else if (f == "level" || f == "bar") {
        requireString(e, "sample");
        requireCount(e, "segments", 1);
    } else if (f == "button" || f == "lever") {
        // An empty list would leave the entry with no image to write. Leaving "states" out is
        // allowed, as outputsOf then falls back to "Off" and "On".
        if (e.spec.contains("states") && (!e.spec["states"].is_array() || e.spec["states"].empty()))
            throw GeneratorError(e.file, e.where, "\"states\" must be a list of suffixes");
        for (const auto& state : e.spec.value("states", Json::array()))
            if (!state.is_string())
                throw GeneratorError(e.file, e.where, "\"states\" must be a list of suffixes");
    } else if (f == "cabinet") {
        // Looks at the first character and at the one after the first "x". In a name such as "2x",
        // that second look lands on the string's terminating null, which is no digit, so the name
        // is refused.
        const auto x = e.name.find('x');
        if (x == 0 || x == std::string::npos || !std::isdigit(static_cast<unsigned char>(e.name[0])) ||
            !std::isdigit(static_cast<unsigned char>(e.name[x + 1])))
            throw GeneratorError(e.file, e.where, "a cabinet's name must start with its speakers, as in \"2x12\"");
    }
}

} // namespace

// The list is built once and lives as long as the program, so callers may keep the reference. A
// name added here passes readArtFile; extra fields or more than one output also need a branch in
// checkFamilyFields and outputsOf.
const std::vector<std::string>& knownFamilies()
{
    static const std::vector<std::string> families = {"rotary",     "rocker",  "level",      "bar",    "button",
                                                      "lever",      "led",     "plate",      "digits", "cabinet",
                                                      "microphone", "ampbody", "background", "splash", "face"};
    return families;
}

ArtSet readArtFile(const std::filesystem::path& path)
{
    const std::string file = path.string();
    const Json document = ArtKit::readJson(path);
    // A missing "format" counts as 0 and is refused too.
    if (document.value("format", 0) != 1)
        throw GeneratorError(file, "", "format must be 1");
    const auto list = document.find("entries");
    if (list == document.end() || !list->is_array())
        throw GeneratorError(file, "entries", "must be a list");
    ArtSet set;
    const auto& families = knownFamilies();
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& node = (*list)[i];
        const std::string where = "entries[" + std::to_string(i) + "]";
        if (!node.is_object())
            throw GeneratorError(file, where, "an entry must be an object");
        const std::string family = node.value("family", "");
        if (std::find(families.begin(), families.end(), family) == families.end())
            throw GeneratorError(file, where, "unknown family \"" + family + "\"");
        const std::string pattern = node.value("name", "");
        if (pattern.empty())
            throw GeneratorError(file, where, "no name");
        // A null pointer stands for a missing size. Digits are measured by "cell" instead, and a
        // "size" on such an entry is ignored.
        const Json* size = node.contains("size") ? &node["size"] : nullptr;
        if (family == "digits")
            size = node.contains("cell") ? &node["cell"] : nullptr;
        if (!size || !size->is_array() || size->size() != 2 || !(*size)[0].is_number() || !(*size)[1].is_number() ||
            (*size)[0].get<float>() <= 0 || (*size)[1].get<float>() <= 0)
            throw GeneratorError(file, where,
                                 family == "digits" ? "no cell size [width, height]" : "no size [width, height]");

        std::vector<std::pair<std::string, std::string>> names; // name, where
        if (pattern.find("%d") != std::string::npos) {
            const auto range = node.find("range");
            if (range == node.end() || !range->is_array() || range->size() != 2 || !(*range)[0].is_number_integer() ||
                !(*range)[1].is_number_integer())
                throw GeneratorError(file, where, "a \"%d\" name needs a range [first, last]");
            const int first = (*range)[0].get<int>(), last = (*range)[1].get<int>();
            // Both ends are included: [1, 3] gives three entries, and [4, 4] gives one.
            if (first < 0 || last < first)
                throw GeneratorError(file, where,
                                     "the range [" + std::to_string(first) + ", " + std::to_string(last) +
                                         "] has bad bounds");
            // The " #n" suffix tells a template's entries apart in messages, and the loop below
            // reads the number back from it.
            for (int n = first; n <= last; ++n)
                names.emplace_back(expand(pattern, n), where + " #" + std::to_string(n));
        } else {
            names.emplace_back(pattern, where);
        }
        for (const auto& [name, at] : names) {
            // The entry takes its own copy of the node, so writing one number into its sample or
            // caption leaves the template intact for the next.
            ArtEntry entry{file, at, family, name, (*size)[0].get<float>(), (*size)[1].get<float>(), node, {}};
            // A numbered entry's sample and caption may carry the number too ("DEMO %d").
            for (const char* numbered : {"sample", "caption"})
                if (entry.spec.contains(numbered) && entry.spec[numbered].is_string() &&
                    pattern.find("%d") != std::string::npos)
                    entry.spec[numbered] =
                        expand(entry.spec[numbered].get<std::string>(), std::stoi(at.substr(at.rfind('#') + 1)));
            checkFamilyFields(entry);
            entry.outputs = outputsOf(entry);
            set.entries.push_back(std::move(entry));
        }
    }
    if (const auto totals = document.find("totals"); totals != document.end()) {
        if (!totals->is_object())
            throw GeneratorError(file, "totals", "must map families to image counts");
        for (const auto& [family, count] : totals->items()) {
            if (!count.is_number_integer())
                throw GeneratorError(file, "totals", family + " must be a whole number");
            set.declaredTotals[family] = count.get<int>();
        }
    }
    return set;
}

void checkUniqueOutputs(const std::vector<ArtEntry>& entries)
{
    // The map points into the caller's vector, which stays unchanged during the call. A name
    // repeated within one entry, such as two equal button states, is caught as well.
    std::map<std::string, const ArtEntry*> writers;
    for (const ArtEntry& entry : entries)
        for (const std::string& name : entry.outputs)
            if (const auto [it, fresh] = writers.emplace(name, &entry); !fresh)
                throw GeneratorError(entry.file, entry.where,
                                     "\"" + name + "\" is also written by " + it->second->file + ": " +
                                         it->second->where);
}

void checkDeclaredTotals(const ArtSet& set)
{
    std::map<std::string, int> counted;
    for (const ArtEntry& entry : set.entries)
        counted[entry.family] += static_cast<int>(entry.outputs.size());
    // Counts images, not entries, so one digits entry adds 97. A declared family without entries
    // counts as 0, while a family that has entries but no declared total passes unchecked.
    for (const auto& [family, declared] : set.declaredTotals)
        if (counted[family] != declared)
            throw GeneratorError(set.entries.empty() ? "manifest" : set.entries.front().file, "totals",
                                 family + " declares " + std::to_string(declared) + " images but its entries write " +
                                     std::to_string(counted[family]));
}

} // namespace ArtGen
