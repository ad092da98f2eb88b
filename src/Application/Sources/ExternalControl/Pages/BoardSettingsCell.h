#pragma once
// A row of the foot controller's settings menu: its name in bold white on black and an arrow
// pointing on (its dark twin while the arrow is highlighted).

#include "Platform/UI/Containers/TableViewCell.h"
#include "Platform/UI/Views/ImageView.h"

class BoardSettingsCell final : public Platform::UI::TableViewCell {
public:
    static constexpr const char* kIdentifier = "BoardSettingsCell";
    static constexpr float kFontSize = 14;

    static std::shared_ptr<BoardSettingsCell> make();
    BoardSettingsCell();
    std::string className() const override { return "BoardSettingsCell"; }

    // An empty name leaves the row blank, without its arrow.
    void setName(const std::string& name);

    const std::shared_ptr<Platform::UI::ImageView>& arrow() const { return arrow_; }

private:
    std::shared_ptr<Platform::UI::ImageView> arrow_;
};
