// The recorder's mixing side: the phone's meter panel, eight channel strips and master page,
// the tablet's pre pages and sliding panels, the controls loaded from the project and
// written to it, the indicators, the meters of the display tick and the 4-inch layout.

#include "Application/Sources/Contracts/IMainViewController.h"
#include "Application/Sources/Contracts/IRecorderMultiTrax.h"
#include "Application/Sources/MasterFx/MasterFxViewController.h"
#include "Application/Sources/MasterFx/PadMasterSlidingViewController.h"
#include "Application/Sources/Recorder/RecorderHost.h"
#include "Application/Sources/Recorder/RecorderViewController.h"
#include "MTK/Nxux/Widgets/UXImageCache.h"
#include "Platform/UI/Gestures/LongPressGestureRecognizer.h"

#include <cmath>

using Platform::UI::Control;
using Platform::UI::Rect;
using Platform::UI::View;

namespace {

// A null view is ignored, so callers can pass optional layout parts unchecked. A negative first
// amount moves the view up, and the second one moves only the bottom edge: with 6 and 88, a frame
// at y 0 and height 300 ends at y 6 and height 388.
void moveView(const std::shared_ptr<View>& view, float down, float taller = 0)
{
    if (!view)
        return;
    const Rect f = view->frame();
    view->setFrame({f.minX(), f.minY() + down, f.width(), f.height() + taller});
}

// The result keeps the order of the names, which matters because updateButtons picks LED pictures
// by index.
std::vector<Platform::UI::Image> images(std::initializer_list<const char*> names)
{
    std::vector<Platform::UI::Image> out;
    for (const char* name : names)
        out.push_back(UXImageCache::imageNamed(name));
    return out;
}

// The first name must be the dark picture and the second the lit one: updateButtons reads entry 0
// for an unarmed track and entry 1 for the armed one. The still image is left empty here, so the
// LED shows nothing of its own until updateButtons gives it one.
void setLedAnimation(Platform::UI::ImageView& led, std::initializer_list<const char*> names)
{
    led.setAnimationImages(images(names));
    led.setAnimationDuration(0.5);
    led.setAnimationRepeatCount(0);
    led.setImage({});
}

// Rounds to the nearest page, so the result changes halfway through a swipe: with a width of 320,
// offset 150 gives page 0 and offset 170 gives page 1. A view with no width yet counts as page 0,
// which avoids a division by zero.
int pageOf(const Platform::UI::ScrollView& scrollView)
{
    const float width = scrollView.frame().width();
    return width > 0 ? static_cast<int>(std::lround(scrollView.contentOffset().x / width)) : 0;
}

} // namespace

// Controls absent from the current layout are skipped. The selector text has to match the
// handler's name with its trailing colon, and the handler finds the track through the control's
// tag, so the tag must be set as well.
void RecorderViewController::connectAction(const std::shared_ptr<Control>& control, const std::string& selector)
{
    if (control)
        control->addTarget(self(), selector, Platform::UI::kValueChanged);
}

// ---- set-up

void RecorderViewController::transportShare()
{
    // The long presses get a weak reference, so the gesture recognizers do not keep the recorder
    // alive.
    const std::weak_ptr<RecorderViewController> weak = self();
    Platform::UI::LongPressGestureRecognizer::addPressAction(mpBPMButton, kLongPressSeconds, weak,
                                                             &RecorderViewController::openBpmPicker);
    Platform::UI::LongPressGestureRecognizer::addPressAction(metronomeButton, kLongPressSeconds, weak,
                                                             &RecorderViewController::metronomeLongPress);
    visualMetronome_.attach(metronomeImage, tablet_);
    loopStart_ = loopEnd_ = -1;
    if (timeCursorFine) {
        timeCursorFine->setSensibility(0.1f);
        timeCursorFine->setBeginTrackingIsRelative(true);
    }
    // The digit wheels are found by type among the subviews, so labels or separators placed
    // between them are left alone.
    if (tablet_ && timeDigits)
        for (const auto& digit : timeDigits->subviews())
            if (const auto wheel = std::dynamic_pointer_cast<UXKnob>(digit))
                wheel->setPrefersIntegerControlValues(true);
    if (tablet_)
        updateBPMLabel();
}

