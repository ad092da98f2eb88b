/*
 * Passes the tablet's master panel its effects and main screen before its controls are set up;
 * without a panel only the call is recorded.
 */
#include "Application/Sources/MainScreen/Standins/RecorderStandin.h"

#include "Application/Sources/Contracts/ISetupControls.h"
#include "Application/Sources/MainScreen/MainViewController.h"

void RecorderStandin::attachToMultitrax()
{
    record("attachToMultitrax");
    if (!padMaster)
        return;
    padMaster->setMasterEffects(ISetupControls::shared().masterEffects());
    padMaster->setMainViewController(mainViewController());
    padMaster->initControls();
}
