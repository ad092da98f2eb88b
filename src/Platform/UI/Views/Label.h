#pragma once
// One line of text in a font and colour, aligned in the bounds and centred vertically, with
// an optional soft shadow under it (a glow when it has the text's colour), or attributed
// text whose runs bring their own fonts and colours. It lets touches through.

#include "Platform/UI/Drawing/AttributedText.h"
#include "Platform/UI/Drawing/Font.h"
#include "Platform/UI/Views/View.h"

#include <optional>
#include <string>

namespace Platform::UI {

// A copy of the text drawn under it in the colour at the opacity, moved by the offset and
// spread over the radius.
struct TextShadow {
    Color color;
    float opacity = 0;
    float radius = 0;
    Point offset;
    friend bool operator==(const TextShadow&, const TextShadow&) = default;
};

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
    const std::optional<TextShadow>& shadow() const { return shadow_; }
    void setShadow(std::optional<TextShadow> shadow);
    // A label that truncates shows a text too wide for its bounds cut at the end with an
    // ellipsis, as a name typed by a player may need; one that does not draws it whole.
    bool truncatesTail() const { return truncatesTail_; }
    void setTruncatesTail(bool truncates);
    // The text as drawn: the text, or its cut with the ellipsis.
    std::string shownText() const;
    // Fits the bounds to the text, keeping the top-left corner.
    void sizeToFit();

    bool applyLayoutProperty(const std::string& key, const LayoutProperty& value) override;
    void draw(Canvas& canvas) override;

private:
    void drawShadow(Canvas& canvas) const;

    std::string text_;
    AttributedText attributed_;
    Font font_ = Font::system(17);
    Color color_ = Color::white(0);
    TextAlignment alignment_ = TextAlignment::Left;
    std::optional<TextShadow> shadow_;
    bool truncatesTail_ = false;
};

} // namespace Platform::UI