// Lays the two meter views side by side as pages of 320 points in a 640-point scroll area, then
// builds the mixer strips and makes both scroll views page. Frames are set to absolute positions
// here, so adaptTo4InchDisplay has to come afterwards; in the reverse order its shifts of the
// first meter view and the bottom bar would be overwritten.
void RecorderViewController::phoneInit()
{
    if (mpMetersScrollView && mpMeterView) {
        mpMetersScrollView->addSubview(mpMeterView);
        mpMeterView->setFrame({0, 0, mpMeterView->frame().width(), mpMeterView->frame().height()});
        if (mpMeterView2) {
            mpMetersScrollView->addSubview(mpMeterView2);
            mpMeterView2->setFrame({320, 0, mpMeterView2->frame().width(), mpMeterView2->frame().height()});
        }
        mpMetersScrollView->setContentSize({640, mpMeterView->frame().height()});
    }
    for (const auto& led : metersRecArmLeds)
        if (led)
            setLedAnimation(*led, {"ArmLedEmpty", "ArmLedOn"});
    phoneAddChannelStrips();
    for (const auto& scroll : {mpMetersScrollView, mixerScrollView})
        if (scroll) {
            // Being the delegate of both scroll views is what lets scrollViewDidEndDecelerating
            // carry a page change from one to the other.
            scroll->setDelegate(std::static_pointer_cast<Platform::UI::ScrollViewDelegate>(self()));
            scroll->setScrollEnabled(true);
            scroll->setPagingEnabled(true);
        }
    // The bottom bar lives in the main screen's view, under the pages, while the recorder shows.
    const auto main = mainViewController();
    if (mpBottomBar && main && main->view()) {
        const Rect f = mpBottomBar->frame();
        // Places the bar against the bottom of a 480-point screen: a height of 44 gives y 436, and
        // the taller layout then adds 88.
        mpBottomBar->setFrame({0, 480 - f.height(), f.width(), f.height()});
        main->view()->addSubview(mpBottomBar);
        // The bar is outside the recorder's own view, so hiding that view would not hide it; its
        // visibility has to be set separately.
        mpBottomBar->setHidden(!isRecorderVisible_);
    }
}

// Builds one strip per track and appends them in track order, so a position in tracksChannelStrips
// is the track number, and each control's tag holds the same number for the handlers. Without a
// mixer scroll view the list stays empty, which is why the other methods check its size before
// indexing.
void RecorderViewController::phoneAddChannelStrips()
{
    tracksChannelStrips.clear();
    if (!mixerScrollView)
        return;
    const auto me = self();
    for (int i = 0; i < kTracks; ++i) {
        auto strip = std::make_shared<RecorderTrackChannelStripViewController>(fourInch_);
        const auto v = strip->view();
        v->setFrame({kPhoneStripX[static_cast<std::size_t>(i)], 0, v->frame().width(), v->frame().height()});
        mixerScrollView->addSubview(v);
        auto* studio = multiTrax();
        // Supplies the value a double tap restores, or 0 when there is no studio. It holds a plain
        // pointer, which is enough because it is called only while the strips are being built.
        const auto factory = [studio](int param) { return studio ? studio->GetMasterFactoryParam(param) : 0.0f; };
        if (strip->fxButton) {
            strip->fxButton->setTag(i);
            connectAction(strip->fxButton, "trackFxHit:");
        }
        // The strip starts out showing the effect as off; loadTrackParams and updateButtons later
        // set both LEDs from the studio, one always hidden when the other shows.
        if (strip->fxLedOn)
            strip->fxLedOn->setHidden(true);
        if (strip->fxLedOff)
            strip->fxLedOff->setHidden(false);
        if (strip->amountReverbKnob) {
            strip->amountReverbKnob->setTag(i);
            connectAction(strip->amountReverbKnob, "trackReverbHit:");
            strip->amountReverbKnob->setDoubleTapSetsValue(factory(kSend1Param));
        }
        if (strip->panKnob) {
            strip->panKnob->setTag(i);
            connectAction(strip->panKnob, "trackPanHit:");
            strip->panKnob->setDoubleTapSetsValue(factory(kPanParam));
        }
        if (strip->muteButton) {
            strip->muteButton->setTag(i);
            connectAction(strip->muteButton, "trackMuteHit:");
        }
        if (strip->soloButton) {
            strip->soloButton->setTag(i);
            connectAction(strip->soloButton, "trackSoloHit:");
        }
        if (strip->volumeSlider) {
            strip->volumeSlider->setTag(i);
            connectAction(strip->volumeSlider, "trackVolumeHit:");
            strip->volumeSlider->setDoubleTapSetsValue(factory(kVolumeParam));
            // This label is the phone's volume readout. trackVolumeHit finds it by searching the
            // slider's subviews for labels and writes to each one it finds, so a second label
            // inside the slider would receive the same text.
            auto label = std::make_shared<Platform::UI::Label>();
            label->setFrame({0, 0, 60, 20});
            label->setText("0");
            label->setTextColor(Platform::UI::Color::white(1));
            label->setTextAlignment(Platform::UI::TextAlignment::Center);
            label->setFont(Platform::UI::Font::named("Arial", 12));
            label->setHidden(true);
            strip->volumeSlider->setDisplayWhenTouching(label, {0, 7});
        }
        if (strip->analogMeter)
            strip->analogMeter->setTag(i);
        if (strip->recArmButton) {
            strip->recArmButton->setTag(i);
            connectAction(strip->recArmButton, "trackRecArmHit:");
            // Holding the button for kPhoneEraseHoldSeconds erases the track, while its value
            // change goes to trackRecArmHit:. The track number is captured by value because the
            // loop variable is gone by the time the hold fires.
            strip->recArmButton->setTimerAction(
                me,
                [i](Platform::UI::Responder& target, const UXButton::Object&) {
                    if (auto* recorder = dynamic_cast<RecorderViewController*>(&target))
                        recorder->eraseTrack(i);
                },
                nullptr, kPhoneEraseHoldSeconds);
        }
        if (strip->recArmLabel)
            strip->recArmLabel->setText(std::to_string(i + 1));
        if (strip->recArmLed)
            setLedAnimation(*strip->recArmLed, {"MixerLEDOff", "MixerLEDOn"});
        tracksChannelStrips.push_back(std::move(strip));
    }
    // The width is two pages of 320 points, like the meter panel's, so a page number means the
    // same in both. The height is the scroll view's own, which leaves nothing to scroll
    // vertically.
    mixerScrollView->setContentSize({640, mixerScrollView->frame().height()});
}

