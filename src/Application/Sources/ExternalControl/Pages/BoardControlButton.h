#pragma once
// One switch's tile on the board controls page: a rounded outline in the tile's colour, lit
// (filled, black text) while the switch's LED is on, with what the switch does as its
// text: a program-change number large on one line, or a name small and bold on up to two.

#include "Platform/UI/Drawing/Font.h"
#include "Platform/UI/Views/View.h"

#include <string>
#include <vector>

class BoardControlButton final : public Platform::UI::View {
public:
    static constexpr float kCornerRadius = 8;

    explicit BoardControlButton(Platform::UI::Color selectedColor);
    std::string className() const override { return "BoardControlButton"; }

    bool isSelected() const { return selected_; }
    void setSelected(bool on);
    bool presetMode() const { return presetMode_; }
    // Program-change numbers (24-pt, one line) or names (bold 12-pt, two lines).
    void setPresetMode(bool on);
    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    // A touch toggles the tile when set; the page lights tiles only from the LEDs.
    void setInvertSelectionOnTouch(bool on) { invertSelectionOnTouch_ = on; }

    Platform::UI::Color selectedColor() const { return selectedColor_; }
    const Platform::UI::Font& font() const { return font_; }
    int maximumLines() const { return presetMode_ ? 1 : 2; }
    Platform::UI::Color textColor() const;
    // The text as drawn: cut between words into lines no wider than the tile, at most
    // maximumLines of them.
    std::vector<std::string> shownLines() const;

    void touchesBegan(const Platform::UI::Touches& touches) override;
    void draw(Platform::UI::Canvas& canvas) override;

private:
    const Platform::UI::Color selectedColor_;
    bool selected_ = false;
    bool presetMode_ = true;
    bool invertSelectionOnTouch_ = true;
    std::string text_;
    Platform::UI::Font font_ = Platform::UI::Font::system(24);
};
