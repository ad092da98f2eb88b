#pragma once
// One line of editable text. A tap makes it first responder (when the delegate agrees),
// which brings the keyboard and puts the caret at the nearest character. Every change, typed
// or pasted, is offered to the delegate first. Return asks the delegate (without one, the
// field gives up the keyboard); giving up asks it too. Secure entry shows dots.

#include "Platform/UI/Drawing/Font.h"
#include "Platform/UI/Text/TextFieldDelegate.h"
#include "Platform/UI/Views/Control.h"
#include "Platform/UI/Views/TextInput.h"

namespace Platform::UI {

class TextField : public Control, public TextInput {
public:
    static std::shared_ptr<TextField> make(const Rect& frame);

    std::string className() const override { return "TextField"; }

    const std::string& text() const { return text_; }
    // From code: no delegate question; the caret goes to the end.
    void setText(const std::string& text);
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(const std::string& text);
    const Font& font() const { return font_; }
    void setFont(const Font& font);
    Color textColor() const { return color_; }
    void setTextColor(Color color);
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment alignment);
    bool isSecureTextEntry() const { return secure_; }
    void setSecureTextEntry(bool on);
    void setDelegate(const std::shared_ptr<TextFieldDelegate>& delegate) { delegate_ = delegate; }

    bool isEditing() const { return editing_; }
    // In bytes from the start; kept on a character boundary.
    std::size_t caret() const { return caret_; }
    void setCaret(std::size_t position);
    // Inserts the general pasteboard's text at the caret.
    void paste();
    // What shows: the text, or a dot per character when secure.
    std::string displayedText() const;

    bool canBecomeFirstResponder() const override { return isEnabled(); }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    bool canPerformAction(const std::string& selector) const override;
    void insertText(const std::string& text) override;
    void deleteBackward() override;
    void insertReturn() override;

    void touchesEnded(const Touches& touches) override;
    bool applyLayoutProperty(const std::string& key, const LayoutProperty& value) override;
    bool connectLayoutReference(const std::string& key, const std::shared_ptr<Responder>& object) override;
    void draw(Canvas& canvas) override;

private:
    // Replaces a range when the delegate agrees; true when it did.
    bool replace(TextRange range, const std::string& with);
    float textOriginX(const std::string& shown) const;

    std::string text_, placeholder_;
    Font font_ = Font::system(17);
    Color color_ = Color::white(0);
    TextAlignment alignment_ = TextAlignment::Left;
    bool secure_ = false, editing_ = false;
    std::size_t caret_ = 0;
    std::weak_ptr<TextFieldDelegate> delegate_;
};

} // namespace Platform::UI
