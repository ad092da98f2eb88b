// The studio controls' generated layouts load, strictly, through their own classes on both
// idioms: every image found, every action known, and the outlets the controllers use bound.

#include "Application/Sources/Daw/Gui/ChannelStrip/AudioChannelStrip.h"
#include "Application/Sources/Daw/Gui/ChannelStrip/AudioHeaderViewController.h"
#include "Application/Sources/Daw/Gui/ChannelStrip/DrumsChannelStrip.h"
#include "Application/Sources/Daw/Gui/ChannelStrip/DrumsHeaderViewController.h"
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineManager.h"
#include "Application/Sources/Daw/Gui/Transport/TransportViewController.h"
#include "Platform/UI/Drawing/ImageStore.h"
#include "Platform/UI/Drawing/ResourceRoots.h"
#include "Platform/UI/Layout/LayoutLoader.h"
#include "Support/UI/FakeAppEngine.h"
#include "Support/UI/Host.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

namespace {

// Makes one layout loader the installed one for as long as this object lives, and turns each line
// it reports into a test failure. A test creates it before asking any controller for its view,
// because that is when the layout is loaded.
struct StrictLayouts {
    explicit StrictLayouts(bool tablet) : images(Platform::UI::imageFolders({}), tablet)
    {
        Platform::UI::LayoutLoader::install(&loader);
        loader.setErrorHandler([](const std::string& line) { ADD_FAILURE() << line; });
    }
    // The installed pointer is cleared in the destructor's body, which runs before the loader
    // member is destroyed.
    ~StrictLayouts() { Platform::UI::LayoutLoader::install(nullptr); }

    // Starts JUCE's message handling for the life of the object. It is declared first, so it is up
    // before the images and the loader and goes down after them.
    juce::ScopedJuceInitialiser_GUI juce;
    Platform::UI::ImageStore images;
    // The loader takes the address of images, so it has to be declared after it.
    Platform::UI::LayoutLoader loader{Platform::UI::layoutFolders({}), &images, true};
};

TEST(StudioControlsLayouts, TheTransportBarBindsEveryButtonOnBothIdioms)
{
    // Each round builds its own engine, host and loader, so nothing loaded for the phone is reused
    // for the tablet.
    for (const bool tablet : {false, true}) {
        SCOPED_TRACE(tablet ? "tablet" : "phone");
        TestSupport::UI::FakeAppEngine engine;
        TestSupport::UI::Host host(tablet ? "pad" : "phone");
        StrictLayouts layouts(tablet);
        auto bar = std::make_shared<TransportViewController>(TransportViewController::Setup{tablet, !tablet});
        // Asking for the view is what loads the layout and binds the outlets. Before this they
        // cannot be checked.
        bar->view();
        // The list holds addresses, so the shared pointers are not copied. A braced list has a
        // single element type, so outlets can share a loop when their pointer types match.
        for (const auto* outlet : {&bar->playButton, &bar->recordButton, &bar->metronomeButton, &bar->gridButton})
            EXPECT_NE(*outlet, nullptr);
        for (const auto* outlet : {&bar->bpmButton, &bar->undoButton, &bar->redoButton})
            EXPECT_NE(*outlet, nullptr);
        EXPECT_NE(bar->rewindButton, nullptr);
        EXPECT_NE(bar->metronomeImage, nullptr);
        EXPECT_TRUE(bar->metronomeImage->isHidden()) << "only the silent metronome shows it";
        EXPECT_NE(bar->bpmLabel, nullptr);
        // This one is an ASSERT because the next line dereferences the pointer.
        ASSERT_NE(bar->scrollView, nullptr);
        // The phone's bar scrolls and the tablet's does not.
        EXPECT_EQ(bar->scrollView->isScrollEnabled(), !tablet);
        // These three buttons are required on the tablet, and the test makes no claim about them
        // on the phone.
        if (tablet) {
            EXPECT_NE(bar->navigatorButton, nullptr);
            EXPECT_NE(bar->browserButton, nullptr);
            EXPECT_NE(bar->newDocumentButton, nullptr);
        }
    }
}

TEST(StudioControlsLayouts, TheStripsBindTheirControlsOnBothIdioms)
{
    for (const bool tablet : {false, true}) {
        SCOPED_TRACE(tablet ? "tablet" : "phone");
        TestSupport::UI::FakeAppEngine engine;
        TestSupport::UI::Host host(tablet ? "pad" : "phone");
        StrictLayouts layouts(tablet);
        auto audio = std::make_shared<AudioChannelStrip>(4, ChannelStripViewController::Setup{tablet, false});
        auto drums = std::make_shared<DrumsChannelStrip>(ChannelStripViewController::Setup{tablet, false});
        // The casts to the common base give the braced list one element type, so both kinds of
        // strip pass through the same checks.
        for (ChannelStripViewController* strip : {static_cast<ChannelStripViewController*>(audio.get()),
                                                  static_cast<ChannelStripViewController*>(drums.get())}) {
            strip->view();
            EXPECT_NE(strip->volumeSlider, nullptr);
            EXPECT_NE(strip->muteButton, nullptr);
            EXPECT_NE(strip->soloButton, nullptr);
            EXPECT_NE(strip->send1Knob, nullptr);
            EXPECT_NE(strip->masterButton, nullptr);
            // Comparing the null test with the idiom checks both ways at once: the control must be
            // bound on the idiom that has it and must be absent on the other.
            EXPECT_EQ(strip->padMeter != nullptr, tablet);
            EXPECT_EQ(strip->eqHiKnob != nullptr, tablet);
            EXPECT_EQ(strip->send2Knob != nullptr, tablet);
            EXPECT_EQ(strip->analogMeter != nullptr, !tablet);
        }
        EXPECT_NE(audio->panKnob, nullptr);
        EXPECT_EQ(drums->panKnob, nullptr) << "the drum strip has no pan";
        EXPECT_NE(audio->fxButton, nullptr);
        EXPECT_NE(audio->recArmButton, nullptr);
        EXPECT_NE(audio->fxEditButton, nullptr);
        ASSERT_NE(audio->trackLabel, nullptr);
        // The strip was made for index 4, and its labels count from one.
        EXPECT_EQ(audio->trackLabel->text(), "5");
        EXPECT_EQ(audio->recArmLabel->text(), "5");
    }
}

TEST(StudioControlsLayouts, TheTabletsHeadersBindTheirSwitches)
{
    TestSupport::UI::FakeAppEngine engine;
    TestSupport::UI::Host host("pad");
    StrictLayouts layouts(true);
    // The item is default-constructed and belongs to no project, so this test covers the binding
    // of outlets and not the reading of track state.
    auto audio = std::make_shared<AudioHeaderViewController>(Vorn::DAW::Project::Item{}, 2);
    audio->view();
    for (const auto* outlet : {&audio->fxButton, &audio->recButton, &audio->muteButton, &audio->soloButton})
        EXPECT_NE(*outlet, nullptr);
    EXPECT_NE(audio->fxAnimationView, nullptr);
    // The layout's own height has to agree with the constant.
    EXPECT_EQ(audio->view()->frame().height(), TimeLineHeaderViewController::kHeight);
    auto drums = std::make_shared<DrumsHeaderViewController>(Vorn::DAW::Project::Item{});
    drums->view();
    EXPECT_NE(drums->muteButton, nullptr);
    EXPECT_NE(drums->soloButton, nullptr);
}

} // namespace

