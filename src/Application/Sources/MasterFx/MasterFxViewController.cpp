/*
 * Ties the controls of a master-effects page to numbered parameters of the effects bridge.
 * Registration gives each control an outlet and an action carrying its parameter number, and
 * control() turns that number back into the widget. Loading the view attaches the actions, fetches
 * the bridge and then reads the stored positions; later changes go straight from the widget to the
 * bridge. A repeating timer, run only while the page is visible, feeds the compressor meters.
 */
#include "Application/Sources/MasterFx/MasterFxViewController.h"

#include "Application/Sources/Contracts/IMasterEffects.h"
#include "Application/Sources/Contracts/ISetupControls.h"
#include "Application/Sources/MasterFx/MasterControlPosition.h"
#include "MTK/Nxux/Widgets/UXSharedMappedImages.h"
#include "MTK/Nxux/Widgets/WidgetClasses.h"
#include "Platform/UI/Layout/LayoutLoader.h"

#include <iterator>

using namespace Platform::UI;

namespace {

constexpr const char* kClass = "MasterFxViewController";

// The controls in parameter order, from 4, with the action each sends.
constexpr const char* kActions[] = {"onReverbOn",     "onReverbDecay",    "onReverbColor",     "onReverbOutput",
                                    "onEqOn",         "onEqLow",          "onEqMid",           "onEqHigh",
                                    "onCompressorOn", "onCompressorComp", "onCompressorOutput"};
// Action names are found by parameter - kFirstParameter, so parameters 4 to 14 need exactly 11
// names. Adding a parameter without its action stops the build here.
static_assert(std::size(kActions) ==
              MasterFxViewController::kLastParameter - MasterFxViewController::kFirstParameter + 1);

// How far each view moves down on the 4-inch screen, in points.
constexpr float kFourInchOffsets[] = {3, 18, 30, 53, 62, 79};

} // namespace

void MasterFxViewController::registerClass(ClassRegistry& registry)
{
    registry.addClass<MasterFxViewController>(kClass, "PopoverInMainView");
    // Outlets are registered in groups by member type, because the pairs in one braced list must
    // share a type: switches here, then knobs and meters, then plain section views.
    for (const auto& [name, member] :
         {std::pair{"reverbOn", &MasterFxViewController::reverbOn}, std::pair{"eqOn", &MasterFxViewController::eqOn},
          std::pair{"compressorOn", &MasterFxViewController::compressorOn}})
        registry.addOutlet(kClass, name, member);
    for (const auto& [name, member] :
         {std::pair{"reverbDecay", &MasterFxViewController::reverbDecay},
          std::pair{"reverbColor", &MasterFxViewController::reverbColor},
          std::pair{"reverbOutput", &MasterFxViewController::reverbOutput},
          std::pair{"eqLow", &MasterFxViewController::eqLow}, std::pair{"eqMid", &MasterFxViewController::eqMid},
          std::pair{"eqHigh", &MasterFxViewController::eqHigh},
          std::pair{"compressorComp", &MasterFxViewController::compressorComp},
          std::pair{"compressorOutput", &MasterFxViewController::compressorOutput},
          std::pair{"compressorMeterGR", &MasterFxViewController::compressorMeterGR},
          std::pair{"compressorMeterOut", &MasterFxViewController::compressorMeterOut}})
        registry.addOutlet(kClass, name, member);
    for (const auto& [name, member] :
         {std::pair{"reverbSectionView", &MasterFxViewController::reverbSectionView},
          std::pair{"eqSectionView", &MasterFxViewController::eqSectionView},
          std::pair{"compressorSectionView", &MasterFxViewController::compressorSectionView}})
        registry.addOutlet(kClass, name, member);
    registry.addOutlet(kClass, "background", &MasterFxViewController::background);
    int parameter = kFirstParameter;
    // The init capture copies the number before stepping it, so each action keeps its own:
    // "onReverbOn" gets 4 and "onCompressorOutput" gets 14.
    for (const char* selector : kActions)
        registry.addAction(kClass, selector, [index = parameter++](Responder& target, Control*) {
            if (auto* panel = dynamic_cast<MasterFxViewController*>(&target))
                panel->onControlChanged(index);
        });
}

