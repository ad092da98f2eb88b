#include "Application/Sources/MainScreen/MainScreenMenu.h"

#include "Application/Sources/Contracts/IAppServices.h"
#include "Application/Sources/Editions/VornProductInformation.h"
#include "Platform/Folders/Folders.h"

std::shared_ptr<GlobalMenuViewController> MainScreenMenu::make(const Platform::UI::View::Ptr& mainView,
                                                               Platform::UI::Rect presentingFrame, bool tablet,
                                                               const std::string& edition)
{
    IAppServices& services = IAppServices::shared();
    const Platform::NetSettings net = Platform::NetSettings::FromDefaults(services.userDefaults());
    http_ = std::make_unique<Platform::HttpClient>(net);
    opener_ = std::make_unique<Platform::UrlOpener>(net.storeUrlSchemes);
    const BundleInfo bundle = BundleInfo::ForEdition(edition);
    GlobalMenuViewController::Setup setup;
    setup.updater.caches = services.folders().Caches();
    setup.updater.bundledArchives = services.folders().Resources();
    setup.updater.bundleIdentifier = bundle.identifier;
    setup.updater.version = bundle.shortVersion;
    setup.settings = GlobalMenuSettings::FromDefaults(services.userDefaults());
    setup.updater.menuServerHost = setup.settings.menuServerHost;
    setup.displayName = bundle.displayName;
    setup.tablet = tablet;
    return GlobalMenuViewController::make(mainView, presentingFrame,
                                          {services.userDefaults(), *http_, network_, services.alerts(),
                                           GlobalMenuLinks::FromPlatform(*opener_, mail_), pages_},
                                          std::move(setup));
}
