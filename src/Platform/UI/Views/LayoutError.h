#pragma once
// What a layout file got wrong, raised while one item is read and caught by the loader,
// which adds the file and node path.

#include <stdexcept>
#include <string>

namespace Platform::UI {

class LayoutError : public std::runtime_error {
public:
    explicit LayoutError(const std::string& what) : std::runtime_error(what) {}
};

} // namespace Platform::UI
