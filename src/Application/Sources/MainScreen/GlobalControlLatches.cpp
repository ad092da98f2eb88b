#include "Application/Sources/MainScreen/GlobalControlLatches.h"

bool GlobalControlLatches::shouldAct(int index, float value)
{
    if (index < 0 || index >= kCount)
        return false;
    bool& latch = latched_[static_cast<unsigned>(index)];
    if (index == kModeControl) {
        latch = !latch;
        return latch;
    }
    if (value < 1.0f)
        latch = false;
    // Anything else that is not exactly a press (above 1, not a number) changes nothing.
    if (value != 1.0f || latch)
        return false;
    latch = true;
    return true;
}
