// What the panels ask of the main screen: the instant-value box, the meters, the rig
// refresh after a preset, and the lock while a bounce runs.

#include "Application/Sources/MainScreen/MainViewController.h"

#include "Application/Sources/Contracts/IExternalControl.h"
#include "Application/Sources/Contracts/IMainScreenEngine.h"
#include "Application/Sources/Contracts/IPresetLibrary.h"
#include "Application/Sources/Contracts/IRigControls.h"
#include "MTK/Nxux/Widgets/UXActivityIndicator.h"

#include <algorithm>

using namespace Platform::UI;

namespace {
constexpr float kInstantValueMargin = 12; // between the box's edges and its text
constexpr float kInstantValueSmallestSize = 11;
} // namespace

// Linking a control shows its value straight away; a null pointer just drops the link and leaves
// the box as it is. The row is looked up by the selected engine section together with the
// control's tag, so that section must already be current.
void MainViewController::setInstantLinkObject(const std::shared_ptr<UXButton>& control)
{
    instantLinkObject_ = control;
    if (control)
        displayInstantValue(IRigControls::shared().rowNameAndDisplay({selectedEngineSection_, control->tag()}));
}

// Each call cancels the pending hide and schedules a new one, so during a run of quick changes the
// box stays up until kInstantValueSeconds after the last of them.
void MainViewController::displayInstantValue(const std::string& text)
{
    auto& loop = Platform::RunLoop::main();
    if (instantValueTimer_)
        loop.cancel(*instantValueTimer_);
    instantValueTimer_ = loop.schedule(
        kInstantValueSeconds, 0,
        [this] {
            // The id is cleared before hiding because this timer is the one now firing;
            // displayInstantValueHide would otherwise try to cancel it.
            instantValueTimer_.reset();
            displayInstantValueHide();
        },
        this);
    instantValueDisplayView->setHidden(false);
    instantValueDisplayLabel->setText(text);
    // A long name with its value widens the box about its centre, never past the screen;
    // past the screen's width the text is set smaller, down to a size still read at arm's
    // length.
    const Rect box = instantValueDisplayView->frame();
    const float screenWidth = view()->bounds().size.width;
    Font font = Font::system(kInstantValueTextSize);
    // The body sets the font for the size the next test will use, so the font and the loop
    // variable stay in step. Text still too wide at the smallest size is left so, and the width
    // below is capped at the screen.
    for (float size = kInstantValueTextSize;
         size > kInstantValueSmallestSize && font.widthOf(text) + 2 * kInstantValueMargin > screenWidth; size -= 0.5f)
        font = Font::system(size - 0.5f);
    instantValueDisplayLabel->setFont(font);
    const float width =
        std::min(screenWidth, std::max(kInstantValueWidth, font.widthOf(text) + 2 * kInstantValueMargin));
    // The cap on width keeps the upper bound from going negative, which std::clamp needs. On a 320
    // wide screen, a box centred at 100 and 240 wide would start at -20 and is moved to 0.
    const float x = std::clamp(box.midX() - width / 2, 0.0f, screenWidth - width);
    instantValueDisplayView->setFrame(Rect(x, box.minY(), width, box.size.height));
    instantValueDisplayLabel->setFrame(instantValueDisplayView->bounds());
}

void MainViewController::displayInstantValueHide()
{
    instantValueDisplayView->setHidden(true);
    if (instantValueTimer_)
        Platform::RunLoop::main().cancel(*instantValueTimer_);
    instantValueTimer_.reset();
}

// The timer id doubles as the running flag: a second "on" starts no second timer, and an "off"
// with none running only hides the view.
void MainViewController::displayInOutMeters(bool on)
{
    inOutLedsView->setHidden(!on);
    auto& loop = Platform::RunLoop::main();
    if (on && !metersTimer_) {
        metersTimer_ = loop.schedule(
            kMetersSeconds, kMetersSeconds, [this] { metersTimerCallback(); }, this);
    } else if (!on && metersTimer_) {
        loop.cancel(*metersTimer_);
        metersTimer_.reset();
    }
}

void MainViewController::metersTimerCallback()
{
    float in = 0, outLeft = 0, outRight = 0;
    IMainScreenEngine::shared().readMeters(in, outLeft, outRight);
    meterIn->setValue(in);
    meterOutLeft->setValue(outLeft);
    meterOutRight->setValue(outRight);
}

void MainViewController::handleInOutLedsTap()
{
    setup->scrollToTop();
    if (menu)
        menu->displaySettings();
    // The menu is opened here without a touch on its button, so the switch is set on by hand.
    menuButton->setValue(1);
}

// Must run after the preset is in the engine, as loadPreset does it, since the unit views are
// brought into line with it here. Entries of units() may be null and are skipped.
void MainViewController::presetRecalled()
{
    for (UnitViewController* unit : units())
        if (unit)
            unit->engineStompAmpToControl();
    if (IExternalControl::shared().stompdeckWasEverConnected())
        IExternalControl::shared().autoLinkStompsToStompdeck();
    IExternalControl::shared().midiGuiAutomationsRefresh();
}

void MainViewController::loadPreset(const std::string& preset, bool showAmp)
{
    if (preset.empty())
        return;
    audioRouteActivity->setHidden(false);
    // The drum machine keeps its state: a preset changes the rig, not the song.
    IPresetLibrary::shared().loadPresetFromXML(preset, false);
    presetRecalled();
    // Only the phone has an amp page to go to; the presets popover is hidden on both devices.
    if (showAmp) {
        if (!tablet_)
            selectPhoneAmpPage();
        presets->hideViewAsPopover();
    }
    audioRouteActivity->setHidden(true);
}

// Locking stops the timeline and recorder timers before the indicator covers the screen. Unlocking
// lifts the cover and clears the flag first, then restarts the timers.
void MainViewController::disableGuiForBounce(bool disable)
{
    auto root = view();
    if (disable) {
        if (timeLineController)
            timeLineController->toggleTimer(false);
        recorder->activateTimer(false);
        UXActivityIndicator::showActivityIndicatorAndDisableUserInteractionWithText(*root, "Optimizing...");
        bounceLocked_ = true;
        return;
    }
    UXActivityIndicator::hideActivityIndicatorAndEnableUserInteraction(*root);
    bounceLocked_ = false;
    recorder->activateTimer(true);
    // The timeline timer restarts only if the studio is on show: a tablet tells by its footer
    // switch, a phone by the selected page of its strip.
    const bool studioShown = tablet_ ? showStudioButton->value() != 0 : selectedPhoneSection() == kStudioPage;
    if (studio_ && studioShown && timeLineController)
        timeLineController->toggleTimer(true);
}
