#pragma once
// Text of many lines in a scroll view, one line per newline. Editable, a tap makes it first
// responder (when the delegate agrees) and typing lands at the end, each change offered to
// the delegate first; return types a newline. Not editable, it only shows and scrolls.

#include "Platform/UI/Containers/ScrollView.h"
#include "Platform/UI/Drawing/Font.h"
#include "Platform/UI/Text/TextFieldDelegate.h"
#include "Platform/UI/Views/TextInput.h"

namespace Platform::UI {

class TextView;

class TextViewDelegate {
public:
    virtual ~TextViewDelegate() = default;
    virtual bool textViewShouldBeginEditing(TextView&) { return true; }
    virtual bool shouldChangeTextInRange(TextView&, TextRange, const std::string&) { return true; }
    virtual void textViewDidChange(TextView&) {}
    virtual bool textViewShouldEndEditing(TextView&) { return true; }
    virtual void textViewDidEndEditing(TextView&) {}
};

class TextView : public ScrollView, public TextInput {
public:
    static std::shared_ptr<TextView> make(const Rect& frame);

    std::string className() const override { return "TextView"; }

    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    const Font& font() const { return font_; }
    void setFont(const Font& font);
    void setTextColor(Color color);
    bool isEditable() const { return editable_; }
    void setEditable(bool on);
    void setDelegate(const std::shared_ptr<TextViewDelegate>& delegate) { textDelegate_ = delegate; }
    bool isEditing() const { return editing_; }

    bool canBecomeFirstResponder() const override { return editable_; }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    void insertText(const std::string& text) override;
    void deleteBackward() override;
    void insertReturn() override { insertText("\n"); }

    void touchesEnded(const Touches& touches) override;
    bool applyLayoutProperty(const std::string& key, const LayoutProperty& value) override;
    void draw(Canvas& canvas) override;

private:
    bool replace(TextRange range, const std::string& with);
    void measure();

    std::string text_;
    Font font_ = Font::system(17);
    Color color_ = Color::white(0);
    bool editable_ = true, editing_ = false;
    std::weak_ptr<TextViewDelegate> textDelegate_;
};

} // namespace Platform::UI
