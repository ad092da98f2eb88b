#include "Application/Sources/Stomps/StompDravelCompressor.h"

#include "Application/Sources/Units/RigScreenSupport.h"

void StompDravelCompressor::viewDidLoad()
{
    if (auto* type = dynamic_cast<UXKnobTrigger*>(knob(0).get())) {
        type->setTriggerValuesCount(kTypes);
        type->setMouseToControlRatio(kPointsPerType);
    } else {
        RigScreens::log("StompDravelCompressor: the layout's knob0 does not step; its type knob turns freely");
    }
    StompPanel::viewDidLoad();
}
