/*
 * Builds a channel strip that behaves as if a layout had been loaded and puts it on screen, so
 * that a test can call its handlers directly. GiveControls fills the outlets, and Strip joins a
 * strip to a host, a root controller and fake neighbours, then makes it appear. The outlets must
 * be filled before the view is first asked for. The studio is not part of this: a test provides an
 * engine that points to one before making a Strip.
 */
#pragma once
// A studio channel strip with the controls a layout gives it, made here, on the headless
// host; its main screen and studio screen controller are recording fakes.

#include "Application/Sources/Daw/Gui/ChannelStrip/AudioChannelStrip.h"
#include "Application/Sources/Daw/Gui/ChannelStrip/DrumsChannelStrip.h"
#include "../NoLayouts.h"
#include "Support/UI/FakeAppEngine.h"
#include "Support/UI/FakeMainViewController.h"
#include "Support/UI/FakeTimeLineViewController.h"
#include "Support/UI/Host.h"

#include <memory>

namespace StripTest {

// Every control both kinds of strip may show, as an interface file would give them.
inline void GiveControls(ChannelStripViewController& strip)
{
    // Every strip gets both the tablet's and the phone's controls, so the outlets present do not
    // reveal the idiom. The strip must go by its Setup.
    strip.mixerBackground = Platform::UI::ImageView::make();
    strip.clipLed = Platform::UI::ImageView::make();
    strip.volumeSlider = std::make_shared<UXLevelCursorVerticalBottom>();
    strip.volumeSlider->setFrame({10, 100, 40, 200});
    // No layout loader runs here, so the slider's wake-up step is called by hand, after its frame
    // has been set.
    strip.volumeSlider->awakeFromLayout();
    // The phone's meter is made as a knob like the others, whereas the tablet's padMeter below has
    // a class of its own.
    for (auto* knob : {&strip.panKnob, &strip.send1Knob, &strip.send2Knob, &strip.eqHiKnob, &strip.eqMidKnob,
                       &strip.eqLowKnob, &strip.analogMeter})
        *knob = std::make_shared<UXKnob>();
    strip.muteButton = std::make_shared<UXSwitch>();
    strip.muteButton->setFrame({10, 310, 40, 20});
    strip.soloButton = std::make_shared<UXSwitch>();
    strip.soloButton->setFrame({10, 340, 40, 20});
    strip.padMeter = std::make_shared<AnalogMeter>();
    strip.masterButton = std::make_shared<UXButton>();
    // The pointer cast gives null for a drum strip, which therefore skips the controls that belong
    // to audio strips.
    if (auto* audio = dynamic_cast<AudioChannelStrip*>(&strip)) {
        audio->fxButton = std::make_shared<UXSwitch>();
        audio->recArmButton = std::make_shared<UXSwitch>();
        audio->recArmButton->setFrame({10, 20, 40, 20});
        audio->fxLedOff = Platform::UI::ImageView::make();
        audio->fxLedOn = Platform::UI::ImageView::make();
        audio->recArmLed = Platform::UI::ImageView::make();
        audio->recArmLed->setFrame({60, 20, 10, 10});
        audio->recArmLabel = Platform::UI::Label::make({60, 40, 20, 12});
        audio->trackLabel = Platform::UI::Label::make({0, 0, 20, 12});
        audio->fxEditButton = std::make_shared<UXButton>();
    }
}

// Members are destroyed in reverse order, so the strip's own reference is released before the
// root, the fakes and the host it was given. The strip holds the timeline by plain pointer, which
// makes that order matter.
struct Strip {
    // A strip of the studio row: 0 the drum track, 1 to 8 audio tracks 0 to 7.
    Strip(int row, bool tablet, bool fourInch = false) : host(tablet ? "pad" : fourInch ? "phone" : "phone35")
    {
        const ChannelStripViewController::Setup setup{tablet, fourInch};
        if (row == 0)
            strip = std::make_shared<DrumsChannelStrip>(setup);
        else
            strip = std::make_shared<AudioChannelStrip>(row - 1, setup);
        // This must come before the first call to view(), so that loading the view finds the
        // controls already in place.
        GiveControls(*strip);
        strip->setTimeLineViewController(&timeline);
        strip->setMainViewController(main);
        host.setRoot(root);
        strip->view()->setFrame({0, 0, 120, 400});
        root->view()->addSubview(strip->view());
        // Appearing is triggered by hand once the strip is in the view tree. From here on,
        // advancing the host makes its meters tick.
        strip->viewWillAppear(false);
    }
    // Throws for row 0, whose strip is the drum one.
    AudioChannelStrip& audio() { return dynamic_cast<AudioChannelStrip&>(*strip); }

    StudioControlsTest::NoLayouts noLayouts;
    TestSupport::UI::Host host;
    TestSupport::UI::FakeTimeLineViewController timeline;
    std::shared_ptr<TestSupport::UI::FakeMainViewController> main =
        std::make_shared<TestSupport::UI::FakeMainViewController>();
    std::shared_ptr<Platform::UI::ViewController> root = std::make_shared<Platform::UI::ViewController>();
    std::shared_ptr<ChannelStripViewController> strip;
};

} // namespace StripTest
