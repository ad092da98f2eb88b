/*
 * Builds one scroll view per component from the data source and the delegate, and keeps the chosen
 * row of a wheel lined up with the middle band. A reload makes the wheels and layout places them,
 * with insets that let row r rest at content offset rowTop(r) minus the top inset. When a turned
 * wheel stops, the scroll callbacks lead to settle(), which animates it to the nearest row or,
 * once it is there, stores the row and tells the delegate. Rows chosen from code are stored at
 * once, and settling_ marks their animation so that its end is not reported.
 */
#include "Platform/UI/Containers/PickerView.h"
#include "Platform/UI/Drawing/Canvas.h"
#include "Platform/UI/Views/Label.h"

#include <algorithm>
#include <cmath>

namespace Platform::UI {

float PickerView::rowTop(int row) const noexcept { return static_cast<float>(row) * rowHeight_; }

void PickerView::setRowHeight(float height)
{
    rowHeight_ = height > 0 ? height : kRowHeight;
    // Layout keeps the tops the labels were built with, so a new height needs them built again.
    reloadAllComponents();
}

std::shared_ptr<PickerView> PickerView::make(const Rect& frame)
{
    auto picker = std::make_shared<PickerView>();
    picker->setFrame(frame);
    return picker;
}

void PickerView::setDataSource(const std::shared_ptr<PickerViewDataSource>& source)
{
    dataSource_ = source;
    reloadAllComponents();
}

void PickerView::setDelegate(const std::shared_ptr<PickerViewDelegate>& delegate)
{
    delegate_ = delegate;
    reloadAllComponents();
}

void PickerView::reloadAllComponents()
{
    for (auto& wheel : wheels_)
        wheel.view->removeFromSuperview();
    std::vector<Wheel> old = std::move(wheels_);
    wheels_.clear();
    auto source = dataSource_.lock();
    auto delegate = delegate_.lock();
    // With either one gone the picker is left without wheels, and the old selections are dropped.
    if (!source || !delegate)
        return;
    const auto self = std::static_pointer_cast<PickerView>(shared_from_this());
    const int components = std::max(0, source->numberOfComponentsInPickerView(*this));
    for (int c = 0; c < components; ++c) {
        Wheel wheel;
        wheel.view = std::make_shared<ScrollView>();
        wheel.view->setShowsVerticalScrollIndicator(false);
        wheel.view->setDelegate(self);
        wheel.rows = std::max(0, source->numberOfRowsInComponent(*this, c));
        for (int r = 0; r < wheel.rows; ++r) {
            auto label = Label::make(Rect(0, rowTop(r), 0, rowHeight_), delegate->titleForRow(*this, r, c));
            label->setTextAlignment(TextAlignment::Center);
            label->setAutoresizingMask(kFlexibleWidth);
            wheel.view->addSubview(label);
        }
        // Row 7 of a component that now has 5 rows becomes row 4; an empty one gets 0.
        if (static_cast<std::size_t>(c) < old.size())
            wheel.selected = std::min(old[static_cast<std::size_t>(c)].selected, std::max(0, wheel.rows - 1));
        addSubview(wheel.view);
        wheels_.push_back(wheel);
    }
    layoutSubviews();
}

Rect PickerView::selectionBand() const
{
    // A height of 216 and rows of 44 put the band at 86.
    const Size size = bounds().size;
    return Rect(0, (size.height - rowHeight_) * 0.5f, size.width, rowHeight_);
}

void PickerView::draw(Canvas& canvas)
{
    const Rect band = selectionBand();
    canvas.fillRect(band, Color::white(1, 0.18f));
    canvas.fillRect(Rect(band.minX(), band.minY(), band.width(), 1), Color::white(1, 0.45f));
    canvas.fillRect(Rect(band.minX(), band.maxY() - 1, band.width(), 1), Color::white(1, 0.45f));
}

void PickerView::layoutSubviews()
{
    auto delegate = delegate_.lock();
    const Size size = bounds().size;
    float fixed = 0;
    int flexible = 0;
    std::vector<std::optional<float>> widths;
    for (int c = 0; c < numberOfComponents(); ++c) {
        widths.push_back(delegate ? delegate->widthForComponent(*this, c) : std::nullopt);
        if (widths.back())
            fixed += *widths.back();
        else
            ++flexible;
    }
    // With 320 points, one component fixed at 120 and two without a width, those two get 100 each;
    // fixed widths that fill the view leave them 0.
    const float share = flexible ? std::max(0.0f, size.width - fixed) / static_cast<float>(flexible) : 0;
    float x = 0;
    const float band = (size.height - rowHeight_) * 0.5f;
    for (int c = 0; c < numberOfComponents(); ++c) {
        Wheel& wheel = wheels_[static_cast<std::size_t>(c)];
        const float width = widths[static_cast<std::size_t>(c)].value_or(share);
        wheel.view->setFrame(Rect(x, 0, width, size.height));
        for (const auto& label : wheel.view->subviews())
            label->setFrame(Rect(0, label->frame().origin.y, width, rowHeight_));
        wheel.view->setContentInset({band, 0, band, 0});
        wheel.view->setContentSize({width, rowTop(wheel.rows)});
        // The rest position of the stored row: row 3 at 44 points with the band at 86 gives 132 -
        // 86 = 46. Layout also pulls back a wheel that is still coasting, since setting the offset
        // stops its motion.
        wheel.view->setContentOffset({0, rowTop(wheel.selected) - band});
        x += width;
    }
}

int PickerView::numberOfRowsInComponent(int component) const
{
    return component >= 0 && component < numberOfComponents() ? wheels_[static_cast<std::size_t>(component)].rows : 0;
}

int PickerView::selectedRowInComponent(int component) const
{
    return component >= 0 && component < numberOfComponents() ? wheels_[static_cast<std::size_t>(component)].selected
                                                              : -1;
}

std::shared_ptr<ScrollView> PickerView::wheel(int component) const
{
    return component >= 0 && component < numberOfComponents() ? wheels_[static_cast<std::size_t>(component)].view
                                                              : nullptr;
}

void PickerView::selectRow(int row, int component, bool animated)
{
    if (component < 0 || component >= numberOfComponents())
        return;
    Wheel& wheel = wheels_[static_cast<std::size_t>(component)];
    // An empty wheel must leave here: rows - 1 would be -1, and std::clamp needs an upper bound
    // not below the lower.
    if (wheel.rows == 0)
        return;
    wheel.selected = std::clamp(row, 0, wheel.rows - 1);
    settling_ = true;
    wheel.view->setContentOffset({0, rowTop(wheel.selected) - wheel.view->contentInset().top}, animated);
    // An immediate move brings no end-of-animation call to clear the flag, so it is cleared here.
    settling_ = animated;
}

int PickerView::componentOf(const ScrollView& wheel) const
{
    for (int c = 0; c < numberOfComponents(); ++c)
        if (wheels_[static_cast<std::size_t>(c)].view.get() == &wheel)
            return c;
    return -1;
}

int PickerView::rowAt(const Wheel& wheel) const
{
    // Undoes the rest position: offset 30 with an inset of 86 is 116, and 116 / 44 = 2.6 rounds to
    // row 3. The clamp covers a wheel pulled past its ends.
    const float y = wheel.view->contentOffset().y + wheel.view->contentInset().top;
    return std::clamp(static_cast<int>(std::lround(y / rowHeight_)), 0, std::max(0, wheel.rows - 1));
}

void PickerView::settle(ScrollView& view)
{
    const int c = componentOf(view);
    if (c < 0)
        return;
    Wheel& wheel = wheels_[static_cast<std::size_t>(c)];
    const int row = rowAt(wheel);
    const float resting = rowTop(row) - view.contentInset().top;
    // The tolerance absorbs float rounding, which could otherwise start the animation again and
    // again. Its end callback comes back here with the wheel at rest, so the delegate hears of the
    // turn once.
    if (std::abs(view.contentOffset().y - resting) > 0.5f) {
        view.setContentOffset({0, resting}, true);
        return;
    }
    wheel.selected = row;
    if (auto delegate = delegate_.lock())
        delegate->didSelectRow(*this, row, c);
}

void PickerView::scrollViewDidEndDragging(ScrollView& wheel, bool willDecelerate)
{
    if (!willDecelerate)
        settle(wheel);
}

void PickerView::scrollViewDidEndDecelerating(ScrollView& wheel) { settle(wheel); }

void PickerView::scrollViewDidEndScrollingAnimation(ScrollView& wheel)
{
    // A row chosen from code rests without telling the delegate.
    if (settling_) {
        settling_ = false;
        return;
    }
    settle(wheel);
}

bool PickerView::connectLayoutReference(const std::string& key, const std::shared_ptr<Responder>& object)
{
    if (key == "dataSource")
        if (auto source = std::dynamic_pointer_cast<PickerViewDataSource>(object)) {
            setDataSource(source);
            return true;
        }
    if (key == "delegate")
        if (auto delegate = std::dynamic_pointer_cast<PickerViewDelegate>(object)) {
            setDelegate(delegate);
            return true;
        }
    return false;
}

} // namespace Platform::UI
