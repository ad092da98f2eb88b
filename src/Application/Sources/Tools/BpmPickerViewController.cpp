/*
 * Lets the user choose a tempo on two wheels, one for whole beats and one for tenths, under a bar
 * with Cancel and Done. refreshBpmValue() loads the transport's tempo into both the old and the
 * new value and turns the wheels to it. Each wheel movement then recomputes the new value and the
 * title. Both buttons end in close(), which reports one of the two values to the delegate and
 * takes the view away.
 */
#include "Application/Sources/Tools/BpmPickerViewController.h"

#include "Application/Sources/Panels/TempoPickerRows.h"

#include "Application/Sources/Contracts/IStudioTransport.h"
#include "MTK/Nxux/Widgets/PickerRowStyle.h"
#include "Platform/UI/Constants.h"
#include "Platform/UI/Views/BarButtonItem.h"
#include "Platform/UI/Views/ClassRegistry.h"
#include "Platform/UI/Views/Label.h"
#include "Platform/UI/Views/Window.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

using namespace Platform::UI;

void BpmPickerViewController::registerClass(ClassRegistry& registry)
{
    using Self = BpmPickerViewController;
    const std::string name = "BpmPickerViewController";
    registry.addClass<Self>(name, "ViewController");
    registry.addOutlet(name, "thePicker", &Self::thePicker);
    registry.addAction(name, "closeAndSave", &Self::closeAndSave);
    registry.addAction(name, "closeAndCancel", &Self::closeAndCancel);
}

std::pair<int, int> BpmPickerViewController::rowsForBpm(float bpm) { return TempoPickerRows::rowsForBpm(bpm); }

Rect BpmPickerViewController::phoneFrame(float screenHeight)
{
    const float tall = Constants::kPhone4Height;
    return screenHeight >= tall ? Rect(0, 0, 320, tall) : Rect(0, screenHeight - tall, 320, screenHeight);
}

void BpmPickerViewController::viewDidLoad()
{
    auto self = std::static_pointer_cast<BpmPickerViewController>(shared_from_this());
    if (thePicker) {
        thePicker->setRowHeight(kRowHeight);
        thePicker->setDataSource(self);
        thePicker->setDelegate(self);
    }
    // The actions are given by name, so these strings must match the ones registered in
    // registerClass().
    theTitle_.leftBarButtonItem = BarButtonItem::make("Cancel", BarButtonStyle::Plain, self, "closeAndCancel");
    theTitle_.rightBarButtonItem = BarButtonItem::make("Done", BarButtonStyle::Done, self, "closeAndSave");
    theTitle_.hidesBackButton = true;
    // The bar stands on the wheels.
    navigationBar = std::make_shared<NavigationBar>();
    navigationBar->setBarStyle(BarStyle::Black);
    // Without a picker the bar rests on the bottom edge of the view, 320 wide.
    const Rect wheels = thePicker ? thePicker->frame() : Rect(0, view()->bounds().height(), 320, 0);
    navigationBar->setFrame(
        Rect(wheels.minX(), wheels.minY() - NavigationBar::kHeight, wheels.width(), NavigationBar::kHeight));
    view()->addSubview(navigationBar);
    navigationBar->setItems({&theTitle_});
    const Window* window = view()->window();
    if (window && window->profile().isPad() && thePicker)
        setPreferredContentSize(Size{thePicker->frame().width(), kTabletHeight});
}

void BpmPickerViewController::refreshBpmValue()
{
    // Both values start equal, so Done without touching a wheel reports the same tempo as Cancel.
    oldBpm_ = newBpm_ = IStudioTransport::shared().getBpm();
    // Called for its effect alone: the view has to be loaded before the picker outlet can be used.
    view();
    if (thePicker) {
        thePicker->reloadAllComponents();
        styleRows();
        // Splits the tempo into one row index for each wheel; the rows are selected after the
        // reload, without animation.
        const auto [whole, tenth] = rowsForBpm(oldBpm_);
        thePicker->selectRow(whole, 0, false);
        thePicker->selectRow(tenth, 1, false);
    }
    updateTitleBar(newBpm_);
}

void BpmPickerViewController::styleRows()
{
    // Right-aligned whole beats and left-aligned tenths meet in the middle and read as one number.
    for (int component = 0; component < 2; ++component)
        if (thePicker)
            PickerRowStyle::apply(*thePicker, component, component == 0 ? TextAlignment::Right : TextAlignment::Left);
}

void BpmPickerViewController::updateTitleBar(float bpm)
{
    char text[32];
    std::snprintf(text, sizeof text, "BPM %1.1f", static_cast<double>(bpm));
    theTitle_.title = text;
    // The item is handed over again so that the bar takes up the changed title.
    if (navigationBar)
        navigationBar->setItems({&theTitle_});
}

void BpmPickerViewController::close(float reported)
{
    // Cancelling also calls the delegate, with the tempo from before. The delegate is held weakly,
    // so it may be gone by now.
    if (auto delegate = delegate_.lock())
        delegate->didSelectBPM(reported);
    // Asking first avoids loading a view merely to remove it.
    if (isViewLoaded())
        view()->removeFromSuperview();
}

void BpmPickerViewController::closeAndSave(Control*) { close(newBpm_); }
void BpmPickerViewController::closeAndCancel(Control*) { close(oldBpm_); }

int BpmPickerViewController::numberOfRowsInComponent(PickerView&, int component)
{
    return component == 0 ? kWholeRows : kTenthRows;
}

std::string BpmPickerViewController::titleForRow(PickerView&, int row, int component)
{
    return component == 0 ? std::to_string(row + kMinBpm) : "  " + std::to_string(row);
}

std::optional<float> BpmPickerViewController::widthForComponent(PickerView& picker, int)
{
    return picker.bounds().width() / 3;
}

void BpmPickerViewController::didSelectRow(PickerView& picker, int, int)
{
    const int whole = picker.selectedRowInComponent(0), tenth = picker.selectedRowInComponent(1);
    // Row 80 with tenth row 5 gives kMinBpm + 80.5. The sum is formed in double and rounded to
    // float once at the end.
    newBpm_ = static_cast<float>(static_cast<double>(whole + kMinBpm) + tenth / 10.0);
    updateTitleBar(newBpm_);
}
