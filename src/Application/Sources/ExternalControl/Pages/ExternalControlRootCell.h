#pragma once
// A row of the external-control chooser: the device's icon and name on a top strip, its
// description below, an arrow pointing on.

#include "Platform/UI/Containers/TableViewCell.h"
#include "Platform/UI/Views/Button.h"
#include "Platform/UI/Views/ImageView.h"
#include "Platform/UI/Views/Label.h"

class ExternalControlRootCell final : public Platform::UI::TableViewCell {
public:
    static constexpr const char* kIdentifier = "ExternalControlCell";

    static std::shared_ptr<ExternalControlRootCell> make();
    ExternalControlRootCell();
    std::string className() const override { return "ExternalControlRootCell"; }

    std::shared_ptr<Platform::UI::ImageView> image;
    std::shared_ptr<Platform::UI::Label> mainLabel, descLabel;
    std::shared_ptr<Platform::UI::View> topLine, midLine;
    std::shared_ptr<Platform::UI::Button> arrow;
};
