#pragma once
// A menu on the headless host for the menu's tests: the main screen it shows over, its
// shipped archive, its owner, a network that is up or down, and the desktop's links and
// mail recorded. Its pages come from a recording factory unless a test gives real ones.

#include "MTK/GlobalMenu/GlobalMenuViewController.h"
#include "MTK/Nxux/ReachabilityAlerts.h"
#include "MTK/Nxux/UXDeferredAlert.h"
#include "MenuArchiveFixture.h"
#include "Platform/Defaults/UserDefaults.h"
#include "Support/Net/PumpMainLoop.h"
#include "Support/TempFolder.h"
#include "Support/UI/Host.h"

#include <gtest/gtest.h>

#include <optional>

namespace MenuTest {

namespace fs = std::filesystem;
using Platform::UI::Rect;
using Platform::UI::Size;
using Platform::UI::ViewController;

inline const std::string kBundle = "org.tonewell.menutest";

class Network final : public NetworkReachability {
public:
    bool internetReachable() const override { return online; }
    bool localNetworkReachable() const override { return online; }
    bool online = true;
};

class SizedPage final : public ViewController {
public:
    explicit SizedPage(std::optional<Size> asks) : asks_(asks) {}
    void viewWillAppear(bool) override
    {
        if (asks_)
            setPreferredContentSize(*asks_);
    }

private:
    std::optional<Size> asks_;
};

class Pages final : public GlobalMenuPageFactory {
public:
    ViewController::Ptr jsonPage(const fs::path& file, GlobalMenuViewController&) override
    {
        return make("json " + file.filename().string());
    }
    ViewController::Ptr webPage(const std::string& page, bool local, GlobalMenuViewController&) override
    {
        return make((local ? "local " : "remote ") + fs::path(page).filename().string());
    }
    // The menu makes its one news page as soon as it has an owner: not one of the pages
    // opened.
    ViewController::Ptr newsPage(GlobalMenuViewController&) override
    {
        auto page = std::make_shared<ViewController>();
        page->setTitle("news");
        return page;
    }

    // A page that, once shown, asks for `size` (none: the size the menu gave it).
    ViewController::Ptr make(const std::string& what)
    {
        made.push_back(what);
        auto page = std::make_shared<SizedPage>(size);
        page->setTitle(what);
        return page;
    }
    std::vector<std::string> made;
    std::optional<Size> size;
};

class Owner final : public GlobalMenuDelegate {
public:
    std::string appStoreAppName() const override { return storeName; }
    void menuOpened() override { events.push_back("opened"); }
    void menuClosed() override { events.push_back("closed"); }
    void appMenuNeedsUpdate(bool needed) override { events.push_back(needed ? "needs" : "current"); }
    void appMenuUnzipFinished() override { events.push_back("unzipped"); }
    std::string storeName = "Tonewell Pad";
    std::vector<std::string> events;
};

class MenuFixture {
public:
    explicit MenuFixture(const std::string& model) : host(model)
    {
        fs::create_directories(bundled);
        MenuTest::WriteArchive(bundled / GlobalMenuUpdater::menuZipName(kBundle), MenuTest::Menu("shipped"));
        mainScreen->view()->setFrame(host.window().bounds());
        host.setRoot(mainScreen);
        alerts.setAnswerPolicy([this](const Platform::Alert& alert) -> std::optional<int> {
            for (size_t i = 0; i < alert.buttons.size(); ++i)
                if (alert.buttons[i] == press)
                    return static_cast<int>(i);
            return std::nullopt;
        });
    }

    std::shared_ptr<GlobalMenuViewController> Make(GlobalMenuSettings settings = Links())
    {
        GlobalMenuViewController::Setup setup;
        setup.updater.caches = folder / "Caches";
        setup.updater.bundledArchives = bundled;
        setup.updater.bundleIdentifier = kBundle;
        setup.updater.version = "2.0";
        setup.settings = std::move(settings);
        setup.displayName = "Tonewell";
        setup.tablet = host.window().bounds().width() > 700;
        setup.log = [](const std::string&) {};
        GlobalMenuLinks links{[this](const std::string& url) {
                                  opened.push_back(url);
                                  return true;
                              },
                              [this] { return mailProgram; },
                              [this](const Platform::MailMessage& message) { mails.push_back(message); }};
        const Rect button{900, 20, 44, 44};
        return GlobalMenuViewController::make(mainScreen->view(), setup.tablet ? button : mainScreen->view()->frame(),
                                              {*defaults, http, network, alerts, links, *factory}, setup);
    }
    // Gives the menu its owner and waits until the shipped menu is unpacked and shown.
    void Start(GlobalMenuViewController& menu)
    {
        menu.setDelegate(&owner);
        ASSERT_TRUE(TestSupport::PumpUntil(host.clock(), [&] { return menu.navigationController() != nullptr; }));
    }
    static GlobalMenuSettings Links()
    {
        GlobalMenuSettings links;
        links.storeAppPageUrl = "https://store.example/app/";
        links.storeMakerPageUrl = "https://store.example/maker";
        links.storeShortLinkBase = "https://store.example/s/";
        return links;
    }
    std::vector<Platform::Alert> Alerts() const { return sink.Shown(); }

    TestSupport::UI::Host host;
    TestSupport::TempFolder folder;
    fs::path bundled = folder / "bundle";
    std::shared_ptr<ViewController> mainScreen = std::make_shared<ViewController>();
    std::unique_ptr<Platform::UserDefaults> defaults = Platform::UserDefaults::InMemory();
    Platform::HttpClient http{Platform::NetSettings{}};
    Network network;
    Platform::HeadlessAlertSink sink;
    UXDeferredAlert alerts{sink};
    std::string press;
    Pages pages;
    GlobalMenuPageFactory* factory = &pages; // a test of real pages puts them here
    Owner owner;
    bool mailProgram = true;
    std::vector<std::string> opened;
    std::vector<Platform::MailMessage> mails;
};

} // namespace MenuTest
