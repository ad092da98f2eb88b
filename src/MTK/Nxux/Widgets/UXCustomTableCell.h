#pragma once
// A table cell that owns its row's element controller; its background is transparent.

#include "MTK/Nxux/Widgets/UXCustomTableElementViewController.h"
#include "Platform/UI/Containers/TableViewCell.h"

class UXCustomTableCell final : public Platform::UI::TableViewCell {
public:
    explicit UXCustomTableCell(std::string reuseIdentifier) : TableViewCell(std::move(reuseIdentifier))
    {
        setBackgroundColor(Platform::UI::Color::clear());
    }
    std::string className() const override { return "UXCustomTableCell"; }

    std::shared_ptr<UXCustomTableElementViewController> elementViewController;
};
