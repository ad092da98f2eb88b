/*
 * Links a strip's controls to the studio's mixer and keeps its meter moving. Loading the layout
 * sets the double-tap values and prepares the meter. Appearing then fits the frames, loads the
 * values through the subclass's updateGui and starts the timer, which disappearing stops. Each
 * tick asks the subclass for its level, so this base needs no knowledge of which track it shows. A
 * layout may lack some outlets, so they are checked before use.
 */
#include "Application/Sources/Daw/Gui/ChannelStrip/ChannelStripViewController.h"

#include "Application/Sources/Contracts/IMainViewController.h"
#include "Application/Sources/Contracts/IRecorderEngine.h"
#include "Application/Sources/Contracts/IRecorderMultiTrax.h"
#include "Application/Sources/Recorder/RecorderDisplayMappers.h"
#include "MTK/Nxux/Widgets/UXImageCache.h"
#include "Platform/UI/Views/ClassRegistry.h"
#include "Platform/UI/Views/Label.h"
#include "Platform/UI/Views/Window.h"

#include <cmath>

namespace {

// Works from the view's present frame, so a second call on the same view adds to the first. The
// top edge moves by `down` alone: a view at y 100 and 200 high, given 16 and 70, ends at y 116 and
// 270 high.
void moveView(const std::shared_ptr<Platform::UI::View>& view, float down, float taller = 0)
{
    if (!view)
        return;
    const auto f = view->frame();
    view->setFrame({f.minX(), f.minY() + down, f.width(), f.height() + taller});
}

} // namespace

ChannelStripViewController::ChannelStripViewController(std::string layoutName, Setup setup)
    : ViewController(std::move(layoutName)), tablet_(setup.tablet), fourInch_(setup.fourInch)
{
}

// The timer's callback holds a bare `this`, so it must not run after the strip is gone.
ChannelStripViewController::~ChannelStripViewController() { timer_.stop(); }

// Looked up on every call and not kept, so no strip holds a stale pointer. It is null while there
// is no shared engine, and callers must check for that.
IRecorderMultiTrax* ChannelStripViewController::multiTrax() const
{
    return IRecorderEngine::hasShared() ? IRecorderEngine::shared().recorderMultiTrax() : nullptr;
}

void ChannelStripViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    auto* studio = multiTrax();
    // Without a studio every factory value is 0, and the layout still loads.
    const auto factory = [studio](int parameter) { return studio ? studio->GetMasterFactoryParam(parameter) : 0.0f; };
    if (panKnob)
        panKnob->setDoubleTapSetsValue(factory(kPanParam));
    // The tablet's branch returns early, so the fader label further down exists on the phone
    // alone. Here the fader and EQ knobs take fixed double-tap values, while the pan and send
    // knobs ask the studio for theirs.
    if (tablet_) {
        // The recorder's track meters and these needles read levels alike.
        trackLevelDisplayMapper_ = std::make_unique<FloatConverterCustom>(RecorderDisplayMappers().trackLevel);
        if (volumeSlider)
            volumeSlider->setDoubleTapSetsValue(kFactoryVolume);
        if (send1Knob)
            send1Knob->setDoubleTapSetsValue(factory(kSend1Param));
        if (send2Knob)
            send2Knob->setDoubleTapSetsValue(factory(kSend2Param));
        for (const auto& knob : {eqHiKnob, eqMidKnob, eqLowKnob})
            if (knob)
                knob->setDoubleTapSetsValue(kFlatEq);
        if (padMeter) {
            padMeter->setDisplaceOffset(kNeedleDisplace);
            padMeter->setRotationOffset(kNeedleRotation);
            padMeter->setDegreesLeft(kNeedleLeft);
            padMeter->setDegreesRight(kNeedleRight);
            padMeter->setValue(0);
        }
        return;
    }
    if (volumeSlider) {
        volumeSlider->setDoubleTapSetsValue(factory(kVolumeParam));
        auto label = Platform::UI::Label::make({0, 0, 60, 20}, "0");
        label->setHidden(true);
        label->setTextColor(Platform::UI::Color::white(1));
        label->setBackgroundColor(Platform::UI::Color::clear());
        label->setTextAlignment(Platform::UI::TextAlignment::Center);
        label->setFont(Platform::UI::Font::named("Arial", 12));
        volumeSlider->setDisplayWhenTouching(label, {0, 7});
        faderLabel_ = label;
    }
    if (send1Knob)
        send1Knob->setDoubleTapSetsValue(factory(kSend1Param));
}

// The cast gives null both for a null sender and for a control that is not a UXButton, so either
// reads as 0.
float ChannelStripViewController::valueOf(const Platform::UI::Control* sender)
{
    const auto* button = dynamic_cast<const UXButton*>(sender);
    return button ? button->value() : 0.0f;
}

// Does nothing on the tablet, where no label is made, so actions can call it on both devices.
void ChannelStripViewController::setFaderText(const std::string& text)
{
    if (faderLabel_)
        faderLabel_->setText(text);
}