// Puts the wide mixer view into the scroller first, because padAddSlidingPanels measures its pages
// by the scroller's width and adds its panels to that mixer view. The selector's three items stand
// for the three pages in the same order, so its selected index can be used directly as a page
// number.
void RecorderViewController::padInit()
{
    if (mixerScroller && mixer) {
        mixerScroller->addSubview(mixer);
        mixer->setFrame({0, 0, mixer->frame().width(), mixer->frame().height()});
        mixerScroller->setContentSize(mixer->frame().size);
        mixerScroller->setBounces(true);
        mixerScroller->setPagingEnabled(true);
        mixerScroller->setDelegate(std::static_pointer_cast<Platform::UI::ScrollViewDelegate>(self()));
    }
    padTape.setFilmStrips(padTapeStrip, padWheelLeft, padWheelRight, padRecMechanism);
    padAddSlidingPanels();
    if (slidePanelTitles)
        slidePanelTitles->setPrefersIntegerControlValues(true);
    if (padSliderSelector) {
        padSliderSelector->setVertical(true);
        padSliderSelector->setItemsSeparation(10);
        const char* items[][2] = {{"iPad_SlidingPanelSelectorMainOff", "iPad_SlidingPanelSelectorMainOn"},
                                  {"iPad_SlidingPanelSelectorSendOff", "iPad_SlidingPanelSelectorSendOn"},
                                  {"iPad_SlidingPanelSelectorMastOff", "iPad_SlidingPanelSelectorMastOn"}};
        for (int i = 0; i < 3; ++i)
            padSliderSelector->setItemImageNames(i, items[i][0], items[i][1]);
        padSliderSelector->arrangeSubViews();
        padSliderSelector->setSelected(0);
        // The selector belongs to this screen, so a strong capture in its action would make the
        // two keep each other alive. The lock turns a late call into a no-op.
        const std::weak_ptr<RecorderViewController> weak = self();
        padSliderSelector->setAction(NXTargetAction(this, [weak](const std::any&) -> std::any {
            if (const auto me = weak.lock())
                me->sliderSelectorTouched();
            return {};
        }));
    }
}