MasterFxViewController::MasterFxViewController(bool tablet, bool fourInch) : tablet_(tablet), fourInch_(fourInch)
{
    // The function-local static runs both registrations once for the process, however many panels
    // are made, and before this panel can load its layout.
    static const bool registered =
        (registerWidgetClasses(ClassRegistry::shared()), registerClass(ClassRegistry::shared()), true);
    (void)registered;
}

void MasterFxViewController::loadView()
{
    setView(LayoutLoader::shared().load(tablet_ ? "iPad_RecorderMasterPanel" : "MasterFx", *this).root);
}

std::shared_ptr<UXButton> MasterFxViewController::control(int parameter) const
{
    // The order must match kActions, since both use the same index: parameter 9 gives index 5,
    // which is eqLow here and "onEqLow" there. The list is rebuilt on each call, so it follows the
    // outlets as they stand.
    const std::shared_ptr<UXButton> controls[] = {reverbOn,     reverbDecay,    reverbColor,     reverbOutput,
                                                  eqOn,         eqLow,          eqMid,           eqHigh,
                                                  compressorOn, compressorComp, compressorOutput};
    // On a tablet the layout's controls are the tablet panel's, numbered for the eight-track
    // chain: the page neither writes nor loads them.
    if (tablet_ || parameter < kFirstParameter || parameter > kLastParameter)
        return nullptr;
    return controls[parameter - kFirstParameter];
}

void MasterFxViewController::viewDidLoad()
{
    // Needs the panel to be owned by a shared_ptr already, so it cannot be created on the stack.
    const auto self = shared_from_this();
    for (int parameter = kFirstParameter; parameter <= kLastParameter; ++parameter)
        if (const auto c = control(parameter))
            c->addTarget(self, kActions[parameter - kFirstParameter], kValueChanged);
    // The bridge has to be in place before the load below, which returns at once without it.
    masterEffects_ = ISetupControls::shared().masterEffects();
    loadCurrentParams();
    if (fourInch_)
        moveForFourInch();
}

void MasterFxViewController::moveForFourInch()
{
    if (background)
        background->setImage(UXImagesPool::shared().imageNamed(kFourInchBackground));
    View* const moved[] = {reverbOn.get(),      reverbSectionView.get(), eqOn.get(),
                           eqSectionView.get(), compressorOn.get(),      compressorSectionView.get()};
    // Views and offsets pair up by index, so a missing view is skipped without shifting the
    // others. The offset is added to the current frame: a second run would move everything again,
    // for example compressorSectionView by 158 points instead of 79.
    for (std::size_t i = 0; i < std::size(moved); ++i)
        if (moved[i]) {
            Rect frame = moved[i]->frame();
            frame.origin.y += kFourInchOffsets[i];
            moved[i]->setFrame(frame);
        }
}

void MasterFxViewController::loadCurrentParams()
{
    if (!isViewLoaded() || !masterEffects_)
        return;
    for (int parameter = kFirstParameter; parameter <= kLastParameter; ++parameter) {
        const auto c = control(parameter);
        if (!c)
            continue;
        // The stored value is held to the control's scale on the way in; the bridge's own copy is
        // left as it was.
        c->setValue(masterControlPosition(masterEffects_->GetMasterParam(0, parameter)));
        // Switches fail this cast, so they get no double-tap value.
        if (std::dynamic_pointer_cast<UXKnob>(c))
            c->setDoubleTapSetsValue(masterControlPosition(masterEffects_->GetMasterFactoryParam(parameter)));
    }
}

void MasterFxViewController::onControlChanged(int parameter)
{
    const auto c = control(parameter);
    if (c && masterEffects_)
        masterEffects_->SetMasterParam(0, parameter, c->value());
}

void MasterFxViewController::masterFxVisible(bool visible)
{
    // Acts only on a change of state, so repeated calls neither restart a running timer nor stop
    // an idle one.
    if (visible && !meterTimer_.isRunning())
        meterTimer_.start(kMeterSeconds, true, [this] { animationUpdate(); });
    else if (!visible && meterTimer_.isRunning())
        meterTimer_.stop();
}

void MasterFxViewController::animationUpdate()
{
    if (!masterEffects_)
        return;
    // The gain-reduction meter runs backwards: a reading of 0 puts it at 1, and a reading of 0.25
    // at 0.75.
    if (compressorMeterGR)
        compressorMeterGR->setValue(1.0f - masterEffects_->GetMasterCompressorMeterGR());
    if (compressorMeterOut)
        compressorMeterOut->setValue(masterEffects_->GetMasterCompressorMeterOut());
}