// The frames are settled before the values are loaded, and the timer starts last, so the first
// tick finds a strip that is ready.
void ChannelStripViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    adaptTo4InchDisplay();
    updateGui();
    activateTimer(true);
}

void ChannelStripViewController::viewDidDisappear(bool animated)
{
    ViewController::viewDidDisappear(animated);
    activateTimer(false);
}

// Turning it on twice keeps the running timer and its rhythm; turning it off twice does no harm.
void ChannelStripViewController::activateTimer(bool on)
{
    if (!on)
        timer_.stop();
    else if (!timer_.isRunning())
        timer_.start(kMeterSeconds, true, [this] { playTick(); });
}

// The mapper exists only on the tablet and only once the layout has loaded; until then the
// position is 0.
float ChannelStripViewController::meterPosition(float linear) const
{
    return trackLevelDisplayMapper_ ? trackLevelDisplayMapper_->Convert(linear) : 0.0f;
}

// The tablet maps the level to a needle position and also drives the clip light. The phone passes
// the level on unmapped, with NaN, infinity and negative values turned into 0: -0.2 gives 0, while
// 0.4 stays 0.4.
void ChannelStripViewController::playTick()
{
    const float now = level();
    if (tablet_) {
        if (padMeter)
            padMeter->setValue(meterPosition(now));
        if (clipLed)
            clipLed->setHidden(!levelClips());
    } else if (analogMeter) {
        // The LED film strip reads the raw level; no level at all shows none lit.
        analogMeter->setValue(std::isfinite(now) && now > 0 ? now : 0.0f);
    }
}

// The text is read back from the studio, so callers must write the new value first or the display
// shows the old one.
void ChannelStripViewController::displayValueForTrack(int track, int parameter)
{
    if (!tablet_)
        return;
    auto* studio = multiTrax();
    const auto main = mainViewController();
    if (!studio || !main)
        return;
    main->displayInstantValue(track < 0 ? studio->GetDisplayTextForDrumsTrack(parameter)
                                        : studio->GetDisplayTextForTrack(track, parameter));
}

void ChannelStripViewController::masterTouched(Platform::UI::Control*)
{
    // The main controller is held weakly; once it is gone a touch does nothing.
    if (const auto main = mainViewController())
        main->displayMasterEffect();
}

void ChannelStripViewController::adaptTo4InchDisplay()
{
    if (tablet_ || !fourInch_ || !isViewLoaded())
        return;
    const auto* window = view()->window();
    // A view that has no window yet counts as portrait and is adapted.
    if (window && Platform::UI::isLandscape(window->orientation()))
        return;
    moveView(view(), 0, kFourInchTaller);
    moveView(muteButton, 24);
    moveView(soloButton, 42);
    // Lets a subclass move its own controls along with the shared ones. The default does nothing,
    // and the drum strip leaves it so.
    adaptControlsTo4InchDisplay();
    if (volumeSlider) {
        moveView(volumeSlider, 16, 70);
        volumeSlider->awakeFromLayout();
    }
    if (analogMeter) {
        moveView(analogMeter, 10);
        // The bound film strip is dropped before the taller images go in, and awakeFromLayout
        // comes last, when frame and images are both in place.
        analogMeter->clearBoundFilmStrip();
        analogMeter->resetBoundFilmStrip();
        analogMeter->setImage(UXImageCache::imageNamed("VULEDsFilmstripFirst4Inch"), Platform::UI::kStateNormal);
        analogMeter->setImage(UXImageCache::imageNamed("VULEDsFilmstrip4Inch"), Platform::UI::kStateHighlighted);
        analogMeter->awakeFromLayout();
    }
    if (mixerBackground)
        mixerBackground->setImage(UXImageCache::imageNamed(fourInchBackground()));
}

// `name` is the subclass's registered name, so these base members are bound separately for each
// kind of strip. The strings must match the names used in the layouts.
void ChannelStripViewController::registerSharedOutlets(Platform::UI::ClassRegistry& registry, const std::string& name)
{
    using C = ChannelStripViewController;
    registry.addOutlet(name, "mixerBackground", &C::mixerBackground);
    registry.addOutlet(name, "clipLed", &C::clipLed);
    registry.addOutlet(name, "volumeSlider", &C::volumeSlider);
    registry.addOutlet(name, "panKnob", &C::panKnob);
    registry.addOutlet(name, "send1Knob", &C::send1Knob);
    registry.addOutlet(name, "send2Knob", &C::send2Knob);
    registry.addOutlet(name, "eqHiKnob", &C::eqHiKnob);
    registry.addOutlet(name, "eqMidKnob", &C::eqMidKnob);
    registry.addOutlet(name, "eqLowKnob", &C::eqLowKnob);
    registry.addOutlet(name, "analogMeter", &C::analogMeter);
    registry.addOutlet(name, "padMeter", &C::padMeter);
    registry.addOutlet(name, "muteButton", &C::muteButton);
    registry.addOutlet(name, "soloButton", &C::soloButton);
    registry.addOutlet(name, "masterButton", &C::masterButton);
    registry.addAction<C>(name, "masterTouched:", &C::masterTouched);
}