// Creates three controllers per track: the pre strip sits directly in the recorder's view and
// stays put, while the volume and send panels lie on the first and second page of the scrolling
// mixer. The three lists are filled together in track order, so one index addresses the same track
// in all of them.
void RecorderViewController::padAddSlidingPanels()
{
    tracksPre.clear();
    tracksVolume.clear();
    tracksSends.clear();
    const auto me = self();
    auto* studio = multiTrax();
    const auto factory = [studio](int param) { return studio ? studio->GetMasterFactoryParam(param) : 0.0f; };
    const float pageWidth = mixerScroller ? mixerScroller->frame().width() : 0.0f;
    for (int i = 0; i < kTracks; ++i) {
        const float step = kPadPageStep * static_cast<float>(i);
        auto pre = std::make_shared<RecorderTrackPreViewController>();
        const auto preView = pre->view();
        preView->setFrame({step + kPadPreX, kPadPreY, preView->frame().width(), preView->frame().height()});
        view()->addSubview(preView);
        if (pre->recArm) {
            pre->recArm->setImage(UXImageCache::imageNamed("iPad_RecordArmPressedOff"), Platform::UI::kStateSelected);
            pre->recArm->setTag(i);
            // A three-state button: it reports its taps, the screen sets its value.
            pre->recArm->addTarget(me, "trackRecArmHit:", Platform::UI::kTouchUpInside);
            pre->recArm->setTimerAction(
                me,
                [i](Platform::UI::Responder& target, const UXButton::Object&) {
                    if (auto* recorder = dynamic_cast<RecorderViewController*>(&target))
                        recorder->eraseTrack(i);
                },
                nullptr, kPadEraseHoldSeconds);
        }
        for (const auto& [control, selector] :
             {std::pair{pre->mute, "trackMuteHit:"}, std::pair{pre->solo, "trackSoloHit:"},
              std::pair{pre->fx, "trackFxHit:"}})
            if (control) {
                control->setTag(i);
                connectAction(control, selector);
            }
        if (pre->analogMeter) {
            pre->analogMeter->setDisplaceOffset(21);
            pre->analogMeter->setRotationOffset(-23.5f);
            pre->analogMeter->setDegreesLeft(-47);
            pre->analogMeter->setDegreesRight(50);
        }
        tracksPre.push_back(pre);

        auto volume = std::make_shared<RecorderTrackVolumeViewController>("iPad_RecorderTrackVolume");
        auto sends = std::make_shared<RecorderTrackVolumeViewController>("iPad_RecorderTrackSends");
        // The second value of each pair is the page on which the panel starts. With a page width
        // of 904, the volume panel of track 0 is at x 0 and its send panel at x 904; later tracks
        // add their step to both. Rounding down keeps the page start on a whole point.
        for (const auto& [page, first] : {std::pair{volume, 0.0f}, std::pair{sends, 1.0f}}) {
            const auto v = page->view();
            v->setFrame({std::floor(pageWidth * first) + step, 0, v->frame().width(), v->frame().height()});
            if (mixer)
                mixer->addSubview(v);
        }
        if (volume->aknob0) {
            volume->aknob0->setTag(i);
            connectAction(volume->aknob0, "trackVolumeHit:");
            volume->aknob0->setDoubleTapSetsValue(factory(kVolumeParam));
        }
        if (volume->aknob1) {
            volume->aknob1->setTag(i);
            connectAction(volume->aknob1, "trackPanHit:");
            volume->aknob1->setDoubleTapSetsValue(factory(kPanParam));
        }
        // The send knobs carry a tag that combines track and parameter, not the bare track number
        // used by the volume and pan knobs. They must therefore report to onTrackParamTouch:,
        // which splits the tag again, and not to the plain track handlers.
        if (sends->aknob0)
            bindObject(*sends->aknob0, i, kSend1Param);
        if (sends->aknob1)
            bindObject(*sends->aknob1, i, kSend2Param);
        tracksVolume.push_back(volume);
        tracksSends.push_back(sends);
    }
    // The master panel, on the third page.
    masterObject = std::make_shared<PadMasterSlidingViewController>();
    // The panel receives plain pointers and so shares no ownership of the studio or the main
    // controller. Both are set before its view is requested, and initControls follows once the
    // view exists.
    masterObject->setMasterEffects(studio);
    masterObject->setMainViewController(mainViewController().get());
    const auto masterView = masterObject->view();
    // This x is fixed and not derived from the scroller: 1808 is the start of the third page when
    // a page is 904 points wide, so a change of page width has to be repeated here.
    masterView->setFrame({1808, 0, masterView->frame().width(), masterView->frame().height()});
    masterObject->initControls();
    if (mixer)
        mixer->addSubview(masterView);
}

// Stretches the phone layout by the 88 points that a 568-point screen has over a 480-point one:
// scrolling areas grow by that amount, bars at the bottom move down by it. The changes are
// relative to the current frames, so this must run once only, after phoneInit; a second call would
// shift everything again.
void RecorderViewController::adaptTo4InchDisplay()
{
    for (const auto& v : std::initializer_list<std::shared_ptr<View>>{mixer, mixerScrollView, mpMetersScrollView})
        moveView(v, 0, 88);
    for (const auto& v : std::initializer_list<std::shared_ptr<View>>{mpMeterView, mpMeterView2})
        moveView(v, 6, 88);
    for (const auto& v : std::initializer_list<std::shared_ptr<View>>{mpLoopBar, mpBottomBar, mpTransportBar})
        moveView(v, 88);
    for (const auto& background : {mpMeterViewBackground, mpMeterViewBackground2}) {
        if (!background)
            continue;
        // The picture moves up within its container while the container itself also moves up by 20
        // and grows by 102, so the two shifts add up on screen and have to be changed together.
        moveView(background, -160);
        moveView(background->superview(), -20, 102);
        background->setImage(UXImageCache::imageNamed("MetersBackground4Inch"));
    }
    for (const auto& meter : mpAnalogMeters) {
        if (!meter)
            continue;
        moveView(meter, -2);
        // The old film strip is dropped before the taller pictures are assigned, and
        // awakeFromLayout comes last so that it runs with the new pictures in place.
        meter->clearBoundFilmStrip();
        meter->resetBoundFilmStrip();
        meter->setImage(UXImageCache::imageNamed("VULEDsFilmstripFirst4Inch"), Platform::UI::kStateNormal);
        meter->setImage(UXImageCache::imageNamed("VULEDsFilmstripBlack4Inch"), Platform::UI::kStateHighlighted);
        meter->awakeFromLayout();
    }
    for (const auto& led : metersRecArmLeds)
        moveView(led, 71);
    for (const auto& label : trackLabels)
        moveView(label, 71);
    if (mixerCoverImage)
        mixerCoverImage->setImage(UXImageCache::imageNamed("MixerCoverPlates4Inch"));
    for (const auto& background : {mixerBackground, mixerBackground2})
        if (background)
            background->setImage(UXImageCache::imageNamed("MixerBackground4Inch"));
}

