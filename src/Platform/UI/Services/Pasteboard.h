#pragma once
// The text that copy puts away and paste brings back, shared by the whole interface.

#include <optional>
#include <string>

namespace Platform::UI {

class Pasteboard {
public:
    static Pasteboard& general();

    std::optional<std::string> string() const { return text_; }
    void setString(const std::string& text) { text_ = text; }
    void clear() { text_.reset(); }

private:
    std::optional<std::string> text_;
};

} // namespace Platform::UI
