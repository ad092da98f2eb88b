/*
 * Assembles the in-app menu and the manual viewer from the application's services, the edition's
 * bundle facts and the stored settings. make() creates the network client and link opener, derives
 * the router's addresses, builds the pages and hands it all to the menu controller. It also keeps
 * the settings and the manual's address, which makeManual() uses later. The menu and its pages
 * work with objects owned here, so this object has to outlive them.
 */
#include "Application/Sources/MainScreen/MainScreenMenu.h"

#include "Application/Sources/Contracts/IAppServices.h"
#include "Application/Sources/Editions/VornProductInformation.h"
#include "MTK/GlobalMenu/ServerInteractions.h"
#include "Platform/Folders/Folders.h"

#include <cstdlib>

#include <sys/utsname.h>

namespace {

// The user's locale as the environment names it, "fr_FR.UTF-8": its language and country.
std::pair<std::string, std::string> LanguageAndCountry()
{
    // The usual order of precedence for message locales: LC_ALL overrides LC_MESSAGES, which
    // overrides LANG. A variable that is set but empty counts as unset.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value == nullptr || *value == 0)
            continue;
        const std::string locale(value);
        const std::string language = locale.substr(0, locale.find_first_of("_.@"));
        const size_t underscore = locale.find('_');
        // For "fr_FR.UTF-8" the underscore is at 2 and the dot at 5, so 5 - 2 - 1 = 2 characters
        // give "FR". With no dot or at sign the length is huge and substr stops at the end of the
        // text. A locale without an underscore, such as "C", has no country.
        const std::string country = underscore == std::string::npos
                                        ? ""
                                        : locale.substr(underscore + 1, locale.find_first_of(".@") - underscore - 1);
        return {language, country};
    }
    return {"en", ""};
}

std::string SystemName()
{
    utsname system{};
    if (uname(&system) != 0)
        return "Linux";
    return std::string(system.sysname) + " " + system.release;
}

} // namespace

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
    // Kept apart because setup is moved into the menu at the end, and makeManual() still needs the
    // link prefixes.
    settings_ = setup.settings;
    const auto [language, country] = LanguageAndCountry();
    // The router hears the program, the language and the system; no device or user
    // identifier is kept to tell it.
    const ServerInteractions router(setup.settings.routerHost,
                                    {bundle.identifier, bundle.shortVersion, "", language, "Linux", SystemName(), ""});
    manualUrl_ = router.openUserManualUrl();
    // Captures the bare opener pointer, not the unique_ptr, so that the function can be copied; it
    // is valid as long as opener_ is not replaced.
    const auto openUrl = [opener = opener_.get()](const std::string& url) { return opener->open(url); };
    GlobalMenuNewsSetup news;
    news.newsUrl = router.remoteInteractionsUrlRequest("IAPPMSG");
    news.caches = services.folders().Caches();
    news.openUrl = openUrl;
    // Has to exist before the menu is made below, which is given a reference to it.
    pages_ = std::make_unique<GlobalMenuPages>(std::move(news), GlobalMenuWebSetup{setup.settings, country, openUrl},
                                               *http_);
    setup.updater.menuServerHost = setup.settings.menuServerHost;
    setup.displayName = bundle.displayName;
    setup.tablet = tablet;
    return GlobalMenuViewController::make(mainView, presentingFrame,
                                          {services.userDefaults(), *http_, network_, services.alerts(),
                                           GlobalMenuLinks::FromPlatform(*opener_, mail_), *pages_},
                                          std::move(setup));
}

std::shared_ptr<ManualViewController> MainScreenMenu::makeManual() const
{
    // Before make() there is no opener and no address: the link function then answers false and
    // the viewer opens without a page.
    auto manual = std::make_shared<ManualViewController>(
        ManualSetup{settings_.storeLinkPrefixes,
                    [opener = opener_.get()](const std::string& url) { return opener && opener->open(url); }});
    if (manualUrl_)
        manual->openUrlPage(*manualUrl_);
    return manual;
}
