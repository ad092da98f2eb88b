#include "Application/Sources/MainScreen/MainScreenStartup.h"

#include "Application/Sources/AppEngine/IKelvoAppEngine.h"
#include "Application/Sources/AppEngine/KelvoAppEngineDelegate.h"

namespace MainScreenStartup {

void startEngine(IKelvoAppEngine& engine, KelvoAppEngineDelegate& screen)
{
    engine.initEngine();
    engine.setDelegate(&screen);
    screen.KelvoAudioRouteChanged();
    engine.applyMonitorArmChanges();
}

} // namespace MainScreenStartup
