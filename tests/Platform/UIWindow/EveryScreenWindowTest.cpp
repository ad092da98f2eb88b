// A first run in a real window under the private X server: on the program's own engine with
// an empty home, clicks alone reach every rig, tools and setup screen a tablet and a 4-inch
// phone have (each unit's model list, the cabinet and microphone lists, the presets, the
// tools with their full tuner and BPM picker, and the settings), each click landing on the
// control itself and not on something drawn over it.

#include "Application/Sources/AppEngine/KelvoAppEngine.h"
#include "Application/Sources/Editions/Layout/ProductUI.h"
#include "Application/Sources/Editions/VornProductInformation.h"
#include "Application/Sources/MainScreen/MainViewController.h"
#include "Application/Sources/Pitchwise/PitchwiseViewController.h"
#include "Application/Sources/Tools/BpmPickerViewController.h"
#include "Application/Sources/Tools/ToolsViewController.h"
#include "Application/Sources/Units/AmpViewController.h"
#include "Application/Sources/Units/CabViewController.h"
#include "Application/Sources/Units/UnitSelectorButton.h"
#include "MTK/Nxux/NXFileManager.h"
#include "MTK/Nxux/UXDeferredAlert.h"
#include "Platform/Alerts/AlertSink.h"
#include "Platform/UI/Juce/Host/WindowHost.h"
#include "Platform/UI/Modals/PopoverController.h"
#include "Platform/UIWindow/OutsideInput.h"
#include "Platform/UIWindow/PrivateDisplay.h"
#include "Support/MessageLoop.h"
#include "Support/TempFolder.h"
#include "Support/UI/MainScreenSetUp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

using namespace Platform::UI;
using namespace std::chrono_literals;

namespace {

// An edition on a device model, on the application engine and the null device, in a home
// that holds nothing yet.
struct FreshRun {
    TestSupport::TempFolder home;
    Platform::Folders folders = Platform::Folders::UnderRoot(home / "home", home / "resources");
    NXFileManager files{folders};
    std::unique_ptr<Platform::UserDefaults> defaults = Platform::UserDefaults::InMemory();
    Platform::HeadlessAlertSink sink;
    UXDeferredAlert alerts{sink};
    Platform::NotificationCenter notifications;
    Platform::DeviceInfo device;
    std::unique_ptr<KelvoAppEngine> engine;
    std::shared_ptr<Window> window;
    std::shared_ptr<MainViewController> main;

    FreshRun(const std::string& model, const std::string& edition) : device(*Platform::DeviceInfo::Named(model))
    {
        std::filesystem::create_directories(home / "resources");
        const std::string presets = "factorypresets_" + edition + ".xml";
        const auto shipped = std::filesystem::path(TONEWELL_SOURCE_RESOURCES) / presets;
        if (std::filesystem::exists(shipped))
            std::filesystem::copy_file(shipped, home / "resources" / presets);
        KelvoAppServices services;
        services.defaults = defaults.get();
        services.files = &files;
        services.alerts = &alerts;
        services.notifications = &notifications;
        services.device = device;
        services.edition = edition;
        services.audioConfig.kind = AudioIOConfig::Kind::Null;
        engine = std::make_unique<KelvoAppEngine>(services);
        IKelvoAppEngine::setShared(engine.get());
        window = Window::make(DeviceProfile::fromDevice(device), &notifications);
        main = MainViewController::create(ProductUI(std::string(BundleInfo::kIdentifierPrefix) + edition, device));
        showStarted(*window, main);
        main->postCompleteGuiRemoveSplash();
    }
    ~FreshRun()
    {
        window->setRootViewController(nullptr);
        main.reset();
        engine->stop();
        IKelvoAppEngine::setShared(nullptr);
    }
};

// Whether a view is on the window and neither it nor what holds it is hidden.
bool showing(const View& view)
{
    if (view.window() == nullptr || view.isHidden())
        return false;
    for (auto up = view.superview(); up; up = up->superview())
        if (up->isHidden())
            return false;
    return true;
}

// Clicks as a user would, each on a control that must be the one under the pointer.
class Clicker {
public:
    Clicker(TestSupport::MessageLoop& loop, WindowHost& host, Window& window)
        : loop_(loop), host_(host), window_(window)
    {
    }

