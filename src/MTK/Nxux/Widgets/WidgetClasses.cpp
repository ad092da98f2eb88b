#include "MTK/Nxux/Widgets/WidgetClasses.h"

#include "MTK/Nxux/Widgets/UXKnob.h"
#include "MTK/Nxux/Widgets/UXRadioSingle.h"
#include "MTK/Nxux/Widgets/UXRowButton.h"
#include "MTK/Nxux/Widgets/UXSwitch.h"
#include "Platform/UI/Views/ClassRegistry.h"

void registerWidgetClasses(Platform::UI::ClassRegistry& registry)
{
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
}