// ---- the controls from the project

void RecorderViewController::loadTrackParams()
{
    // Copies the studio's state into the controls of either layout. The size checks let one method
    // serve both: lists that were never filled for this device are passed over, as are controls
    // missing from a strip.
    auto* studio = multiTrax();
    if (!studio)
        return;
    for (int i = 0; i < kTracks; ++i) {
        const auto index = static_cast<std::size_t>(i);
        if (index < tracksPre.size()) {
            const auto& pre = tracksPre[index];
            if (pre->mute)
                pre->mute->setValue(studio->IsMute(i) ? 1.0f : 0.0f);
            if (pre->solo)
                pre->solo->setValue(studio->IsSolo(i) ? 1.0f : 0.0f);
            if (pre->fx)
                pre->fx->setValue(studio->IsFx(i) ? 1.0f : 0.0f);
        }
        if (index < tracksVolume.size()) {
            if (const auto& knob = tracksVolume[index]->aknob0)
                knob->setValue(studio->Volume(i));
            if (const auto& knob = tracksVolume[index]->aknob1)
                knob->setValue(studio->Pan(i));
        }
        // These knobs find their track and parameter in their own tag, so bindObject must have run
        // on them before their values can be loaded.
        if (index < tracksSends.size())
            for (const auto& knob : {tracksSends[index]->aknob0, tracksSends[index]->aknob1})
                if (knob)
                    setObjectFromMasterParam(*knob);
        if (index < tracksChannelStrips.size()) {
            const auto& strip = tracksChannelStrips[index];
            const bool fx = studio->IsFx(i);
            if (strip->fxButton)
                strip->fxButton->setValue(fx ? 1.0f : 0.0f);
            if (strip->fxLedOn)
                strip->fxLedOn->setHidden(!fx);
            if (strip->fxLedOff)
                strip->fxLedOff->setHidden(fx);
            if (strip->amountReverbKnob)
                strip->amountReverbKnob->setValue(studio->Send1(i));
            if (strip->panKnob)
                strip->panKnob->setValue(studio->Pan(i));
            if (strip->muteButton)
                strip->muteButton->setValue(studio->IsMute(i) ? 1.0f : 0.0f);
            if (strip->soloButton)
                strip->soloButton->setValue(studio->IsSolo(i) ? 1.0f : 0.0f);
            if (strip->volumeSlider)
                strip->volumeSlider->setValue(studio->Volume(i));
        }
    }
}

// Loads the tracks and, where the tablet's master panel exists, that panel too. Use this when the
// whole project may have changed; loadTrackParams alone leaves the master panel as it was.
void RecorderViewController::loadCurrentParams()
{
    loadTrackParams();
    if (masterObject)
        masterObject->loadCurrentParams();
}

// Refreshes the track controls only; the master panel is not reloaded here.
void RecorderViewController::didResetMixerToDefault() { loadTrackParams(); }

// ---- track handlers

void RecorderViewController::trackSoloHit(Control* sender)
{
    // The tag is the track number and any value other than 0 means on. The cast is unchecked, here
    // and in the other track handlers that use it, so only UXButton controls may be connected to
    // them.
    if (auto* studio = multiTrax(); studio && sender)
        studio->SetSolo(sender->tag(), static_cast<UXButton*>(sender)->value() != 0);
}

void RecorderViewController::trackMuteHit(Control* sender)
{
    if (auto* studio = multiTrax(); studio && sender)
        studio->SetMute(sender->tag(), static_cast<UXButton*>(sender)->value() != 0);
}

void RecorderViewController::trackFxHit(Control* sender)
{
    if (auto* studio = multiTrax(); studio && sender)
        studio->SetFx(sender->tag(), static_cast<UXButton*>(sender)->value() != 0);
    // Reads the effect state back from the studio, so the button, and on the phone its pair of
    // LEDs, show what the studio holds.
    updateButtons();
}

