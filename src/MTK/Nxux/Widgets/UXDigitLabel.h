#pragma once
// A label whose text is drawn as one image per character, "<prefix><code>.png" by the
// character's code (a space's image for a character that has none, nothing when that is
// missing too), the row centred in the label. Every image of a label is as wide as the
// others. Characters are taken byte by byte: the digit artwork covers plain ASCII.

#include "Platform/UI/Views/ImageView.h"
#include "Platform/UI/Views/Label.h"

#include <string>

class UXDigitLabel : public Platform::UI::Label {
public:
    static constexpr int kFallbackCode = 32;

    std::string className() const override { return "UXDigitLabel"; }

    void setDigitImagePrefix(const std::string& prefix) { digitImagePrefix_ = prefix; }
    const std::string& digitImagePrefix() const { return digitImagePrefix_; }
    // The label's own text stays empty, so that only the images show.
    void setText(const std::string& text);
    void appendUpArrow();
    void appendDownArrow();

    Platform::UI::Image imageForCode(int code) const;
    bool applyLayoutProperty(const std::string& key, const Platform::UI::LayoutProperty& value) override;

private:
    void append(const Platform::UI::Image& image);

    std::string digitImagePrefix_;
};
