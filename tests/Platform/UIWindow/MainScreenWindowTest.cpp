// The tablet's main screen in a real window under the private X server: a click on the help
// button from outside lays the main balloons over it, a second click takes them away; a
// click on the first stomp's footswitch bypasses it and changes only that unit's pixels; on
// the real engine, clicks through the presets popover recall a factory preset, whose amp
// the amp unit then shows; a click on the MIDI switch opens the external-control popover and
// a click outside it closes it.

#include "Application/Sources/AppEngine/KelvoAppEngine.h"
#include "MTK/Nxux/UXDeferredAlert.h"
#include "Application/Sources/Editions/Layout/ProductUI.h"
#include "Application/Sources/Editions/VornProductInformation.h"
#include "Application/Sources/MainScreen/MainViewController.h"
#include "Application/Sources/MainScreen/TWTooltips.h"
#include "Application/Sources/Presets/PresetsListRows.h"
#include "Application/Sources/Presets/PresetsVCCategoriesList.h"
#include "Application/Sources/Presets/PresetsVCPackList.h"
#include "Application/Sources/Presets/PresetsVCPresetsList.h"
#include "Application/Sources/Units/StompAmpModule.h"
#include "Platform/Alerts/AlertSink.h"
#include "Platform/UI/Juce/Host/WindowHost.h"
#include "Platform/UIWindow/PixelDifference.h"
#include "Platform/UIWindow/OutsideInput.h"
#include "Platform/UIWindow/PrivateDisplay.h"
#include "Support/MessageLoop.h"
#include "Support/TempFolder.h"
#include "Support/UI/MainScreenSetUp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <unistd.h>

using namespace Platform::UI;
using namespace std::chrono_literals;

namespace {

constexpr float kWindowScale = 1.0f;

// The box a view covers in the window, in window pixels.
struct PixelBox {
    int minX, minY, maxX, maxY;
};

PixelBox boxInWindow(const View& view)
{
    const Rect b = view.bounds();
    const Point a = view.convertPointTo({b.minX(), b.minY()}, nullptr);
    const Point c = view.convertPointTo({b.maxX(), b.maxY()}, nullptr);
    const auto pixel = [](float v) { return static_cast<int>(std::lround(v * kWindowScale)); };
    return {pixel(std::min(a.x, c.x)), pixel(std::min(a.y, c.y)), pixel(std::max(a.x, c.x)), pixel(std::max(a.y, c.y))};
}

// The standard tablet edition's main screen in its window, the splash gone, on the fake
// engine with alerts kept.
struct TabletMainScreen : StartedMainScreen {
    // `selected` is what the engine answers for each slot's model.
    explicit TabletMainScreen(std::map<int, int> selected = {})
        : StartedMainScreen({.prepareEngine = [&selected](auto& fake) { fake.selected = std::move(selected); }})
    {
    }
};

} // namespace

TEST(MainScreenWindow, AClickOnHelpShowsTheMainBalloonsAndASecondTakesThemAway)
{
    UI_WINDOW_TEST_NEEDS_DISPLAY();
    UI_WINDOW_TEST_NEEDS_XDOTOOL();
    TestSupport::MessageLoop loop;
    TabletMainScreen screen;
    const auto& main = screen.main;
    WindowHost host(screen.window, kWindowScale, "main screen");
    const Image before = UiWindowTest::capture(loop, host);

    UiWindowTest::click(host, *main->helpButton, kWindowScale);
    ASSERT_TRUE(loop.RunUntil([&] { return main->helpButton->isSelected(); }, 5s));
    ASSERT_EQ(TWTooltips::shared().visiblePanels().size(), 1u);
    EXPECT_EQ(TWTooltips::shared().visiblePanels()[0].panelId, "MainPad");
    const Image withTips = UiWindowTest::capture(loop, host);
    EXPECT_GT(UiWindowTest::compare(before, withTips).count, 0u);

    UiWindowTest::click(host, *main->helpButton, kWindowScale);
    ASSERT_TRUE(loop.RunUntil([&] { return !main->helpButton->isSelected(); }, 5s));
    const Image after = UiWindowTest::capture(loop, host);
    const auto d = UiWindowTest::compare(before, after);
    EXPECT_LE(d.count, d.total / 1000) << d.count << " of " << d.total << " pixels differ";
}