// Stores the new volume before asking for its text, since the text is produced from the stored
// value. The tablet shows it in the main screen's value display, the phone in the label attached
// to the touched slider.
void RecorderViewController::trackVolumeHit(Control* sender)
{
    auto* studio = multiTrax();
    if (!studio || !sender)
        return;
    const int track = sender->tag();
    studio->SetVolume(track, static_cast<UXButton*>(sender)->value());
    const std::string text = studio->GetDisplayTextForTrack(track, kVolumeParam);
    if (tablet_) {
        if (const auto main = mainViewController())
            main->displayInstantValue(text);
    } else if (const auto index = static_cast<std::size_t>(track); index < tracksChannelStrips.size()) {
        if (const auto& slider = tracksChannelStrips[index]->volumeSlider)
            for (const auto& child : slider->subviews())
                if (const auto label = std::dynamic_pointer_cast<Platform::UI::Label>(child))
                    label->setText(text);
    }
}

// Only the tablet gets a text readout for pan; on the phone the value is stored without one.
void RecorderViewController::trackPanHit(Control* sender)
{
    auto* studio = multiTrax();
    if (!studio || !sender)
        return;
    const int track = sender->tag();
    studio->SetPan(track, static_cast<UXButton*>(sender)->value());
    if (tablet_)
        if (const auto main = mainViewController())
            main->displayInstantValue(studio->GetDisplayTextForTrack(track, kPanParam));
}

// Serves the single send knob of the phone strip. The tablet's send knobs reach the studio through
// onTrackParamTouch instead.
void RecorderViewController::trackReverbHit(Control* sender)
{
    if (auto* studio = multiTrax(); studio && sender)
        studio->SetSend1(sender->tag(), static_cast<UXButton*>(sender)->value());
}

// Packs track and parameter into the tag, so one handler can serve any parameter. The tag is the
// knob's only link to its parameter: overwriting it later would make setObjectFromMasterParam and
// onTrackParamTouch address something else.
void RecorderViewController::bindObject(UXButton& control, int track, int param)
{
    control.setTag(objectTagForTrack(track, param));
    control.addTarget(self(), "onTrackParamTouch:", Platform::UI::kValueChanged);
    if (auto* studio = multiTrax())
        control.setDoubleTapSetsValue(studio->GetMasterFactoryParam(param));
}

// Reverses the packing done by bindObject to look up the value; without a studio the knob keeps
// the value it has.
void RecorderViewController::setObjectFromMasterParam(UXButton& control)
{
    if (auto* studio = multiTrax())
        control.setValue(studio->GetMasterParam(trackFromObjectTag(control.tag()), paramFromObjectTag(control.tag())));
}

// Writes the value first, then lets the master panel check the send concerned and fetches the
// text, so both see the new setting. The checked cast also covers a null sender, which ends the
// call.
void RecorderViewController::onTrackParamTouch(Control* sender)
{
    auto* studio = multiTrax();
    auto* control = dynamic_cast<UXButton*>(sender);
    if (!studio || !control)
        return;
    const int track = trackFromObjectTag(control->tag()), param = paramFromObjectTag(control->tag());
    studio->SetMasterParam(track, param, control->value());
    if (tablet_ && masterObject)
        masterObject->checkMasterSend(param);
    if (const auto main = mainViewController())
        main->displayInstantValue(studio->GetDisplayTextForTrack(track, param));
}

// ---- indicators

void RecorderViewController::updateRecArmLedAnimation(bool on, int track)
{
    // A track has up to two arm LEDs, one in its mixer strip and one in the meter panel, and both
    // must start and stop together. An index outside a list just leaves that LED out.
    const auto index = static_cast<std::size_t>(track);
    std::vector<std::shared_ptr<Platform::UI::ImageView>> leds;
    if (index < tracksChannelStrips.size())
        leds.push_back(tracksChannelStrips[index]->recArmLed);
    if (index < metersRecArmLeds.size())
        leds.push_back(metersRecArmLeds[index]);
    for (const auto& led : leds) {
        if (!led)
            continue;
        if (on)
            led->startAnimating();
        else
            led->stopAnimating();
    }
}

