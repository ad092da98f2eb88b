#include "Application/Sources/MainScreen/Standins/RecorderStandin.h"

#include "Application/Sources/AppEngine/IKelvoAppEngine.h"
#include "Application/Sources/MainScreen/MainViewController.h"

void RecorderStandin::attachToMultitrax()
{
    record("attachToMultitrax");
    if (!padMaster)
        return;
    padMaster->setMultiTrax(IKelvoAppEngine::shared().multiTrax());
    padMaster->setMainViewController(mainViewController());
    padMaster->initControls();
}