namespace {

// A tablet's bar from its layout, in a window: a click on the grid button turns the grid
// setting over and changes that button's pixels only.
TEST(StudioControlsLayouts, AClickOnTheTabletsGridButtonTogglesTheGridAndRepaintsOnlyIt)
{
    TestSupport::UI::FakeAppEngine engine;
    TestSupport::UI::Host host("pad");
    StrictLayouts layouts(true);
    // The window is turned to landscape with no animation time. The bar placed below is 1024
    // points wide.
    ASSERT_TRUE(host.window().rotateTo(Platform::UI::InterfaceOrientation::LandscapeLeft, 0));
    auto root = std::make_shared<Platform::UI::ViewController>();
    host.setRoot(root);
    auto bar = std::make_shared<TransportViewController>(TransportViewController::Setup{true, false});
    root->view()->addSubview(bar->view());
    bar->view()->setFrame({0, 678, 1024, 45});
    // Brings the buttons in line with the current settings, so the first picture shows the true
    // starting state.
    bar->updateButtons();
    // The starting value is read, not assumed, and the later checks ask for its opposite. The test
    // therefore holds whichever way the grid is set at first.
    const bool before = engine.userDefaults().BoolForKey(TimeLineManager::kGridOnKey);
    const auto first = host.render("transport-before");

    // The rectangle is converted to window coordinates, which serve twice: to aim the tap and to
    // judge which pixels belong to the button.
    const auto grid = bar->gridButton->convertRectTo(bar->gridButton->bounds(), nullptr);
    host.advance(1);
    host.tap({grid.midX(), grid.midY()});
    host.advance(0.1);
    EXPECT_EQ(engine.userDefaults().BoolForKey(TimeLineManager::kGridOnKey), !before);
    EXPECT_EQ(bar->gridButton->value(), before ? 0 : 1);
    const auto second = host.render("transport-after");

    // The loops use the first picture's size to index both, so pictures of different widths must
    // stop the test.
    ASSERT_EQ(first.pixelWidth(), second.pixelWidth());
    const float scale = first.scale();
    int changed = 0, outside = 0;
    for (int y = 0; y < first.pixelHeight(); ++y)
        for (int x = 0; x < first.pixelWidth(); ++x) {
            const auto a = first.pixelAt(x, y), b = second.pixelAt(x, y);
            // All four channels are compared, so a change in transparency alone also counts.
            if (a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a)
                continue;
            ++changed;
            // Pixel positions are divided by the scale to bring them back to the points in which
            // the button's rectangle is given.
            const float px = static_cast<float>(x) / scale, py = static_cast<float>(y) / scale;
            // One point of slack on each side lets pixels along the button's edge count as part of
            // it.
            if (px < grid.minX() - 1 || px > grid.maxX() + 1 || py < grid.minY() - 1 || py > grid.maxY() + 1)
                ++outside;
        }
    // Without this check, a button that never repainted would also pass the one below with zero
    // pixels outside.
    EXPECT_GT(changed, 0) << "the button shows its new state";
    EXPECT_EQ(outside, 0);
}

} // namespace