// Brings the buttons and LEDs in line with the studio's present state instead of tracking changes,
// so it can be called after any change and repeated freely. It does nothing until the view is
// loaded and a studio exists.
void RecorderViewController::updateButtons()
{
    auto* studio = multiTrax();
    if (!isViewLoaded() || !studio)
        return;
    const int armed = studio->GetArmedTrack();
    const bool recording = isRecording();
    if (!tablet_) {
        for (int i = 0; i < kTracks; ++i) {
            // Blinking is stopped on each track first, so a track that has just been disarmed does
            // not go on flashing; the still picture chosen below then shows.
            updateRecArmLedAnimation(false, i);
            const bool lit = i == armed;
            const auto index = static_cast<std::size_t>(i);
            // This list is indexed without a size check, so it needs an entry for each track; the
            // entry itself may be null.
            std::vector<std::shared_ptr<Platform::UI::ImageView>> leds{metersRecArmLeds[index]};
            if (index < tracksChannelStrips.size()) {
                const auto& strip = tracksChannelStrips[index];
                if (strip->recArmButton)
                    strip->recArmButton->setValue(lit ? 1.0f : 0.0f);
                const bool fx = studio->IsFx(i);
                if (strip->fxButton)
                    strip->fxButton->setValue(fx ? 1.0f : 0.0f);
                if (strip->fxLedOn)
                    strip->fxLedOn->setHidden(!fx);
                if (strip->fxLedOff)
                    strip->fxLedOff->setHidden(fx);
                leds.push_back(strip->recArmLed);
            }
            // An LED that has not been through setLedAnimation has no pictures to choose from,
            // hence the check for two.
            for (const auto& led : leds)
                if (led && led->animationImages().size() >= 2)
                    led->setImage(led->animationImages()[lit ? 1 : 0]);
        }
        // The armed track blinks while it waits and is steadily lit while recording. With track 2
        // armed and recording stopped, LED 2 gets its lit picture and starts blinking; once
        // recording begins the next call leaves only the lit picture. A negative number means no
        // track is armed.
        if (armed >= 0)
            updateRecArmLedAnimation(!recording, armed);
    } else {
        for (std::size_t i = 0; i < tracksPre.size(); ++i) {
            const auto& pre = tracksPre[i];
            const bool isArmed = static_cast<int>(i) == armed;
            // The tablet button expresses the same in one value: unarmed, armed and waiting, or
            // armed and recording.
            if (pre->recArm)
                pre->recArm->setValue(!isArmed    ? RecorderTrackPreViewController::kUnarmed
                                      : recording ? RecorderTrackPreViewController::kRecording
                                                  : RecorderTrackPreViewController::kArmed);
            if (pre->fx)
                pre->fx->setValue(studio->IsFx(static_cast<int>(i)) ? 1.0f : 0.0f);
        }
    }
    if (playButton)
        playButton->setValue(isPlaying() ? 1.0f : 0.0f);
    if (recordButton)
        recordButton->setValue(recording ? 1.0f : 0.0f);
    // Reads the record button's value, so it must follow the assignment above or it would act on
    // the previous state. A layout with no record button counts as not recording.
    updateLoopControlsStatus(!recordButton || recordButton->value() == 0);
    // The cursors can be dragged only when there is a length to move along and no recording in
    // progress.
    const bool draggable = !recording && playbackTotalSeconds_ > 0;
    for (const auto& cursor : {timeCursor, timeCursorFine})
        if (cursor)
            cursor->setUserInteractionEnabled(draggable);
}

// ---- meters

void RecorderViewController::updateMeters()
{
    auto* studio = multiTrax();
    if (!studio)
        return;
    // Each level goes only to meters that can be seen. The tablet converts it for its needle
    // meters; the phone passes it on unchanged, to the strips while the mixer is open, otherwise
    // to the meter panel, and to neither while the master effects cover the screen.
    for (int i = 0; i < kTracks; ++i) {
        const float level = studio->Level(i);
        const auto index = static_cast<std::size_t>(i);
        if (tablet_) {
            if (index >= tracksPre.size())
                continue;
            const auto& pre = tracksPre[index];
            if (pre->analogMeter)
                pre->analogMeter->setValue(mappers_.trackLevel.Convert(level));
            if (pre->clipLed)
                pre->clipLed->setHidden(!studio->LevelClips(i));
        } else if (mixerVisible_) {
            if (index < tracksChannelStrips.size() && tracksChannelStrips[index]->analogMeter)
                tracksChannelStrips[index]->analogMeter->setValue(level);
        } else if (!masterFxVisible_) {
            if (mpAnalogMeters[index])
                mpAnalogMeters[index]->setValue(level);
        }
    }
    if (tablet_ && masterObject && masterObject->compMeter)
        masterObject->compMeter->setValue(mappers_.compressorLevel.Convert(studio->GetMasterCompressorMeterGR()));
}

// ---- phone pages

void RecorderViewController::hitMixer()
{
    // The flag follows the button, and a missing button means closed. It is set before the page is
    // shown or hidden and before the editing rule is applied.
    mixerVisible_ = mpMixerButton && mpMixerButton->value() != 0;
    if (mixerVisible_)
        showMixer();
    else
        hideMixer();
    applyMixerPageEditingRule();
    if (const auto main = mainViewController())
        main->displayHelpTipsIfNecessary();
}

void RecorderViewController::hitMaster()
{
    masterFxVisible_ = mpMasterButton && mpMasterButton->value() != 0;
    if (masterFxVisible_)
        showMasterFX();
    else
        hideMasterFX();
}

