/*
 * Holds one clipboard for the process in its own memory, where setting a text or items empties the
 * other kind.
 */
#include "Platform/UI/Services/Pasteboard.h"

#include <algorithm>

namespace Platform::UI {

Pasteboard& Pasteboard::general()
{
    static Pasteboard board;
    return board;
}

void Pasteboard::setString(const std::string& text)
{
    items_.clear();
    text_ = text;
}

void Pasteboard::clear()
{
    text_.reset();
    items_.clear();
}

void Pasteboard::setItems(std::vector<Item> items)
{
    text_.reset();
    items_ = std::move(items);
}

bool Pasteboard::containsType(const std::string& type) const
{
    // Only the key is looked up, so a type with empty data counts.
    return std::any_of(items_.begin(), items_.end(), [&](const Item& item) { return item.count(type) > 0; });
}

} // namespace Platform::UI
