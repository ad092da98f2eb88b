// A global control learned from the MIDI Setup page through everything a player's learn
// passes: the main screen and its overlay, the real facade and MIDI binding, and a control
// change from a MIDI source.

#include "Application/Sources/AppEngine/KelvoAppEngine.h"
#include "Application/Sources/ExternalControl/Pages/ExternalControlMIDIViewController.h"
#include "Application/Sources/ExternalControl/Pages/ExternalControlViewController.h"
#include "Application/Sources/MainScreen/MainViewController.h"
#include "Application/Sources/Editions/Layout/ProductUI.h"
#include "Application/Sources/Editions/VornProductInformation.h"
#include "MTK/Nxux/UXDeferredAlert.h"
#include "Platform/Alerts/AlertSink.h"
#include "Platform/Midi/FakeMidiServices.h"
#include "Support/TempFolder.h"
#include "Support/UI/Host.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <vector>

using namespace Platform::UI;

namespace {

// MIDI services with one pedalboard plugged in, opened by the engine's binding.
struct PluggedPedalboard {
    // The device is added and the factory installed before an engine exists, so that services the
    // engine asks for later already see the pedalboard. The factory holds the world by shared
    // pointer: the services it makes share this one world and keep it alive.
    PluggedPedalboard()
    {
        source = world->AddDevice("Pedalboard", "Pedalboard Out");
        Platform::Midi::InstallMidiServicesFactory(
            [w = world] { return std::make_unique<Platform::Midi::FakeMidiServices>(w); });
    }
    // Takes the factory out again, so that tests running later in the same process do not get this
    // pedalboard.
    ~PluggedPedalboard() { Platform::Midi::InstallMidiServicesFactory(nullptr); }
    // Sends one three-byte control change. Channels count from 1 here but from 0 in the status
    // byte, so channel 1 gives 0xB0 and channel 16 gives 0xBF. Controller and value are MIDI data
    // bytes and have to stay within 0 to 127.
    void controlChange(int channel, int controller, int value)
    {
        Platform::Midi::MidiPacketList packets;
        const uint8_t bytes[] = {static_cast<uint8_t>(0xB0 | (channel - 1)), static_cast<uint8_t>(controller),
                                 static_cast<uint8_t>(value)};
        packets.Add(0, bytes);
        world->SendFromSource(source, packets);
    }
    std::shared_ptr<Platform::Midi::FakeMidiServices::World> world =
        std::make_shared<Platform::Midi::FakeMidiServices::World>();
    Platform::Midi::EndpointId source = 0;
};

// The tablet's main screen on the real engine, in the host's window.
struct RealTablet {
    RealTablet() : files(folders), alerts(sink), host("pad", &notices)
    {
        KelvoAppServices services;
        // The services are handed over as plain pointers to members of this struct. They are
        // declared before app, so they are destroyed after it.
        services.defaults = defaults.get();
        services.files = &files;
        services.alerts = &alerts;
        services.notifications = &notices;
        services.audioConfig.kind = AudioIOConfig::Kind::Null;
        app = std::make_unique<KelvoAppEngine>(services);
        // Has to come before the main screen is created, as that call is given the product but no
        // engine and the screen finds the engine through this shared pointer.
        IKelvoAppEngine::setShared(app.get());
        defaults->SetBool(ExternalControlMIDIViewController::kSkipAdsKey, true);
        // The main screen starts the engine and becomes its delegate, as at launch.
        main = MainViewController::create(product);
        EXPECT_TRUE(host.window().rotateTo(InterfaceOrientation::LandscapeLeft, 0));
        host.window().setRootViewController(main);
        host.advance(1);
    }
    // The engine drops its delegate while the main screen still exists, then the window and this
    // struct release the screen. The shared engine is cleared last, so it can still be reached
    // while the screen is torn down; app itself goes afterwards, with the members.
    ~RealTablet()
    {
        app->setDelegate(nullptr);
        host.window().setRootViewController(nullptr);
        main.reset();
        IKelvoAppEngine::setShared(nullptr);
    }
    // One rendered block: the binding reads what the MIDI source sent.
    void renderBlock()
    {
        // The inputs are 128 samples of silence and the outputs are thrown away; the call matters
        // for the MIDI it makes the engine read.
        std::vector<float> aux(128), in(128), left(128), right(128);
        app->dspEngine()->OnSamples(aux.data(), in.data(), left.data(), right.data(), 128, nullptr);
    }