void RecorderViewController::showMixer()
{
    // Mixer and master effects exclude each other. hideMasterFX changes neither its button nor the
    // flag, so both are reset here; a flag left set would misreport the open page.
    if (mpMasterButton && mpMasterButton->value() == 1) {
        hideMasterFX();
        mpMasterButton->setValue(0);
        masterFxVisible_ = false;
    }
    for (const auto& v : std::initializer_list<std::shared_ptr<View>>{tape, mpMeterView, mpLoopBar})
        if (v)
            v->setHidden(true);
    if (mixer) {
        // Adding the mixer puts it above its siblings, which is why the transport bar is brought
        // to the front afterwards; otherwise the mixer could cover it.
        view()->addSubview(mixer);
        mixer->setHidden(false);
    }
    if (mpTransportBar)
        view()->bringSubviewToFront(mpTransportBar);
}

void RecorderViewController::hideMixer()
{
    if (mixer)
        mixer->removeFromSuperview();
    // This list must match the one in showMixer, or a view hidden there would stay hidden.
    for (const auto& v : std::initializer_list<std::shared_ptr<View>>{tape, mpMeterView, mpLoopBar})
        if (v)
            v->setHidden(false);
}

void RecorderViewController::showMasterFX()
{
    // Closing the mixer first also brings back the tape, meters and loop bar, so they are there
    // again under the panel when it is removed.
    if (mpMixerButton && mpMixerButton->value() == 1) {
        hideMixer();
        mpMixerButton->setValue(0);
        mixerVisible_ = false;
    }
    if (const auto panel = host_ ? host_->masterEffectsPanel() : nullptr) {
        panel->masterFxVisible(true);
        const auto v = panel->view();
        // The frame is set on each showing, as the panel comes from the host. The two heights
        // differ by the same 88 points as the two screen sizes.
        v->setFrame({0, 0, 320, fourInch_ ? 457.0f : 369.0f});
        view()->addSubview(v);
    }
    applyMixerPageEditingRule();
    if (const auto main = mainViewController())
        main->displayHelpTipsIfNecessary();
}

void RecorderViewController::hideMasterFX()
{
    if (const auto panel = host_ ? host_->masterEffectsPanel() : nullptr) {
        panel->masterFxVisible(false);
        // Asking for the view could load it merely to remove it, so an unloaded panel is left
        // alone.
        if (panel->isViewLoaded())
            panel->view()->removeFromSuperview();
    }
    if (const auto main = mainViewController())
        main->displayHelpTipsIfNecessary();
}

// ---- scrolling

void RecorderViewController::scrollViewWillBeginDragging(Platform::UI::ScrollView&)
{
    // From here on the finger leads, so the page selector may follow the scroll position until
    // sliderSelectorTouched takes over again.
    scrollViewMovesSliderSelector_ = true;
}

void RecorderViewController::scrollViewDidScroll(Platform::UI::ScrollView& scrollView)
{
    if (!tablet_ || &scrollView != mixerScroller.get())
        return;
    const int page = pageOf(scrollView);
    if (slidePanelTitles)
        slidePanelTitles->setValue(static_cast<float>(page));
    if (!padSliderSelector)
        return;
    // The old selection must be read before it is updated, or the comparison below would find no
    // change during a drag. Dragging from page 0 to 1 sets the selector and requests the help tips
    // as the halfway point is passed.
    const int before = padSliderSelector->selected();
    if (scrollViewMovesSliderSelector_)
        padSliderSelector->setSelected(page);
    if (page != before)
        if (const auto main = mainViewController())
            main->displayHelpTipsIfNecessary();
}

void RecorderViewController::scrollViewDidEndDecelerating(Platform::UI::ScrollView& scrollView)
{
    if (tablet_)
        return;
    // The meter panel and the mixer always show the same four tracks.
    const int page = pageOf(scrollView);
    // The page number is carried over rather than the offset, and is multiplied by the other
    // view's own width: page 1 in a 320-point view becomes offset 320. Any other scroll view
    // yields null and is ignored.
    const auto other = &scrollView == mpMetersScrollView.get() ? mixerScrollView
                       : &scrollView == mixerScrollView.get()  ? mpMetersScrollView
                                                               : nullptr;
    if (other)
        other->setContentOffset({static_cast<float>(page) * other->frame().width(), 0});
}

// Lets code change the page by the same route as a tap: the selection is set first because
// sliderSelectorTouched reads the target page from it.
void RecorderViewController::selectPadPage(int page)
{
    if (!padSliderSelector)
        return;
    padSliderSelector->setSelected(page);
    sliderSelectorTouched();
}

void RecorderViewController::sliderSelectorTouched()
{
    if (mixerScroller && padSliderSelector)
        mixerScroller->setContentOffset(
            {mixerScroller->frame().width() * static_cast<float>(padSliderSelector->selected()), 0}, true);
    // The animated scroll passes over the pages in between. With the flag off, going from page 0
    // to 2 does not pull the selector back to 0 or 1 on the way; the next drag turns it on again.
    scrollViewMovesSliderSelector_ = false;
}
