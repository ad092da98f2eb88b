/*
 * Opens and parses a file and insists on an object at the top level, so callers can look up keys
 * at once.
 */
#include "JsonInput.h"

#include "GeneratorError.h"

#include <fstream>

namespace ArtKit {

nlohmann::json readJson(const std::filesystem::path& file)
{
    std::ifstream in(file);
    if (!in)
        throw GeneratorError(file.string(), "", "cannot be read");
    // With exceptions turned off, a syntax error comes back as a discarded value, which is then
    // reported with the file's name.
    nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
    if (document.is_discarded())
        throw GeneratorError(file.string(), "", "not JSON");
    if (!document.is_object())
        throw GeneratorError(file.string(), "", "not a JSON object");
    return document;
}

} // namespace ArtKit
