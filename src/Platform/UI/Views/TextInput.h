#pragma once
// A responder that takes typing: the window hands it the keys while it is first responder
// and shows the keyboard for it.

#include <string>

namespace Platform::UI {

class TextInput {
public:
    virtual ~TextInput() = default;
    virtual void insertText(const std::string& text) = 0;
    virtual void deleteBackward() = 0;
    virtual void insertReturn() = 0;
};

} // namespace Platform::UI