    // The order of the members matters. The pedalboard comes first, so its factory is in place
    // before the engine is made and removed after the engine is gone. The JUCE initialiser also
    // encloses the engine's life, and folders needs home, from which it takes its paths.
    PluggedPedalboard pedalboard;
    juce::ScopedJuceInitialiser_GUI juce;
    TestSupport::TempFolder home;
    Platform::Folders folders = Platform::Folders::UnderRoot(home / "home", home / "resources");
    NXFileManager files;
    std::unique_ptr<Platform::UserDefaults> defaults = Platform::UserDefaults::InMemory();
    Platform::HeadlessAlertSink sink;
    UXDeferredAlert alerts;
    Platform::NotificationCenter notices;
    TestSupport::UI::Host host;
    Platform::DeviceInfo device = Platform::DeviceInfo::Named("pad").value_or(Platform::DeviceInfo());
    ProductUI product{std::string(BundleInfo::kIdentifierPrefix) + BundleInfo::kDefaultEdition, device};
    std::unique_ptr<KelvoAppEngine> app;
    std::shared_ptr<MainViewController> main;
};

} // namespace

TEST(MidiLearnEndToEnd, APlayControlLearnedFromTheSetupPageIsConfirmedShownAndKept)
{
    RealTablet screen;
    // Shows that starting the engine opened the pedalboard's source. Without that connection the
    // control change sent below would not arrive, and the test would fail much later.
    ASSERT_TRUE(screen.pedalboard.world->IsConnected(screen.pedalboard.source));
    auto& shell = *screen.main->externalControlBrowser;
    screen.main->onShowMidiBrowser();
    screen.host.advance(1);
    ASSERT_TRUE(shell.isOpen());
    auto midi =
        std::dynamic_pointer_cast<ExternalControlMIDIViewController>(shell.rootViewController()->midiViewController());
    shell.navigationController()->pushViewController(midi, false);
    midi->displaySettings();
    screen.host.advance(1);
    const auto& setup = midi->settingsViewController();
    ASSERT_EQ(shell.navigationController()->topViewController(), setup);
    ASSERT_FALSE(setup->ccButtonPlay->isHidden()) << "nothing learned yet";

    int completions = 0;
    const auto observer = screen.notices.AddObserver(ExternalControlMIDISettings::kLearnCompleteNotification,
                                                     [&completions](const Platform::Notification&) { ++completions; });
    setup->ccButtonPlay->sendActionsForControlEvents(kTouchUpInside);
    const auto overlay = screen.main->midiLiveAssociation();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->view()->superview(), shell.view()) << "a global learn waits over the panel";
    EXPECT_EQ(overlay->opInProgressLabel->text(), "Waiting...");

    // Channel 1, controller 20, full value. The message waits at the source's receiver until a
    // rendered block reads it, so sending alone does not complete the learn.
    screen.pedalboard.controlChange(1, 20, 127);
    screen.renderBlock();
    // The render thread's wake brings the success to the screen through the message loop.
    const auto received = [&] { return overlay->opInProgressLabel->text() == "Control received!"; };
    // Runs the message loop in slices of 5 ms, at most 1000 times or about five seconds, and stops
    // as soon as the label changes. If the success never comes, the check below reports it and the
    // test does not hang.
    for (int wait = 0; wait < 1000 && !received(); ++wait)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
    // The host's clock moves only by these calls, apart from the message loop. At 0.2 s the
    // overlay still shows the success and no completion is posted; 0.5 s later it is gone, so the
    // confirmation ends between 0.2 and 0.7 s.
    screen.host.advance(0.2);
    EXPECT_EQ(overlay->opInProgressLabel->text(), "Control received!");
    EXPECT_TRUE(overlay->mpIcon->isHighlighted());
    EXPECT_EQ(completions, 0);

    screen.host.advance(0.5);
    EXPECT_EQ(screen.main->midiLiveAssociation(), nullptr);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(setup->ccLabelPlay->text(), "20");
    EXPECT_FALSE(setup->ccLabelPlay->isHidden());
    EXPECT_TRUE(setup->ccButtonPlay->isHidden());
    // The three parts of the message are stored separately: the controller as 20, the channel
    // counted from 0, so channel 1 becomes 0, and the message type 0xB0 without its channel bits.
    EXPECT_EQ(screen.defaults->IntegerForKey("playbackLearnCC"), 20);
    EXPECT_EQ(screen.defaults->IntegerForKey("playbackLearnChannel"), 0);
    EXPECT_EQ(screen.defaults->IntegerForKey("playbackLearnMessage"), 0xB0);
}
