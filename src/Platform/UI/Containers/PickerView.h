#pragma once
// Wheels of rows side by side, one per component, each a scroll view whose selected row sits
// in the middle band. A wheel turned by the finger comes to rest on a whole row and tells
// the delegate which. A light band behind the middle row marks the choice.

#include "Platform/UI/Containers/PickerViewDataSource.h"
#include "Platform/UI/Containers/ScrollView.h"

#include <vector>

namespace Platform::UI {

class PickerView : public View, public ScrollViewDelegate {
public:
    static constexpr float kRowHeight = 44;
    // The phone's picker is this tall.
    static constexpr float kHeight = 216;

    static std::shared_ptr<PickerView> make(const Rect& frame);

    std::string className() const override { return "PickerView"; }

    void setDataSource(const std::shared_ptr<PickerViewDataSource>& source);
    void setDelegate(const std::shared_ptr<PickerViewDelegate>& delegate);
    void reloadAllComponents();
    // Every row's height (kRowHeight unless set); not above 0 restores it.
    float rowHeight() const { return rowHeight_; }
    void setRowHeight(float height);

    int numberOfComponents() const { return static_cast<int>(wheels_.size()); }
    int numberOfRowsInComponent(int component) const;
    int selectedRowInComponent(int component) const;
    void selectRow(int row, int component, bool animated);
    // The wheel of a component, for tests and for styling.
    std::shared_ptr<ScrollView> wheel(int component) const;

    void layoutSubviews() override;
    // The band behind the selected rows, so the eye finds the choice on any background.
    void draw(Canvas& canvas) override;
    Rect selectionBand() const;
    void scrollViewDidEndDragging(ScrollView& wheel, bool willDecelerate) override;
    void scrollViewDidEndDecelerating(ScrollView& wheel) override;
    void scrollViewDidEndScrollingAnimation(ScrollView& wheel) override;
    bool connectLayoutReference(const std::string& key, const std::shared_ptr<Responder>& object) override;

private:
    struct Wheel {
        std::shared_ptr<ScrollView> view;
        int rows = 0;
        int selected = 0;
    };
    // Where a row's top edge lies in its wheel's content.
    float rowTop(int row) const noexcept;
    int componentOf(const ScrollView& wheel) const;
    int rowAt(const Wheel& wheel) const;
    void settle(ScrollView& wheel);

    std::weak_ptr<PickerViewDataSource> dataSource_;
    std::weak_ptr<PickerViewDelegate> delegate_;
    std::vector<Wheel> wheels_;
    bool settling_ = false;
    float rowHeight_ = kRowHeight;
};

} // namespace Platform::UI
