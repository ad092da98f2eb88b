/*
 * Ties the outlets of the recorder's per-track controllers to names in the shared class registry
 * and stretches the phone's strip for the taller display. Every constructor runs registerAll,
 * which fills the registry on its first call and does nothing afterwards, so the classes are known
 * before the controller's view is loaded. Outlets are filled from outside this code and can be
 * null, which is why the resizing in viewDidLoad tests each one before touching it.
 */
#include "Application/Sources/Recorder/RecorderTrackPages.h"

#include "MTK/Nxux/Widgets/WidgetClasses.h"

using Platform::UI::ClassRegistry;
using Platform::UI::Rect;

namespace {

void registerAll()
{
    // The initializer of a function-local static runs once, even with several threads, so building
    // many track pages registers each class a single time.
    static const bool registered = [] {
        auto& registry = ClassRegistry::shared();
        registerWidgetClasses(registry);
        RecorderTrackChannelStripViewController::registerClass(registry);
        RecorderTrackPreViewController::registerClass(registry);
        RecorderTrackVolumeViewController::registerClass(registry);
        return true;
    }();
    (void)registered;
}

// Shifts a view relative to its present frame and can make it taller: with down 16 and taller 70,
// a frame at y 100 with height 200 ends at y 116 with height 270. A null view is skipped.
void moveDown(const std::shared_ptr<Platform::UI::View>& view, float down, float taller = 0)
{
    if (!view)
        return;
    const Rect f = view->frame();
    view->setFrame({f.minX(), f.minY() + down, f.width(), f.height() + taller});
}

} // namespace

// ---- the phone's channel strip

RecorderTrackChannelStripViewController::RecorderTrackChannelStripViewController(bool fourInch)
    : ViewController("RecorderTrackChannelStrip"), fourInch_(fourInch)
{
    registerAll();
}

void RecorderTrackChannelStripViewController::registerClass(ClassRegistry& registry)
{
    using C = RecorderTrackChannelStripViewController;
    // The same string className() returns in the header, so a rename has to touch both.
    const std::string name = "RecorderTrackChannelStripViewController";
    registry.addClass<C>(name, "ViewController");
    registry.addOutlet(name, "fxButton", &C::fxButton);
    registry.addOutlet(name, "muteButton", &C::muteButton);
    registry.addOutlet(name, "soloButton", &C::soloButton);
    registry.addOutlet(name, "recArmButton", &C::recArmButton);
    registry.addOutlet(name, "fxLedOff", &C::fxLedOff);
    registry.addOutlet(name, "fxLedOn", &C::fxLedOn);
    registry.addOutlet(name, "recArmLed", &C::recArmLed);
    registry.addOutlet(name, "amountReverbKnob", &C::amountReverbKnob);
    registry.addOutlet(name, "panKnob", &C::panKnob);
    registry.addOutlet(name, "analogMeter", &C::analogMeter);
    registry.addOutlet(name, "volumeSlider", &C::volumeSlider);
    registry.addOutlet(name, "recArmLabel", &C::recArmLabel);
}

void RecorderTrackChannelStripViewController::viewDidLoad()
{
    if (!fourInch_)
        return;
    // The root view grows without moving; the controls below are then spread over the added 88
    // points. Each shift starts from the current frame, so running this twice on the same views
    // would move them twice.
    moveDown(view(), 0, 88);
    moveDown(muteButton, 24);
    moveDown(soloButton, 42);
    for (const auto& v :
         std::initializer_list<std::shared_ptr<Platform::UI::View>>{recArmButton, recArmLabel, recArmLed})
        moveDown(v, 88);
    moveDown(volumeSlider, 16, 70);
    // Called after the frame change, so that anything the slider works out from its frame uses the
    // new height.
    if (volumeSlider)
        volumeSlider->awakeFromLayout();
    moveDown(analogMeter, 10);
    if (analogMeter) {
        // The bound film strip is dropped and bound again only after the meter has its final
        // frame.
        analogMeter->clearBoundFilmStrip();
        analogMeter->resetBoundFilmStrip();
        analogMeter->awakeFromLayout();
    }
}

// ---- the tablet's pre page

RecorderTrackPreViewController::RecorderTrackPreViewController() : ViewController("iPad_RecorderTrackPre")
{
    registerAll();
}

void RecorderTrackPreViewController::registerClass(ClassRegistry& registry)
{
    using C = RecorderTrackPreViewController;
    const std::string name = "RecorderTrackPreViewController";
    registry.addClass<C>(name, "ViewController");
    registry.addOutlet(name, "recArm", &C::recArm);
    registry.addOutlet(name, "solo", &C::solo);
    registry.addOutlet(name, "mute", &C::mute);
    registry.addOutlet(name, "fx", &C::fx);
    registry.addOutlet(name, "analogMeter", &C::analogMeter);
    registry.addOutlet(name, "clipLed", &C::clipLed);
}

// ---- the tablet's knob pages

RecorderTrackVolumeViewController::RecorderTrackVolumeViewController(std::string layoutName)
    : ViewController(std::move(layoutName))
{
    registerAll();
}

// One class serves both knob layouts, because the constructor takes the layout's name.
void RecorderTrackVolumeViewController::registerClass(ClassRegistry& registry)
{
    using C = RecorderTrackVolumeViewController;
    const std::string name = "RecorderTrackVolumeViewController";
    registry.addClass<C>(name, "ViewController");
    registry.addOutlet(name, "aknob0", &C::aknob0);
    registry.addOutlet(name, "aknob1", &C::aknob1);
    registry.addOutlet(name, "aknob2", &C::aknob2);
    registry.addOutlet(name, "aknob3", &C::aknob3);
    registry.addOutlet(name, "aknob4", &C::aknob4);
    registry.addOutlet(name, "meter", &C::meter);
    registry.addOutlet(name, "volume", &C::volume);
    registry.addOutlet(name, "aled", &C::aled);
}
