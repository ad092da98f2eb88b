/*
 * Fills the given registry with the widget classes, each as a C++ type, a name string and the name
 * of its parent, and then with the named outlets of the CPU meter panel. Two classes register
 * themselves through their own static method instead. The strings are not checked by the compiler,
 * so renaming a class means changing its name here, in the entries that use it as parent and in
 * its outlets.
 */
#include "MTK/Nxux/Widgets/WidgetClasses.h"

#include "Application/Sources/Panels/PopoverInMainView.h"
#include "Application/Sources/Panels/UserInterfaceTaskViewController.h"
#include "MTK/Nxux/Widgets/AnalogMeter.h"
#include "MTK/Nxux/Widgets/UXCustomTableElementViewController.h"
#include "MTK/Nxux/Widgets/UXQuickTable.h"
#include "MTK/Nxux/Widgets/FloatingCPUMeters.h"
#include "MTK/Nxux/Widgets/UIImageViewAlphaLFO.h"
#include "MTK/Nxux/Widgets/UXCursorFader.h"
#include "MTK/Nxux/Widgets/UXDigitLabel.h"
#include "MTK/Nxux/Widgets/UXImageInView.h"
#include "MTK/Nxux/Widgets/UXKnob.h"
#include "MTK/Nxux/Widgets/UXLevel.h"
#include "MTK/Nxux/Widgets/UXRadioSingle.h"
#include "MTK/Nxux/Widgets/UXRowButton.h"
#include "MTK/Nxux/Widgets/UXScrollView.h"
#include "MTK/Nxux/Widgets/UXSelector.h"
#include "Platform/UI/Views/Label.h"
#include "MTK/Nxux/Widgets/UXSwitch.h"
#include "MTK/Nxux/Widgets/VornStepSlider.h"
#include "Platform/UI/Views/ClassRegistry.h"

void registerWidgetClasses(Platform::UI::ClassRegistry& registry)
{
    // Among the UX classes added here, each parent stands above its children, as UXButton, UXKnob,
    // UXKnobTrigger does before UXNotifierTrigger. A new entry should go below its parent to keep
    // that order.
    registry.addClass<UXButton>("UXButton", "Button");
    registry.addClass<UXButtonHold>("UXButtonHold", "UXButton");
    registry.addClass<UXRowButton>("UXRowButton", "UXButton");
    registry.addClass<UXRowBlinkButton>("UXRowBlinkButton", "UXRowButton");
    registry.addClass<UXRadioSingle>("UXRadioSingle", "UXButton");
    registry.addClass<UXRadioSingleTimer>("UXRadioSingleTimer", "UXRadioSingle");
    registry.addClass<UXSwitch>("UXSwitch", "UXButton");
    registry.addClass<UXSlideSwitch>("UXSlideSwitch", "UXSwitch");
    registry.addClass<UXKnob>("UXKnob", "UXButton");
    registry.addClass<UXKnobTrigger>("UXKnobTrigger", "UXKnob");
    registry.addClass<UXNotifierKnob>("UXNotifierKnob", "UXKnob");
    registry.addClass<UXNotifierTrigger>("UXNotifierTrigger", "UXKnobTrigger");
    registry.addClass<UXKnobCursorVerticalBottom>("UXKnobCursorVerticalBottom", "UXKnob");
    registry.addClass<UXLevel>("UXLevel", "UXButton");
    registry.addClass<UXSegmentLevel>("UXSegmentLevel", "UXLevel");
    registry.addClass<UXBarLevel>("UXBarLevel", "UXLevel");
    registry.addClass<UXLevelCursor>("UXLevelCursor", "UXButton");
    // Its parent is UXButton, not UXLevelCursor, so the two cursors are registered as siblings.
    registry.addClass<UXLevelCursorVerticalBottom>("UXLevelCursorVerticalBottom", "UXButton");
    registry.addClass<AnalogMeter>("AnalogMeter", "UXButton");
    registry.addClass<UIImageViewAlphaLFO>("UIImageViewAlphaLFO", "ImageView");
    registry.addClass<FloatingCPUView>("FloatingCPUView", "View");
    // The outlet loops at the end repeat this name string, so the three places must stay the same.
    registry.addClass<FloatingCPUMeters>("FloatingCPUMeters", "ViewController");
    // The name and parent of this class are chosen in its own registerClass, so look there to
    // change them.
    UXSelector::registerClass(registry);
    registry.addClass<VornStepSlider>("VornStepSlider", "Control");
    registry.addClass<UXDigitLabel>("UXDigitLabel", "Label");
    registry.addClass<UXImageInView>("UXImageInView", "View");
    registry.addClass<UXScrollView>("UXScrollView", "ScrollView");
    registry.addClass<UXCustomTableElementViewController>("UXCustomTableElementViewController", "ViewController");
    registry.addClass<UXQuickTable>("UXQuickTable", "ViewController");
    registry.addClass<PopoverInMainView>("PopoverInMainView", "ViewController");
    UserInterfaceTaskViewController::registerClass(registry);
    // The braced list needs one common pair type, so members bound in the same loop must have the
    // same type. A member of another type needs a loop of its own.
    for (const auto& [outlet, member] :
         {std::pair{"levelMin", &FloatingCPUMeters::levelMin}, std::pair{"levelAvg", &FloatingCPUMeters::levelAvg},
          std::pair{"levelMax", &FloatingCPUMeters::levelMax}})
        registry.addOutlet("FloatingCPUMeters", outlet, member);
    // The comments outlet can join the labels because its member pointer has their type.
    for (const auto& [outlet, member] :
         {std::pair{"labelMin", &FloatingCPUMeters::labelMin}, std::pair{"labelAvg", &FloatingCPUMeters::labelAvg},
          std::pair{"labelMax", &FloatingCPUMeters::labelMax}, std::pair{"labelTop", &FloatingCPUMeters::labelTop},
          std::pair{"comments", &FloatingCPUMeters::comments}})
        registry.addOutlet("FloatingCPUMeters", outlet, member);
}