TEST(MainScreenWindow, AClickOnTheMidiSwitchOpensTheExternalControlPopoverAndAClickOutsideClosesIt)
{
    UI_WINDOW_TEST_NEEDS_DISPLAY();
    UI_WINDOW_TEST_NEEDS_XDOTOOL();
    TestSupport::MessageLoop loop;
    TabletMainScreen screen;
    auto& main = *screen.main;
    auto& panel = *main.externalControlBrowser;
    WindowHost host(screen.window, kWindowScale, "main screen");
    UiWindowTest::capture(loop, host);

    UiWindowTest::click(host, *main.mpMidiButton, kWindowScale);
    ASSERT_TRUE(loop.RunUntil([&] { return panel.popover() && panel.popover()->isPopoverVisible(); }, 5s));
    EXPECT_TRUE(panel.isOpen());
    EXPECT_EQ(panel.popover()->popoverContentSize(), (Size{320, 513}));
    EXPECT_EQ(main.mpMidiButton->value(), 1.0f);

    // On the side of the screen the popover does not cover.
    const PixelBox popover = boxInWindow(*panel.view());
    const float outsideX = popover.minX > 200 ? 60.0f : 960.0f;
    UiWindowTest::clickAt(host, {outsideX, 300}, kWindowScale);
    ASSERT_TRUE(loop.RunUntil([&] { return !panel.isOpen(); }, 5s));
    EXPECT_EQ(panel.popover(), nullptr) << "the popover is let go";
    EXPECT_EQ(main.mpMidiButton->value(), 0.0f) << "the switch goes dark";
}

TEST(MainScreenWindow, AClickOnTheFirstStompsFootswitchBypassesItAndRedrawsOnlyThatUnit)
{
    UI_WINDOW_TEST_NEEDS_DISPLAY();
    UI_WINDOW_TEST_NEEDS_XDOTOOL();
    constexpr int kChorus = 6, kStompSection = 1;
    TestSupport::MessageLoop loop;
    TabletMainScreen screen(std::map<int, int>{{kStompSection, kChorus}});
    auto& unit = *screen.main->stomp0;
    const auto& panel = unit.moduleViewController();
    ASSERT_EQ(panel->nibName(), "StompChorus");
    const auto footswitch = panel->bypassSwitch();
    ASSERT_NE(footswitch, nullptr);
    ASSERT_NE(panel->onOffLed(), nullptr);
    ASSERT_FALSE(panel->onOffLed()->isHidden()) << "the stomp starts on";
    WindowHost host(screen.window, kWindowScale, "main screen");
    const Image before = UiWindowTest::capture(loop, host);

    UiWindowTest::click(host, *footswitch, kWindowScale);
    ASSERT_TRUE(loop.RunUntil([&] { return panel->onOffLed()->isHidden(); }, 5s)) << "the LED goes out";
    const auto writes = screen.engine.callsNamed("setRow " + std::to_string(footswitch->tag()));
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0], "setRow " + std::to_string(footswitch->tag()) + " 1 1") << "the slot is bypassed";
    const Image after = UiWindowTest::capture(loop, host);
    const auto d = UiWindowTest::compare(before, after);
    ASSERT_GT(d.count, 0u);
    const PixelBox inside = boxInWindow(*unit.view());
    EXPECT_GE(d.minX, inside.minX);
    EXPECT_GE(d.minY, inside.minY);
    EXPECT_LE(d.maxX, inside.maxX);
    EXPECT_LE(d.maxY, inside.maxY);
}

namespace {

// The standard tablet edition's main screen on the application engine and the null device,
// in a home of its own whose resources hold the edition's factory presets.
struct RealEngineTablet {
    TestSupport::TempFolder home;
    Platform::Folders folders = Platform::Folders::UnderRoot(home / "home", home / "resources");
    NXFileManager files{folders};
    std::unique_ptr<Platform::UserDefaults> defaults = Platform::UserDefaults::InMemory();
    Platform::HeadlessAlertSink sink;
    UXDeferredAlert alerts{sink};
    Platform::NotificationCenter notifications;
    Platform::DeviceInfo device = *Platform::DeviceInfo::Named("pad");
    std::unique_ptr<KelvoAppEngine> engine;
    std::shared_ptr<Window> window = Window::make(DeviceProfile::fromDevice(device), &notifications);
    std::shared_ptr<MainViewController> main;

