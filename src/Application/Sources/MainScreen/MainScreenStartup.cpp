/*
 * Calls the engine, the screen and the transport in a fixed order.
 */
#include "Application/Sources/MainScreen/MainScreenStartup.h"

#include "Application/Sources/Contracts/IMainScreenEngine.h"
#include "Application/Sources/Contracts/IStudioTransport.h"
#include "Application/Sources/Contracts/KelvoAppEngineDelegate.h"

namespace MainScreenStartup {

void startEngine(IMainScreenEngine& engine, IStudioTransport& transport, KelvoAppEngineDelegate& screen)
{
    engine.initEngine();
    // The engine gets a bare pointer, so the screen has to withdraw itself before it is destroyed.
    engine.setDelegate(&screen);
    screen.KelvoAudioRouteChanged();
    transport.applyMonitorArmChanges();
}

} // namespace MainScreenStartup
