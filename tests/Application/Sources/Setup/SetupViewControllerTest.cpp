// The setup page against the fake engine: level labels and meters, latency, no-feedback,
// the input description and switches; and against the program's own engine, the switches
// writing their settings keys.

#include "Support/TempFolder.h"
#include "Support/UI/FakeAppEngine.h"
#include "Support/UI/FakeSharing.h"
#include "Support/UI/Host.h"

#include "Application/Sources/AppEngine/KelvoAppEngine.h"
#include "Application/Sources/Setup/SetupViewController.h"
#include "Application/Sources/SharingScreens/FTPSettingsViewController.h"
#include "Application/Sources/SharingScreens/SCSettingsViewController.h"
#include "MTK/Nxux/NXFileManager.h"
#include "MTK/Nxux/Widgets/UXSharedMappedImages.h"
#include "MTK/Nxux/Widgets/WidgetClasses.h"
#include "Platform/UI/Drawing/ImageStore.h"
#include "Platform/UI/Drawing/ResourceRoots.h"
#include "Platform/UI/Layout/LayoutLoader.h"
#include "Platform/UI/Navigation/NavigationController.h"
#include "Platform/UI/Views/BarButtonItem.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

namespace {

using namespace Platform::UI;

// Holds what a setup page needs to run: images, layouts, a window host and the fake engine. Tests
// set the engine's fields, call open(), then tap through touch() and look at the controls or at
// the engine's call log.
struct Page {
    explicit Page(const char* model = "phone") : host(model)
    {
        // The class registry is shared by the whole process, so the static makes registration run
        // once, however many pages the tests build. The comma expression exists just to give the
        // static a value.
        static const bool registered = (registerWidgetClasses(ClassRegistry::shared()),
                                        SetupViewController::registerClass(ClassRegistry::shared()), true);
        (void)registered;
        // The installed loader is a member of this object, so the destructor has to uninstall it
        // before the member goes. Otherwise the global pointer would dangle into the next test.
        LayoutLoader::install(&loader);
        // A layout error becomes a test failure, even when the test itself never looks at the
        // broken control.
        loader.setErrorHandler([](const std::string& line) { ADD_FAILURE() << line; });
    }
    ~Page() { LayoutLoader::install(nullptr); }
    // Loads the page as the engine stands now.
    SetupViewController& open()
    {
        // Each call builds a new controller and drops the fixture's hold on the one before, so
        // don't use an earlier returned reference after calling this again. Engine fields meant
        // for the page's first state must be set before the call.
        setup = std::make_shared<SetupViewController>();
        host.window().addSubview(setup->view());
        return *setup;
    }
    // A tap on a control where it shows (scroll it into view first).
    void touch(const std::shared_ptr<View>& control)
    {
        // Controls outside the scroll view, such as those on a pushed account page, are tapped
        // where they stand.
        if (setup && control->isDescendantOf(setup->scrollView.get())) {
            const Rect inContent = control->convertRectTo(control->bounds(), setup->scrollContent.get());
            const float shown = setup->scrollView->bounds().height();
            // Scrolls just far enough to leave 10 points below the control, and never above the
            // top. With 480 points shown, a control ending at 700 gives an offset of 230, and one
            // ending at 100 gives 0.
            setup->scrollView->setContentOffset({0, std::max(0.0f, inContent.maxY() + 10 - shown)});
        }
        const Rect bounds = control->bounds();
        // The tap goes in at the control's centre through the host, not straight to its action, so
        // a disabled control gets the chance to ignore it.
        host.tap(control->convertPointTo({bounds.midX(), bounds.midY()}, nullptr));
    }
    bool called(const std::string& call) const
    {
        // Matches the whole text of a call anywhere in the log, so an earlier identical call
        // satisfies it too. To show that nothing was called, compare the log's size instead.
        return std::find(engine.calls.begin(), engine.calls.end(), call) != engine.calls.end();
    }

