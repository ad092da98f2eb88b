/*
 * Builds the tempo picker's views, tracks the dialled tempo and reports it on saving. loadView has
 * to run before animate and animateBack, which use its views unchecked. The tempo flows from the
 * delegate through refreshBpmValue into newBpm_, is replaced by didSelectRow as the wheels turn,
 * and leaves through closeAndSave. Both ways of closing end in animateBack.
 */
#include "Application/Sources/DrumsMachine/Gui/TWDrumsBpmPicker.h"

#include "Application/Sources/Panels/TempoPickerRows.h"
#include "MTK/Nxux/Widgets/PickerRowStyle.h"
#include "Platform/UI/Containers/ScrollView.h"
#include "Platform/UI/Views/Animator.h"
#include "Platform/UI/Views/Label.h"

#include <cmath>
#include <cstdio>
#include <vector>

using namespace Platform::UI;

TWDrumsBpmPicker::TWDrumsBpmPicker(bool fourInchOrPad) : fourInchOrPad_(fourInchOrPad)
{
    if (fourInchOrPad_)
        setPreferredContentSize(Size{320, 218});
}

void TWDrumsBpmPicker::loadView()
{
    const Size content = fourInchOrPad_ ? Size{320, 218} : Size{320, 216};
    auto root = View::make(Rect(0, 0, content.width, content.height));
    root->setBackgroundColor(Color::clear());
    contentView_ = View::make(Rect(0, 0, content.width, content.height));
    // The top 44 points stay free of the wheels, which leaves them 174 or 172 points of height.
    thePicker_ = PickerView::make(Rect(0, 44, content.width, content.height - 44));
    thePicker_->setRowHeight(kRowHeight);
    contentView_->addSubview(thePicker_);
    // The background darkens as one view: only a view's alpha animates.
    dimView_ = View::make(root->bounds());
    dimView_->setBackgroundColor(Color::rgba(0, 0, 0, 1));
    dimView_->setAlpha(0);
    dimView_->setAutoresizingMask(kFlexibleWidth | kFlexibleHeight);
    // Added before the content, so it darkens what lies behind the picker and not the wheels.
    root->addSubview(dimView_);
    root->addSubview(contentView_);
    setView(root);
    auto self = std::dynamic_pointer_cast<TWDrumsBpmPicker>(shared_from_this());
    thePicker_->setDataSource(self);
    thePicker_->setDelegate(self);
    // The rows come from the data source, so it has to be set before this, and the styling follows
    // once there are rows.
    thePicker_->reloadAllComponents();
    styleRows();
}

int TWDrumsBpmPicker::numberOfRowsInComponent(PickerView&, int component)
{
    return component == 0 ? TempoPickerRows::kWholeRows : TempoPickerRows::kTenthRows;
}

std::string TWDrumsBpmPicker::titleForRow(PickerView&, int row, int component)
{
    char text[16];
    // Rows count from the lowest tempo: with a minimum of 55, row 65 reads 120.
    if (component == 0)
        std::snprintf(text, sizeof text, "%d", row + TempoPickerRows::kMinBpm);
    else
        std::snprintf(text, sizeof text, "  %d", row);
    return text;
}

void TWDrumsBpmPicker::styleRows()
{
    // The wheels do not exist until loadView has run.
    if (!thePicker_)
        return;
    for (int component = 0; component < 2; ++component)
        PickerRowStyle::apply(*thePicker_, component, component == 0 ? TextAlignment::Right : TextAlignment::Left,
                              [](Label& label) {
                                  const Rect frame = label.frame();
                                  label.setFrame(Rect(frame.minX(), frame.minY(), kRowWidth, kRowHeight));
                              });
}

void TWDrumsBpmPicker::refreshBpmValue()
{
    const auto delegate = delegate_.lock();
    const float current = delegate ? delegate->currentBPM() : TempoPickerRows::kFallbackBpm;
    // The tempo is kept as read, not rounded to the wheels. Until didSelectRow runs, saving hands
    // back 120.54 as 120.54, though the title shows 120.5.
    oldBpm_ = newBpm_ = std::isfinite(current) ? current : TempoPickerRows::kFallbackBpm;
    const auto [whole, tenth] = TempoPickerRows::rowsForBpm(oldBpm_);
    if (thePicker_) {
        thePicker_->selectRow(whole, 0, false);
        thePicker_->selectRow(tenth, 1, false);
    }
    updateTitleBar(oldBpm_);
}

void TWDrumsBpmPicker::updateTitleBar(float bpm)
{
    char text[32];
    std::snprintf(text, sizeof text, "BPM %1.1f", static_cast<double>(bpm));
    title_ = text;
}

void TWDrumsBpmPicker::didSelectRow(PickerView& picker, int, int)
{
    // The callback names only the wheel that moved, so both are read to form the whole tempo.
    newBpm_ = TempoPickerRows::bpmForRows(picker.selectedRowInComponent(0), picker.selectedRowInComponent(1));
    updateTitleBar(newBpm_);
}

void TWDrumsBpmPicker::animate()
{
    dimView_->setAlpha(0);
    const Point rest = contentView_->center();
    // The content starts one full height below its resting place, and the animation brings it back
    // to the saved centre.
    contentView_->setCenter(Point{rest.x, rest.y + contentView_->bounds().height()});
    // The block refers to the local rest, so it has to run before this function returns.
    Animator::animate(
        kOpenSeconds,
        [&] {
            dimView_->setAlpha(kDimAlpha);
            contentView_->setCenter(rest);
        },
        {}, AnimationCurve::EaseOut);
}

void TWDrumsBpmPicker::animateBack()
{
    auto self = std::dynamic_pointer_cast<TWDrumsBpmPicker>(shared_from_this()); // lives through the call
    dimView_->setAlpha(0);
    view()->removeFromSuperview();
    // Told last, when the view is already gone, because the delegate may drop its reference to the
    // picker here; self keeps the object alive until the return.
    if (auto delegate = delegate_.lock())
        delegate->bpmPickerDidClose(*this);
}

void TWDrumsBpmPicker::closeAndSave()
{
    // The tempo goes out before the closing notice, so the delegate has it by the time it lets the
    // picker go.
    if (auto delegate = delegate_.lock())
        delegate->didSelectBPM(newBpm_);
    animateBack();
}

void TWDrumsBpmPicker::closeAndCancel() { animateBack(); }
