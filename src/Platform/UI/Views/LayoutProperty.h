#pragma once
// One property value of a layout node, read as the type a view expects. A value of another
// type, or an image name that resolves nowhere, raises LayoutError.

#include "Platform/UI/Drawing/Image.h"
#include "Platform/UI/Geometry/Color.h"
#include "Platform/UI/Geometry/Rect.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace Platform::UI {

class ImageStore;

class LayoutProperty {
public:
    LayoutProperty(const nlohmann::json& value, ImageStore* images) : value_(value), images_(images) {}

    bool boolean() const;
    float number() const;
    int integer() const;
    std::string string() const;
    // [r, g, b] or [r, g, b, a], components from 0 to 1.
    Color color() const;
    // [x, y, width, height].
    Rect rect() const;
    // [width, height].
    Size size() const;
    // An image resource name.
    Image image() const;
    // One of the names, as its index.
    int choice(std::initializer_list<const char*> names) const;

private:
    const nlohmann::json& value_;
    ImageStore* images_;
};

} // namespace Platform::UI
