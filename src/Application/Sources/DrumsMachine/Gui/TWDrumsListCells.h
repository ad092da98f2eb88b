#pragma once
// The groove lists' rows. Every touch on a row ends by deselecting all rows of its table, so a
// style or substyle row is lit only while pressed (the current ones are marked again at the
// next reload). A pattern row carries its pattern as a draggable item over the whole row.

#include "Application/Sources/DrumsMachine/Gui/TableListItem.h"
#include "Platform/UI/Containers/TableView.h"
#include "Platform/UI/Containers/TableViewCell.h"

#include <memory>
#include <string>

class TWDrumsBaseCell : public Platform::UI::TableViewCell {
public:
    static constexpr float kRowHeight = 44;

    explicit TWDrumsBaseCell(std::string reuseIdentifier);
    std::string className() const override { return "TWDrumsBaseCell"; }
    // Every row of the table's first section, without animation.
    static void deselectAllCellsInTableView(Platform::UI::TableView& table);
    void touchesEnded(const Platform::UI::Touches& touches) override;
    void touchesCancelled(const Platform::UI::Touches& touches) override;

private:
    void deselectOwnTable();
};

class StyleCell : public TWDrumsBaseCell {
public:
    StyleCell() : TWDrumsBaseCell("StyleCell") {}
    std::string className() const override { return "StyleCell"; }
};

class SubstyleCell : public TWDrumsBaseCell {
public:
    SubstyleCell() : TWDrumsBaseCell("SubstyleCell") {}
    std::string className() const override { return "SubstyleCell"; }
};

class TWDrumsCell : public TWDrumsBaseCell {
public:
    TWDrumsCell() : TWDrumsBaseCell("TWDrumsCell") {}
    ~TWDrumsCell() override;
    std::string className() const override { return "TWDrumsCell"; }
    // The drag item over the whole row, made once.
    const std::shared_ptr<TableListItem>& dragItem();

private:
    std::shared_ptr<TableListItem> dragItem_;
};
