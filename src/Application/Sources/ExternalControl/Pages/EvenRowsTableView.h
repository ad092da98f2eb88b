#pragma once
// A list whose rows share its height: a change of its height measures the rows again.

#include "Platform/UI/Containers/TableView.h"

class EvenRowsTableView final : public Platform::UI::TableView {
public:
    std::string className() const override { return "EvenRowsTableView"; }

    void layoutSubviews() override
    {
        fitRows();
        TableView::layoutSubviews();
    }
    // Sized away from a window, it lays out on arrival.
    void didMoveToWindow() override
    {
        TableView::didMoveToWindow();
        fitRows();
    }

private:
    void fitRows()
    {
        if (const float height = bounds().height(); height != measuredHeight_) {
            measuredHeight_ = height;
            reloadData();
        }
    }

    float measuredHeight_ = -1;
};
