/*
 * Checks the kind of a JSON value before converting it, so that a mismatch becomes a LayoutError
 * quoting the value. The colour, rectangle and size readers share one helper that checks an
 * array's length and items; image and choice build on the string reader and fail there first on
 * another kind.
 */
#include "Platform/UI/Views/LayoutProperty.h"

#include "Platform/UI/Drawing/ImageStore.h"
#include "Platform/UI/Views/LayoutError.h"

#include <nlohmann/json.hpp>

namespace Platform::UI {

namespace {

[[noreturn]] void expected(const char* what, const nlohmann::json& value)
{
    throw LayoutError(std::string("expected ") + what + ", found " + value.dump());
}

std::vector<float> numbers(const nlohmann::json& value, std::size_t min, std::size_t max, const char* what)
{
    if (!value.is_array() || value.size() < min || value.size() > max)
        expected(what, value);
    std::vector<float> out;
    for (const auto& item : value) {
        // A bad item reports the whole array, not just itself.
        if (!item.is_number())
            expected(what, value);
        out.push_back(item.get<float>());
    }
    return out;
}

} // namespace

bool LayoutProperty::boolean() const
{
    if (!value_.is_boolean())
        expected("true or false", value_);
    return value_.get<bool>();
}

float LayoutProperty::number() const
{
    if (!value_.is_number())
        expected("a number", value_);
    return value_.get<float>();
}

int LayoutProperty::integer() const
{
    // Goes by how the number is written: 2 passes, while 2.0 is parsed as a float and refused.
    if (!value_.is_number_integer())
        expected("a whole number", value_);
    return value_.get<int>();
}

std::string LayoutProperty::string() const
{
    if (!value_.is_string())
        expected("a string", value_);
    return value_.get<std::string>();
}

Color LayoutProperty::color() const
{
    const auto c = numbers(value_, 3, 4, "a colour of 3 or 4 numbers");
    // Three numbers give an opaque colour, with alpha 1.
    return Color::rgba(c[0], c[1], c[2], c.size() == 4 ? c[3] : 1.0f);
}

Rect LayoutProperty::rect() const
{
    const auto r = numbers(value_, 4, 4, "4 numbers");
    return Rect(r[0], r[1], r[2], r[3]);
}

Size LayoutProperty::size() const
{
    const auto s = numbers(value_, 2, 2, "2 numbers");
    return Size{s[0], s[1]};
}

Image LayoutProperty::image() const
{
    const std::string name = string();
    // Without a store the image stays null and ends in the same error as a name that resolves to a
    // null image.
    Image image = images_ ? images_->named(name) : Image();
    if (image.isNull())
        throw LayoutError("image \"" + name + "\" resolves nowhere");
    return image;
}

int LayoutProperty::choice(std::initializer_list<const char*> names) const
{
    const std::string chosen = string();
    // Callers cast the index to an enum, so the order of the names matters: "center" in left,
    // center, right gives 1.
    int index = 0;
    for (const char* name : names) {
        if (chosen == name)
            return index;
        ++index;
    }
    throw LayoutError("unknown value \"" + chosen + "\"");
}

} // namespace Platform::UI
