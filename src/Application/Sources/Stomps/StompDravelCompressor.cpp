#include "Application/Sources/Stomps/StompDravelCompressor.h"

#include "Application/Sources/Units/RigScreenSupport.h"

void StompDravelCompressor::viewDidLoad()
{
    auto* type = dynamic_cast<UXKnobTrigger*>(knob(0).get());
    if (type)
        type->setTriggerValuesCount(kTypes);
    else
        RigScreens::log("StompDravelCompressor: the layout's knob0 does not step; its type knob turns freely");
    StompPanel::viewDidLoad();
    // The drag ratio counts film frames; the film has more frames than types, so 16 points
    // per type become that many points spread over the frames between two types.
    if (type && type->filmCount() >= 2)
        type->setMouseToControlRatio(kPointsPerType * static_cast<float>(kTypes - 1) /
                                     static_cast<float>(type->filmCount() - 1));
}