    // The order of these members matters. The loader takes the address of the images, so they come
    // first, and the controller comes last so that the fixture lets go of it before the engine and
    // the host are destroyed.
    ImageStore images{imageFolders({}), false};
    LayoutLoader loader{layoutFolders({}), &images, true};
    TestSupport::UI::Host host;
    TestSupport::UI::FakeAppEngine engine;
    std::shared_ptr<SetupViewController> setup;
};

// Images are told apart by the address of their body, which spares comparing pixels. This relies
// on the pool giving the same body for the same name.
const Image::Body* imageBody(const std::string& name) { return UXImagesPool::shared().imageNamed(name).body(); }

TEST(SetupPage, LevelLabelsReadTheSlidersOnAPlusMinusFifteenScale)
{
    Page page;
    auto& setup = page.open();
    const struct {
        float position;
        // The label is (position - 0.5) × 30 without its fraction: 0.6 gives +3 and 0.2 gives -9.
        // At 0.51 the result is 0.3, which must read as a plain 0 with no sign.
        const char* label;
    } cases[] = {{0.5f, "0"}, {1.0f, "+15"}, {0.0f, "-15"}, {0.51f, "0"}, {0.6f, "+3"}, {0.2f, "-9"}};
    for (const auto& c : cases) {
        setup.volumeInSlider->setValue(c.position);
        setup.volumeOutSlider->setValue(c.position);
        // The test sets the values from code and then runs the actions itself, since it is the
        // actions that are checked for carrying a value to the label, the engine and the bar.
        setup.onVolumeInTouched();
        setup.onVolumeOutTouched();
        EXPECT_EQ(setup.volumeInLabel->text(), c.label) << c.position;
        EXPECT_EQ(setup.volumeOutLabel->text(), c.label) << c.position;
        EXPECT_FLOAT_EQ(page.engine.levelIn(), c.position);
        EXPECT_FLOAT_EQ(page.engine.levelOut(), c.position);
        EXPECT_NEAR(setup.volumeInMeter->value(), c.position, 0.05f) << "the bar follows the slider";
    }
    // std::to_string writes six decimals, so the expected entry ends in 0.200000.
    EXPECT_TRUE(page.called("setLevelIn " + std::to_string(0.2f)));
    // A double tap puts either slider back at 0.5, through its action.
    for (const auto& slider : {setup.volumeInSlider, setup.volumeOutSlider}) {
        // No time passes between the two taps, so they count as one double tap.
        page.touch(slider);
        page.touch(slider);
        EXPECT_FLOAT_EQ(slider->value(), 0.5f);
        // A second of rest keeps the next slider's first tap from being joined to this pair.
        page.host.advance(1.0);
    }
    EXPECT_FLOAT_EQ(page.engine.levelIn(), 0.5f);
    EXPECT_FLOAT_EQ(page.engine.levelOut(), 0.5f);
    EXPECT_EQ(setup.volumeInLabel->text(), "0");

    // The page starts from the engine's levels; the live meters follow every 0.04 s while it shows.
    page.engine.levels[0] = 0.7f;
    // The level was changed first because the page reads it while loading: (0.7 - 0.5) × 30 gives
    // the +6 below.
    auto& again = page.open();
    EXPECT_FLOAT_EQ(again.volumeInSlider->value(), 0.7f);
    EXPECT_EQ(again.volumeInLabel->text(), "+6");
    // The fake's meters are in the order input, left output, right output. Three different values
    // would expose a mix-up between them.
    page.engine.meters[0] = 0.25f, page.engine.meters[1] = 0.5f, page.engine.meters[2] = 0.75f;
    again.viewDidAppear(false);
    // Just over one 0.04 s period, so a single reading has to be enough.
    page.host.advance(0.045);
    EXPECT_NEAR(again.meterIn->value(), 0.25f, 0.05f);
    EXPECT_NEAR(again.meterOutLeft->value(), 0.5f, 0.05f);
    EXPECT_NEAR(again.meterOutRight->value(), 0.75f, 0.05f);
    // The live meters would read about a dozen more times in the next 0.5 s, so an unchanged count
    // shows that leaving the page stopped them.
    const int reads = page.engine.meterReads;
    again.viewDidDisappear(false);
    page.host.advance(0.5);
    EXPECT_EQ(page.engine.meterReads, reads);
}

// What a newcomer sees on the rendered page: a titled page with a way out, sliders with a
// track, position bars lit to the slider's place, meters dark at silence and lit from
// green upwards, and two channel switches told apart.
TEST(SetupPage, EveryControlShowsWhatItIsAndWhereItStands)
{
    Page page;
    auto& setup = page.open();
    EXPECT_EQ(setup.navigationItem().title, SetupViewController::kTitle);
    ASSERT_NE(setup.navigationItem().rightBarButtonItem, nullptr);
    EXPECT_EQ(setup.navigationItem().rightBarButtonItem->title(), "Done");
    int done = 0;
    setup.setOnDone([&] { ++done; });
    // Runs the button's action directly, without a tap, and the counter shows that it fires
    // exactly once.
    setup.navigationItem().rightBarButtonItem->perform();
    EXPECT_EQ(done, 1);

    setup.viewDidAppear(false);
    page.host.advance(0.1); // the meters read silence
    const Image picture = page.host.render("setup-page");
    // Takes a point in the view's own coordinates, converts it to the window's and multiplies by
    // the picture's scale, since the picture is measured in pixels and the views in points.
    const auto pixelAt = [&](const View& view, float x, float y) {
        const Point at = view.convertPointTo({x, y}, nullptr);
        return picture.pixelAt(static_cast<int>(at.x * picture.scale()), static_cast<int>(at.y * picture.scale()));
    };
    // Yellow has too much red to pass as green. It counts as warm together with orange and red,
    // while white and grey fail both tests.
    const auto isGreen = [](Pixel p) { return p.g > 150 && p.r < 120; };
    const auto isWarm = [](Pixel p) { return p.r > 150 && p.b < 100; };
    // A spot near the content's corner stands for the bare background that the tracks must differ
    // from.
    const Pixel page_ = pixelAt(*setup.scrollContent, 5, 5);

    for (const auto& slider : {setup.volumeInSlider, setup.volumeOutSlider}) {
        // The thumb has to be in the middle for the track's ends to be uncovered.
        ASSERT_FLOAT_EQ(slider->value(), 0.5f);
        // Near the track's ends, away from the thumb in the middle.
        const Rect track = slider->frame().insetBy(34, 0);
        // A frame is given in the superview's coordinates, so the conversion starts from the
        // superview and not from the slider.
        const Point end = slider->superview()->convertPointTo({track.minX() + 4, track.midY()}, nullptr);
        const Pixel p =
            picture.pixelAt(static_cast<int>(end.x * picture.scale()), static_cast<int>(end.y * picture.scale()));
        EXPECT_NE(p, page_) << "the slider's track shows beside its thumb";
    }
    for (const auto& bar : {setup.volumeInMeter, setup.volumeOutMeter}) {
        const Rect b = bar->bounds();
        // Two points above the bottom edge lies inside the lowest segment. The dark check below
        // samples ten points under the top edge.
        EXPECT_TRUE(isGreen(pixelAt(*bar, b.midX(), b.maxY() - 2))) << "its lowest segment is green";
        EXPECT_FALSE(isGreen(pixelAt(*bar, b.midX(), b.minY() + 10)) || isWarm(pixelAt(*bar, b.midX(), b.minY() + 10)))
            << "at 0.5 the bar's top stays dark";
    }
    for (const auto& meter : {setup.meterIn, setup.meterOutLeft, setup.meterOutRight}) {
        const Rect b = meter->bounds();
        const Pixel lowest = pixelAt(*meter, b.midX(), b.maxY() - 2);
        EXPECT_FALSE(isGreen(lowest) || isWarm(lowest)) << "nothing lights at silence";
    }
    page.engine.meters[0] = 0.3f;
    page.host.advance(0.1);
    // The first picture is a still taken at silence, so the lit meter needs a new rendering, after
    // time for the meters to be read again.
    const Image playing = page.host.render("setup-page-playing");
    const Point low =
        setup.meterIn->convertPointTo({setup.meterIn->bounds().midX(), setup.meterIn->bounds().maxY() - 2}, nullptr);
    EXPECT_TRUE(
        isGreen(playing.pixelAt(static_cast<int>(low.x * playing.scale()), static_cast<int>(low.y * playing.scale()))))
        << "a signal lights the meter from green upwards";

    // Different bodies mean different pictures, so this fails if both switches were given the same
    // caption.
    EXPECT_NE(setup.firstChannelSwitch->imageForState(kStateNormal).body(),
              setup.secondChannelSwitch->imageForState(kStateNormal).body())
        << "the two input channels have captions of their own";
}

TEST(SetupPage, LatencyButtonsExcludeEachOtherAndRestWhileTheBufferIsNotOurs)
{
    Page page;
    auto& setup = page.open();
    EXPECT_EQ(setup.lowLatencyButton->value(), 1.0f);
    EXPECT_TRUE(setup.abnormalBuffersizeLabel->isHidden());
    page.touch(setup.ultraLowLatencyButton);
    EXPECT_EQ(setup.ultraLowLatencyButton->value(), 1.0f);
    EXPECT_EQ(setup.lowLatencyButton->value(), 0.0f);
    EXPECT_TRUE(page.called("setUltraLowBufferSize 1"));
    page.touch(setup.lowLatencyButton);
    EXPECT_EQ(setup.ultraLowLatencyButton->value(), 0.0f);
    EXPECT_TRUE(page.called("setUltraLowBufferSize 0"));

    struct Case {
        const char* what;
        bool normal, interApp, routing;
    };
    // Each case breaks one condition and leaves the others in order, so each must be enough by
    // itself to disable both buttons and show the label.
    for (const Case& c : {Case{"another buffer size", false, false, false}, Case{"inter-app audio", true, true, false},
                          Case{"the routing host", true, false, true}}) {
        page.engine.normalBuffer = c.normal;
        page.engine.interAppConnected = c.interApp;
        page.engine.routingHostConnected = c.routing;
        // The test changes the fake's fields directly and then calls the page's handler itself to
        // have the new state taken in.
        setup.buffersizeChangeDetected();
        EXPECT_FALSE(setup.lowLatencyButton->isUserInteractionEnabled()) << c.what;
        EXPECT_FALSE(setup.ultraLowLatencyButton->isUserInteractionEnabled()) << c.what;
        EXPECT_FALSE(setup.abnormalBuffersizeLabel->isHidden()) << c.what;
        // The log already holds the setUltraLowBufferSize calls made above, so searching it would
        // prove nothing. Its size must stay the same after the tap.
        const auto calls = page.engine.calls.size();
        page.touch(setup.ultraLowLatencyButton);
        EXPECT_EQ(page.engine.calls.size(), calls) << c.what;
    }
}

TEST(SetupPage, NoFeedbackStepsThroughItsThreeImagesAndRestsOnADigitalInput)
{
    Page page;
    page.engine.inputRoute = "MicrophoneWired";
    page.engine.noFeedbackModeAnswer = 0;
    auto& setup = page.open();
    int asked = 0;
    setup.setShowWhatListening([&asked] { ++asked; });
    std::vector<const Image::Body*> shown;
    // Starting from mode 0, three taps go through all the modes and return to 0. The body shown
    // after each tap is collected, so the comparison below checks the order as well as the images.
    for (int tap = 0; tap < 3; ++tap) {
        page.touch(setup.noFeedback);
        shown.push_back(setup.noFeedback->imageForState(kStateNormal).body());
        // The pressed state needs the new image as well, or the button would show a different mode
        // while held down.
        EXPECT_EQ(setup.noFeedback->imageForState(kStateHighlighted).body(), shown.back());
    }
    EXPECT_EQ(shown, (std::vector<const Image::Body*>{imageBody("SetupOnON.png"), imageBody("SetupAutoON.png"),
                                                      imageBody("SetupOnOFF.png")}));
    EXPECT_EQ(page.engine.noFeedbackModeAnswer, 0) << "back where it started";
    EXPECT_EQ(asked, 3) << "the headphones question follows each change";

    page.engine.inputRoute = "USBAudio";
    // The route was changed behind the page's back, so both updates are called by hand.
    setup.updateMicConnected();
    setup.updateNoFeedbackMode();
    EXPECT_FALSE(setup.noFeedback->isEnabled());
    EXPECT_FLOAT_EQ(setup.noFeedback->alpha(), 0.7f);
    EXPECT_EQ(setup.whatMicConnected->text(), "Input:Digital Audio");
    // A tap on the disabled button must leave the mode at 0.
    page.touch(setup.noFeedback);
    EXPECT_EQ(page.engine.noFeedbackModeAnswer, 0);
}

TEST(SetupPage, TheInputDescriptionAndTheSwitchesFollowRoutesChannelsAndMonitoring)
{
    Page page;
    // A route that is not recognised and an empty one must both read as unsupported. The page is
    // opened anew for each route, so the text comes from loading and not from a later update.
    for (const auto& [route, text] :
         {std::pair{"MicrophoneBuiltIn", "Input:Built-in microphone"},
          std::pair{"MicrophoneWired", "Input:Headset jack"}, std::pair{"USBAudio", "Input:Digital Audio"},
          std::pair{"LineInSomewhere", "Input:Unsupported"}, std::pair{"", "Input:Unsupported"}}) {
        page.engine.inputRoute = route;
        EXPECT_EQ(page.open().whatMicConnected->text(), text) << route;
    }

    // The built-in microphone switch only with that microphone in and headphones out.
    struct Mic {
        const char* input;
        const char* output;
        bool hasMic, usable;
    };
    // The first row meets all three conditions. Each of the others fails just one: the output, the
    // input, or having the microphone at all.
    for (const Mic& m :
         {Mic{"MicrophoneBuiltIn", "Headphones", true, true}, Mic{"MicrophoneBuiltIn", "Speaker", true, false},
          Mic{"MicrophoneWired", "Headphones", true, false}, Mic{"MicrophoneBuiltIn", "Headphones", false, false}}) {
        page.engine.inputRoute = m.input;
        page.engine.outputRoute = m.output;
        page.engine.builtInMic = m.hasMic;
        auto& setup = page.open();
        EXPECT_EQ(setup.builtInMic->isEnabled(), m.usable) << m.input << " " << m.output;
        EXPECT_FLOAT_EQ(setup.builtInMic->alpha(), m.usable ? 1.0f : 0.7f);
    }

    // Channels: one input channel disables both; monitor mode turns both off and disables them.
    page.engine.builtInMic = true;
    // The loop above ended without a built-in microphone, so the usable combination is set up
    // again. The tap on the microphone switch further down depends on it.
    page.engine.inputRoute = "MicrophoneBuiltIn";
    page.engine.outputRoute = "Headphones";
    // Channels count from 0, so 1 selects the second switch and tapping the first one sends 0.
    page.engine.preferredChannel = 1;
    auto& setup = page.open();
    EXPECT_TRUE(setup.firstChannelSwitch->isEnabled());
    EXPECT_EQ(setup.secondChannelSwitch->value(), 1.0f);
    page.touch(setup.firstChannelSwitch);
    EXPECT_TRUE(page.called("setPreferredInputChannel 0"));
    EXPECT_EQ(setup.firstChannelSwitch->value(), 1.0f);
    EXPECT_EQ(setup.secondChannelSwitch->value(), 0.0f);
    // A disabled switch would swallow the tap, and the monitoring checks below would then fail for
    // the wrong reason.
    ASSERT_TRUE(setup.builtInMic->isEnabled());
    page.touch(setup.builtInMic);
    EXPECT_TRUE(page.called("setInputMonitorMode 1"));
    for (const auto& channel : {setup.firstChannelSwitch, setup.secondChannelSwitch}) {
        EXPECT_FALSE(channel->isEnabled());
        EXPECT_EQ(channel->value(), 0.0f);
    }
    // Monitoring is switched off again so that the channel count alone explains the disabled
    // switches.
    page.engine.switches.inputMonitor = false;
    for (int channels : {1, 0}) {
        page.engine.inputChannels = channels;
        setup.updatePreferredChannelButtons();
        EXPECT_FALSE(setup.firstChannelSwitch->isEnabled()) << channels;
        EXPECT_FALSE(setup.secondChannelSwitch->isEnabled()) << channels;
    }

    // Background audio flips the engine's own value, whatever the switch showed.
    page.engine.backgroundAudioAnswer = true;
    // The switch is set to disagree with the engine on purpose. Flipping the engine's true sends
    // 0, whereas flipping the switch's own 0 would have sent 1.
    setup.backgroundAudio->setValue(0);
    page.touch(setup.backgroundAudio);
    EXPECT_TRUE(page.called("setBackgroundAudio 0"));
    EXPECT_EQ(setup.backgroundAudio->value(), 0.0f);

    page.engine.routingHostConnected = true;
    setup.updateMicConnected();
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // the prefix.
    EXPECT_EQ(setup.whatMicConnected->text().rfind("Input:", 0), 0u);
    EXPECT_FALSE(setup.backgroundAudio->isEnabled());
    EXPECT_FALSE(setup.builtInMic->isEnabled()) << "the routing host's output is not connected";

    EXPECT_EQ(setup.debugLabel->text(), "[0]");
    EXPECT_EQ(setup.systemInfoLabel->text().rfind("Ver 0.1 (", 0), 0u);
}

// The setup page's account pages on the fake engine's sharing services: the settings and
// credential file they read and store, the alerts they show.
struct AccountPages : Page {
    // Unlike the plain page, the setup controller here sits at the root of a navigation
    // controller, so its account pages have somewhere to be pushed or presented. The tablet flag
    // picks both the host model and the controller's own mode.
    explicit AccountPages(bool tablet) : Page(tablet ? "pad" : "phone")
    {
        engine.alertsTarget = &alerts;
        setup = std::make_shared<SetupViewController>(false, tablet);
        navigation = std::make_shared<NavigationController>(setup);
        host.setRoot(navigation);
    }
    // The pages go before the services they hold on to.
    ~AccountPages()
    {
        // The setup controller is a member of the base, so left alone it would outlive the alerts
        // and the sharing services declared in this struct. Taking the root off the host and
        // dropping both controllers here avoids that.
        host.setRoot(nullptr);
        navigation.reset();
        setup.reset();
    }
    // The page a tap on the button shows, once it has come in.
    std::shared_ptr<SharingAccountPage> open(const std::shared_ptr<Button>& button)
    {
        touch(button);
        // Half a second lets the transition finish, so the returned page is in the window and can
        // be tapped.
        host.advance(0.5);
        // Any button other than the FTP one is taken to mean the SoundCloud page. The result is
        // null if the page was not created or is of another type, so callers check it before use.
        return std::dynamic_pointer_cast<SharingAccountPage>(button == setup->ftpButton ? setup->mpFTPSettings
                                                                                        : setup->mpSCSettings);
    }
    std::vector<std::string> shownMessages() const
    {
        std::vector<std::string> messages;
        for (const auto& alert : sink.Shown())
            messages.push_back(alert.message);
        return messages;
    }