    // Clicks the view's centre once it is what lies there; false if it never is.
    bool on(const View& view, const std::string& what)
    {
        const Point at = view.convertPointTo({view.bounds().midX(), view.bounds().midY()}, nullptr);
        const auto under = [&] { return window_.hitTest(at); };
        const bool reachable = loop_.RunUntil(
            [&] {
                const auto hit = under();
                return hit && (hit.get() == &view || hit->isDescendantOf(&view));
            },
            3s);
        if (!reachable) {
            const auto hit = under();
            ADD_FAILURE() << what << " is not what lies under the pointer at " << at.x << "," << at.y << " but "
                          << (hit ? hit->className() : std::string("nothing"));
            return false;
        }
        UiWindowTest::clickAt(host_, at);
        return true;
    }

    // Whether a screen shows within a few seconds of a click.
    bool shows(const std::function<bool()>& shown) { return loop_.RunUntil(shown, 5s); }

    // Lets what a click started (popovers slide in) settle.
    void settle() { loop_.RunFor(400ms); }

private:
    TestSupport::MessageLoop& loop_;
    WindowHost& host_;
    Window& window_;
};

// One screen and the clicks that reach it from the first picture of a fresh run; the
// clicks report on failure and answer whether the screen showed.
struct Route {
    const char* model;
    const char* screen;
    std::function<bool(Clicker&, MainViewController&)> reach;
};

const std::string kTabletEdition = "tonewellpadfull", kPhoneEdition = "tonewellfull";

// A tablet unit's model list, from its name plate.
Route modelList(const char* screen, int section)
{
    return {"pad", screen, [screen, section](Clicker& click, MainViewController& main) {
                auto* unit = main.unitForEngineSection(section);
                if (unit == nullptr || unit->popoverOpener() == nullptr || !click.on(*unit->popoverOpener(), screen))
                    return false;
                return click.shows([unit] { return unit->popover() && unit->popover()->isPopoverVisible(); });
            }};
}

// The tablet cabinet's or microphone's list, from its plate on the amp.
Route cabinetList(const char* screen, bool microphone)
{
    return {"pad", screen, [screen, microphone](Clicker& click, MainViewController& main) {
                auto& cab = *main.amp->cabViewController();
                const auto opener = microphone ? cab.micPopoverOpener() : cab.cabPopoverOpener();
                const auto list = microphone ? cab.micSelector() : cab.cabSelector();
                if (!opener || !list || !click.on(*opener, screen))
                    return false;
                return click.shows([&] { return opener->isSelected() && showing(*list); });
            }};
}

// A footer button's panel, and on the tools one of its own buttons after.
using Opener = std::shared_ptr<View> (*)(MainViewController&);

Route footer(const char* model, const char* screen, Opener button, bool (*then)(Clicker&, MainViewController&))
{
    return {model, screen, [screen, button, then](Clicker& click, MainViewController& main) {
                if (!click.on(*button(main), screen))
                    return false;
                click.settle();
                return then(click, main);
            }};
}

std::shared_ptr<View> presetsButton(MainViewController& main) { return main.presetOpenButton(); }
std::shared_ptr<View> toolsButton(MainViewController& main) { return main.toolsOpenButton; }
std::shared_ptr<View> menuButton(MainViewController& main) { return main.menuButton; }

bool presetsShow(Clicker& click, MainViewController& main)
{
    return click.shows([&] { return showing(*main.presets->view()); });
}

bool toolsShow(Clicker& click, MainViewController& main)
{
    return click.shows([&] { return showing(*main.tools->view()); });
}

bool settingsShow(Clicker& click, MainViewController& main)
{
    return click.shows([&] { return main.setupNavigation->isViewLoaded() && showing(*main.setupNavigation->view()); });
}

bool fullTunerShows(Clicker& click, MainViewController& main)
{
    if (!toolsShow(click, main) || !click.on(*main.tools->pitchwiseButton, "the full tuner's button"))
        return false;
    return click.shows([&] { return showing(*main.tools->pitchwise()->view()); });
}

bool bpmPickerShows(Clicker& click, MainViewController& main)
{
    if (!toolsShow(click, main) || !click.on(*main.tools->bpmDisplayButton, "the BPM display"))
        return false;
    return click.shows([&] { return showing(*main.tools->bpmPicker()->view()); });
}

// A phone page of the strip, its items clicked in turn as a newcomer walks along it.
Route phonePage(const char* screen, int page)
{
    return {"phone", screen, [page](Clicker& click, MainViewController& main) {
                auto& selector = *main.mainSelector();
                const int target = selector.unmapIndex(page);
                for (int position = 0; position <= target; ++position) {
                    const auto& item = *selector.items()[static_cast<std::size_t>(position)]->theButton;
                    if (!click.on(item, "strip item " + std::to_string(position)))
                        return false;
                    click.settle();
                }
                return click.shows([&] {
                    return main.scroller->contentOffset() == Point{static_cast<float>(target) * 320, 0};
                });
            }};
}

// The phone's tools page, then something on it.
Route phoneTools(const char* screen, bool (*then)(Clicker&, MainViewController&))
{
    Route page = phonePage(screen, MainViewController::kToolsPage);
    return {"phone", screen, [page, then](Clicker& click, MainViewController& main) {
                return page.reach(click, main) && then(click, main);
            }};
}

std::vector<Route> routes()
{
    return {
        modelList("tablet stomp 1's models", 1),
        modelList("tablet stomp 2's models", 2),
        modelList("tablet stomp 3's models", 3),
        modelList("tablet stomp 4's models", 4),
        modelList("tablet amp models", 5),
        cabinetList("tablet cabinets", false),
        cabinetList("tablet microphones", true),
        footer("pad", "tablet presets", presetsButton, presetsShow),
        footer("pad", "tablet tools", toolsButton, toolsShow),
        footer("pad", "tablet full tuner", toolsButton, fullTunerShows),
        footer("pad", "tablet BPM picker", toolsButton, bpmPickerShows),
        footer("pad", "tablet settings", menuButton, settingsShow),
        phonePage("phone tools page", MainViewController::kToolsPage),
        phonePage("phone stomp 1 page", 1),
        phonePage("phone stomp 2 page", 2),
        phonePage("phone stomp 3 page", 3),
        phonePage("phone amp page", MainViewController::kAmpPage),
        phoneTools("phone full tuner", fullTunerShows),
        phoneTools("phone BPM picker", bpmPickerShows),
        footer("phone", "phone presets", presetsButton, presetsShow),
        footer("phone", "phone settings", menuButton, settingsShow),
    };
}

} // namespace

TEST(EveryScreenWindow, OnAFreshHomeClicksAloneReachEveryRigToolsAndSettingsScreen)
{
    UI_WINDOW_TEST_NEEDS_DISPLAY();
    UI_WINDOW_TEST_NEEDS_XDOTOOL();
    TestSupport::MessageLoop loop;
    for (const auto& route : routes()) {
        SCOPED_TRACE(route.screen);
        const std::string model = route.model;
        FreshRun run(model, model == "pad" ? kTabletEdition : kPhoneEdition);
        WindowHost host(run.window, 1.0f, route.screen);
        UiWindowTest::capture(loop, host);
        Clicker click(loop, host, *run.window);
        EXPECT_TRUE(route.reach(click, *run.main)) << route.screen << " is not reached";
    }
}
