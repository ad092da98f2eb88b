#pragma once
// What a text field asks and tells the one who watches it; every call is optional. Ranges
// are in bytes of the field's UTF-8 text.

#include <cstddef>
#include <string>

namespace Platform::UI {

class TextField;

struct TextRange {
    std::size_t location = 0, length = 0;
    friend bool operator==(const TextRange&, const TextRange&) = default;
};

class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    virtual bool textFieldShouldBeginEditing(TextField&) { return true; }
    virtual void textFieldDidBeginEditing(TextField&) {}
    // The range of the text about to be replaced, and what replaces it.
    virtual bool shouldChangeCharactersInRange(TextField&, TextRange, const std::string&) { return true; }
    virtual bool textFieldShouldReturn(TextField&) { return true; }
    virtual bool textFieldShouldEndEditing(TextField&) { return true; }
    virtual void textFieldDidEndEditing(TextField&) {}
};

} // namespace Platform::UI