    RealEngineTablet()
    {
        std::filesystem::create_directories(home / "resources");
        std::filesystem::copy_file(std::filesystem::path(TONEWELL_SOURCE_RESOURCES) / "factorypresets_tonewellfull.xml",
                                   home / "resources" / "factorypresets_tonewellfull.xml");
        KelvoAppServices services;
        services.defaults = defaults.get();
        services.files = &files;
        services.alerts = &alerts;
        services.notifications = &notifications;
        services.device = device;
        services.edition = "tonewellpadfull";
        services.audioConfig.kind = AudioIOConfig::Kind::Null;
        engine = std::make_unique<KelvoAppEngine>(services);
        IKelvoAppEngine::setShared(engine.get());
        main = MainViewController::create(
            ProductUI(std::string(BundleInfo::kIdentifierPrefix) + "tonewellpadfull", device));
        showStarted(*window, main);
    }
    ~RealEngineTablet()
    {
        window->setRootViewController(nullptr);
        main.reset();
        engine->stop();
        IKelvoAppEngine::setShared(nullptr);
    }
};

// Whether that list is the one the presets panel shows now.
bool onTop(const PresetsViewController& presets, const std::shared_ptr<PresetsListScreen>& list)
{
    return !presets.viewStack().empty() && presets.viewStack().back() == list;
}

// A click on a row of a presets list, left of its arrow, once the list has laid it out.
void clickRow(TestSupport::MessageLoop& loop, WindowHost& host, UXCustomTableListHelper& list, int index)
{
    loop.RunFor(500ms); // the list has slid in
    auto* row = dynamic_cast<PresetsVCPackItem*>(list.getViewControllerForIndex(index));
    ASSERT_TRUE(row && row->background) << "no row " << index;
    const auto bounds = row->background->bounds();
    UiWindowTest::clickAt(host, row->background->convertPointTo({bounds.midX() - 60, bounds.midY()}, nullptr),
                          kWindowScale);
}

} // namespace

TEST(MainScreenWindow, ClicksThroughThePresetsPopoverRecallAFactoryPresetAndTheAmpUnitShowsItsAmp)
{
    UI_WINDOW_TEST_NEEDS_DISPLAY();
    UI_WINDOW_TEST_NEEDS_XDOTOOL();
    TestSupport::MessageLoop loop;
    RealEngineTablet screen;
    auto& main = *screen.main;
    const int clean = KelvoAppEngine::indexForAmpProductCode("clean");
    const int crunch = KelvoAppEngine::indexForAmpProductCode("crunch");
    ASSERT_EQ(screen.engine->getEffectSelectedInSection(5), clean);
    WindowHost host(screen.window, kWindowScale, "main screen");
    UiWindowTest::capture(loop, host);

    UiWindowTest::click(host, *main.presetOpenButton(), kWindowScale);
    ASSERT_TRUE(
        loop.RunUntil([&] { return main.presets->popover() && main.presets->popover()->isPopoverVisible(); }, 5s));
    EXPECT_EQ(main.presets->popover()->popoverContentSize(), (Size{320, 416}));
    EXPECT_EQ(main.presetOpenButton()->value(), 1.0f);

    clickRow(loop, host, *main.presets->masterPackList(), 0); // "Preset Packs"
    ASSERT_TRUE(loop.RunUntil([&] { return onTop(*main.presets, main.presets->packList()); }, 5s));
    clickRow(loop, host, *main.presets->packList()->listHelper(), 0); // the edition's own pack
    ASSERT_TRUE(loop.RunUntil([&] { return onTop(*main.presets, main.presets->categoriesList()); }, 5s));
    clickRow(loop, host, *main.presets->categoriesList()->listHelper(), 1); // "Crunch"
    ASSERT_TRUE(loop.RunUntil([&] { return onTop(*main.presets, main.presets->presetsList()); }, 5s));
    ASSERT_EQ(main.presets->presetsList()->menuTitleText(), "Crunch");
    const Image listed = UiWindowTest::capture(loop, host);

    clickRow(loop, host, *main.presets->presetsList()->listHelper(), 0);
    ASSERT_TRUE(loop.RunUntil([&] { return screen.engine->getEffectSelectedInSection(5) == crunch; }, 5s))
        << "the preset's amp plays";
    EXPECT_TRUE(main.presets->popover()->isPopoverVisible()) << "a recall from the list keeps the popover";
    const Image recalled = UiWindowTest::capture(loop, host);

    // The amp unit's pixels outside the popover show the other amp.
    const PixelBox amp = boxInWindow(*main.amp->view());
    const PixelBox popover = boxInWindow(*main.presets->view());
    std::size_t changed = 0;
    for (int y = amp.minY; y < amp.maxY; ++y)
        for (int x = amp.minX; x < amp.maxX; ++x) {
            if (x >= popover.minX && x < popover.maxX && y >= popover.minY && y < popover.maxY)
                continue;
            const Pixel p = listed.pixelAt(x, y), q = recalled.pixelAt(x, y);
            if (std::abs(p.r - q.r) > 1 || std::abs(p.g - q.g) > 1 || std::abs(p.b - q.b) > 1)
                ++changed;
        }
    EXPECT_GT(changed, static_cast<std::size_t>((amp.maxX - amp.minX) * (amp.maxY - amp.minY) / 100))
        << "the amp unit shows the crunch amp";
}
