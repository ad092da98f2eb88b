#pragma once
// What copy puts away and paste brings back, shared by the whole interface: a text, or items
// each holding data under one or more types. Putting either away replaces all that was held.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Platform::UI {

class Pasteboard {
public:
    // The type under which any kind of audio travels.
    static constexpr const char* kGenericAudioType = "audio";
    using Data = std::vector<std::uint8_t>;
    using Item = std::map<std::string, Data>;

    static Pasteboard& general();

    std::optional<std::string> string() const { return text_; }
    void setString(const std::string& text);
    void clear();

    const std::vector<Item>& items() const { return items_; }
    void setItems(std::vector<Item> items);
    // Whether some item holds data of the type.
    bool containsType(const std::string& type) const;

private:
    std::optional<std::string> text_;
    std::vector<Item> items_;
};

} // namespace Platform::UI
