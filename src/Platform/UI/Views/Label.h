#pragma once
// One line of text in a font and colour, aligned in the bounds and centred vertically, or
// attributed text whose runs bring their own fonts and colours. It lets touches through.

#include "Platform/UI/Drawing/AttributedText.h"
#include "Platform/UI/Drawing/Font.h"
#include "Platform/UI/Views/View.h"

#include <string>

namespace Platform::UI {

class Label : public View {
public:
    static std::shared_ptr<Label> make(const Rect& frame, const std::string& text = {});
    Label() { setUserInteractionEnabled(false); }

    std::string className() const override { return "Label"; }

    const std::string& text() const { return text_; }
    // Plain text replaces attributed text and the other way round.
    void setText(const std::string& text);
    const AttributedText& attributedText() const { return attributed_; }
    void setAttributedText(const AttributedText& text);
    const Font& font() const { return font_; }
    void setFont(const Font& font);
    Color textColor() const { return color_; }
    void setTextColor(Color color);
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment alignment);
    // Fits the bounds to the text, keeping the top-left corner.
    void sizeToFit();

    bool applyLayoutProperty(const std::string& key, const LayoutProperty& value) override;
    void draw(Canvas& canvas) override;

private:
    std::string text_;
    AttributedText attributed_;
    Font font_ = Font::system(17);
    Color color_ = Color::white(0);
    TextAlignment alignment_ = TextAlignment::Left;
};

} // namespace Platform::UI