    // The sharing services are built from the alerts and a path in the folder, and the alerts from
    // the sink, so this order must be kept.
    TestSupport::TempFolder home;
    Platform::HeadlessAlertSink sink;
    UXDeferredAlert alerts{sink};
    TestSupport::UI::FakeSharing sharing{engine, alerts, home / "credentials.json"};
    std::shared_ptr<NavigationController> navigation;
};

TEST(SetupPage, TheAccountPagesArePushedOnAPhoneAndShownAsFormSheetsOnATablet)
{
    // Each kind of device gets a fixture of its own, so no page carries over from the phone to the
    // tablet.
    for (const bool tablet : {false, true}) {
        SCOPED_TRACE(tablet ? "tablet" : "phone");
        AccountPages pages(tablet);
        auto& setup = *pages.setup;
        for (const auto& [button, title] :
             {std::pair{setup.ftpButton, "FTP"}, std::pair{setup.scButton, "SoundCloud"}}) {
            ASSERT_NE(button, nullptr);
            const auto page = pages.open(button);
            ASSERT_NE(page, nullptr) << title;
            EXPECT_EQ(page->title(), title);
            ASSERT_TRUE(page->isViewLoaded());
            // Being loaded is not enough: a view without a window is not on screen.
            EXPECT_NE(page->view()->window(), nullptr) << title;
            if (tablet) {
                EXPECT_EQ(setup.presentedViewController(), page);
                EXPECT_EQ(page->modalPresentationStyle(), ModalPresentationStyle::FormSheet);
                EXPECT_EQ(page->view()->bounds().size, (Size{540, 620}));
                // A sheet is presented over the setup page, so the navigation stack must still
                // hold that one page.
                EXPECT_EQ(pages.navigation->viewControllers().size(), 1u);
            } else {
                EXPECT_EQ(pages.navigation->topViewController(), page);
            }
            pages.touch(page->doneButton);
            pages.host.advance(0.5);
            EXPECT_EQ(setup.presentedViewController(), nullptr);
            EXPECT_EQ(pages.navigation->topViewController(), pages.setup) << "back on the setup page";
            // Comparing pointers shows that the controller is kept and reused, not built again on
            // each tap.
            EXPECT_EQ(pages.open(button), page) << "the same page opens again, as it was left";
            // Closes the page once more, so the next button is tapped on the setup page itself.
            pages.touch(page->doneButton);
            pages.host.advance(0.5);
        }
    }
}

TEST(SetupPage, TheAccountPagesShowTheStoredAccountsAndCheckThroughTheApplicationsServices)
{
    AccountPages pages(true);
    // Stored before the page opens, because the fields are expected to hold the accounts as soon
    // as it appears. The last FTP value is a flag and has no text field, which is why four texts
    // are compared.
    ASSERT_TRUE(pages.sharing.sharingAccounts().storeFtp({"ftp.example.org", "ada", "secret", "/mixes", false}));
    ASSERT_TRUE(pages.sharing.sharingAccounts().storeSoundCloud({"ada", "other secret"}));

    const auto ftp = pages.open(pages.setup->ftpButton);
    ASSERT_NE(ftp, nullptr);
    std::vector<std::string> shown;
    for (const auto& field : ftp->fields)
        shown.push_back(field->text());
    EXPECT_EQ(shown, (std::vector<std::string>{"ftp.example.org", "ada", "secret", "/mixes"}));
    // Off the network the check asks for Wi-Fi; on it, the first empty field is named.
    pages.sharing.online = false;
    // Return in the last field starts the check, so that field has to be the first responder
    // before the key is pressed.
    ftp->fields[3]->becomeFirstResponder();
    pages.host.window().pressReturn();
    pages.sharing.online = true;
    ftp->fields[0]->setText("");
    ftp->fields[3]->becomeFirstResponder();
    pages.host.window().pressReturn();
    // The alerts are deferred, so time must pass before they reach the sink. Both messages are
    // then compared in the order they were shown.
    pages.host.advance(0.5);
    EXPECT_EQ(pages.shownMessages(),
              (std::vector<std::string>{"You are not connected to a Wi-Fi network. Please connect and retry.",
                                        "Please enter your server URL."}));
    // The server field was emptied, yet the stored account keeps its old value because the check
    // failed.
    EXPECT_EQ(pages.sharing.sharingAccounts().ftp().server, "ftp.example.org") << "nothing stored";
    pages.touch(ftp->doneButton);
    pages.host.advance(0.5);

    // This build has no upload service: the page says so and sends nothing.
    pages.sink.Clear();
    const auto sc = pages.open(pages.setup->scButton);
    ASSERT_NE(sc, nullptr);
    // Guards the two indexed reads that follow.
    ASSERT_EQ(sc->fields.size(), 2u);
    EXPECT_EQ(sc->fields[0]->text(), "ada");
    EXPECT_EQ(sc->fields[1]->text(), "other secret");
    sc->fields[1]->becomeFirstResponder();
    pages.host.window().pressReturn();
    pages.host.advance(0.5);
    EXPECT_EQ(pages.shownMessages(), (std::vector<std::string>{"This service is not set up in this build."}));
    EXPECT_TRUE(sc->mpCancelButton->isHidden());
}

// The program's own engine on the null device, in-memory settings.
struct RealEngine {
    // The engine receives plain pointers to the members below, so they must outlive it. It is
    // declared last and therefore destroyed first. The sink likewise comes before the alerts built
    // on it.
    explicit RealEngine(const Platform::Folders& home) : files(home), alerts(sink)
    {
        KelvoAppServices services;
        services.defaults = defaults.get();
        services.files = &files;
        services.alerts = &alerts;
        services.notifications = &notifications;
        services.audioConfig.kind = AudioIOConfig::Kind::Null;
        app = std::make_unique<KelvoAppEngine>(services);
        app->initEngine();
    }
    // Declared first so that JUCE is initialised before the engine is created and shut down after
    // it is gone.
    juce::ScopedJuceInitialiser_GUI juce;
    NXFileManager files;
    std::unique_ptr<Platform::UserDefaults> defaults = Platform::UserDefaults::InMemory();
    Platform::HeadlessAlertSink sink;
    UXDeferredAlert alerts;
    Platform::NotificationCenter notifications;
    std::unique_ptr<KelvoAppEngine> app;
};

TEST(SetupPage, EachSwitchWritesItsSettingsKeyInTheEngine)
{
    Page page;
    TestSupport::TempFolder home;
    RealEngine real(Platform::Folders::UnderRoot(home.Path(), home.Path() / "resources"));
    // Has to happen before the page opens, so that the page works with the real engine from the
    // start.
    IKelvoAppEngine::setShared(real.app.get());
    auto& setup = page.open();
    struct Case {
        std::shared_ptr<UXSwitch> control;
        const char* key;
    };
    for (const Case& c :
         {Case{setup.autoSleep, "autoSleep"}, Case{setup.retainSettings, "retainSettings"},
          Case{setup.playbackMonitoring, "playbackMonitorMode"}, Case{setup.recorderPreRoll, "recorderPreRoll"}}) {
        const bool before = real.defaults->BoolForKey(c.key);
        // A key that has not been stored gives nothing to compare with, so the switch is then
        // compared with itself and the check passes. It bites only for keys that already exist.
        EXPECT_EQ(c.control->value() != 0.0f, real.defaults->KeyExists(c.key) ? before : c.control->value() != 0.0f)
            << c.key;
        page.touch(c.control);
        EXPECT_TRUE(real.defaults->KeyExists(c.key)) << c.key;
        EXPECT_EQ(real.defaults->BoolForKey(c.key), c.control->value() != 0.0f) << c.key;
        // The second tap covers the way back, so both the on and the off value are seen to reach
        // the settings.
        page.touch(c.control);
        EXPECT_EQ(real.defaults->BoolForKey(c.key), c.control->value() != 0.0f) << c.key;
    }
    // The real engine is destroyed before the page, being declared after it. Putting the fake back
    // keeps the shared pointer valid while the page is taken down.
    IKelvoAppEngine::setShared(&page.engine);
}

} // namespace
