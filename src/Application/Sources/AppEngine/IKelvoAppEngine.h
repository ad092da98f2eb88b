#pragma once
// The application engine as one object: every screen's contract, served together. The
// program's engine installs itself behind all of them; screen tests install a fake. Screens
// never see this union, only the contracts they call. Main thread only.

#include "Application/Sources/Contracts/IAppServices.h"
#include "Application/Sources/Contracts/IDrumMachineHost.h"
#include "Application/Sources/Contracts/IExternalControl.h"
#include "Application/Sources/Contracts/IMainScreenEngine.h"
#include "Application/Sources/Contracts/IPresetLibrary.h"
#include "Application/Sources/Contracts/IRecorderEngine.h"
#include "Application/Sources/Contracts/IRigControls.h"
#include "Application/Sources/Contracts/ISetupControls.h"
#include "Application/Sources/Contracts/IStudioClips.h"
#include "Application/Sources/Contracts/IStudioTransport.h"
#include "Application/Sources/Contracts/ITunerTools.h"

class IKelvoAppEngine : public IAppServices,
                        public IMainScreenEngine,
                        public IStudioTransport,
                        public IRigControls,
                        public IPresetLibrary,
                        public IExternalControl,
                        public ISetupControls,
                        public ITunerTools,
                        public IDrumMachineHost,
                        public IRecorderEngine,
                        public IStudioClips,
                        public SharedContract<IKelvoAppEngine> {
public:
    ~IKelvoAppEngine() override = default;

    // The installed engine; a logic error before one is installed.
    using SharedContract<IKelvoAppEngine>::shared;
    using SharedContract<IKelvoAppEngine>::hasShared;
    // Not owned; null uninstalls, from every contract at once.
    static void setShared(IKelvoAppEngine* engine)
    {
        SharedContract<IKelvoAppEngine>::install(engine);
        IAppServices::install(engine);
        IMainScreenEngine::install(engine);
        IStudioTransport::install(engine);
        IRigControls::install(engine);
        IPresetLibrary::install(engine);
        IExternalControl::install(engine);
        ISetupControls::install(engine);
        ITunerTools::install(engine);
        IDrumMachineHost::install(engine);
        IRecorderEngine::install(engine);
        IStudioClips::install(engine);
    }
};
