#pragma once
// A fault in a generator's input: the file, the entry and the reason, as one line.

#include <stdexcept>
#include <string>

namespace ArtKit {

class GeneratorError : public std::runtime_error {
public:
    GeneratorError(const std::string& file, const std::string& entry, const std::string& reason)
        : std::runtime_error(file + ": " + (entry.empty() ? "" : entry + ": ") + reason)
    {
    }
};

} // namespace ArtKit
