#pragma once
// The busy box shown over a view during a long operation: a dark rounded square with a large
// white spinner and an optional line of text under it, kept centred in the view. One box
// exists at a time; showing another takes the first away. Main thread only.

#include "Platform/UI/Views/ActivityIndicator.h"
#include "Platform/UI/Views/Label.h"

#include <optional>
#include <string>

class UXActivityBox : public Platform::UI::View {
public:
    static constexpr float kPadSide = 140, kPhoneSide = 120;
    static constexpr float kTextFontSize = 18;
    static constexpr float kTextMargin = 30;

    std::string className() const override { return "UXActivityBox"; }
    void draw(Platform::UI::Canvas& canvas) override;

    std::shared_ptr<Platform::UI::ActivityIndicator> spinner;
    std::shared_ptr<Platform::UI::Label> label; // null without text
};

namespace UXActivityIndicator {

void showActivityIndicatorWithText(Platform::UI::View& view, const std::optional<std::string>& text);
void hideActivityIndicator();
// The view stops taking touches before the box shows, and takes them again after it goes.
void showActivityIndicatorAndDisableUserInteractionWithText(Platform::UI::View& view,
                                                            const std::optional<std::string>& text);
void hideActivityIndicatorAndEnableUserInteraction(Platform::UI::View& view);

// The box on screen, null when none.
std::shared_ptr<UXActivityBox> shownBox();

} // namespace UXActivityIndicator
