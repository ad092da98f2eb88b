// The drum screen's commands: play and stop, loop learning, randomize, erase, the crash
// cymbal, the flip between the rotary and the lists, the mix ring, export and the preview.

#include "Application/Sources/DrumsMachine/Gui/SequenceActivationLock.h"
#include "Application/Sources/DrumsMachine/Gui/TWDrumsViewController.h"
#include "Platform/UI/Animation/Transition.h"

#include <algorithm>

namespace UI = Platform::UI;

bool TWDrumsViewController::isPlaying() const { return dm_ && dm_->isPlaying(); }

// ---- transport and loop

void TWDrumsViewController::onTogglePlay()
{
    // Play has a second meaning while a loop is being learned: it loops the whole song. With 8
    // slots the points become 0 and 7. An empty song has no last slot to point at, so it falls
    // through to the plain play/stop branch.
    if (!dm_)
        return;
    const int slots = static_cast<int>(dm_->sequenceList().size());
    // Read before the loop is set, so the choice below depends on the state the player saw when
    // tapping.
    const bool playing = dm_->isPlaying();
    if (isLearningLoop_ && slots > 0) {
        loopPointA_ = 0;
        loopPointB_ = slots - 1;
        loopSequence();
        // A song that is already playing is not restarted. The model is not asked to change
        // transport here, so the screen's own handler is called directly to refresh it.
        if (playing)
            onDrumMachineTransportChanged(dm_);
        else
            dm_->play();
        return;
    }
    isLearningLoop_ = false;
    if (playing)
        dm_->stop();
    else
        dm_->play();
}

// One button serves three states. From idle it starts learning; while learning, or with a loop
// active, it cancels and switches the model's loop off.
void TWDrumsViewController::onChangeLoopStatus()
{
    if (!dm_)
        return;
    const bool learn = !isLearningLoop_ && !dm_->loopIsActive();
    // -1 means "no point chosen"; loopSequence refuses to set a loop while either point is still
    // negative.
    loopPointA_ = loopPointB_ = -1;
    isLearningLoop_ = learn;
    if (loopButton_)
        loopButton_->setBlink(learn);
    if (!learn)
        dm_->setLoopActive(false, -1, -1);
    onLoopStatusChanged();
}

// Turns the two chosen points into the model's loop. Learning ends first, so it is over even when
// the points are refused.
void TWDrumsViewController::loopSequence()
{
    isLearningLoop_ = false;
    if (loopButton_)
        loopButton_->setBlink(false);
    if (!dm_ || loopPointA_ < 0 || loopPointB_ < 0 || loopPointB_ >= static_cast<int>(dm_->sequenceList().size()))
        return;
    // The points may have been picked in either order, while the model is given the lower one
    // first: A = 5 and B = 2 loop slots 2 to 5.
    dm_->setLoopActive(true, std::min(loopPointA_, loopPointB_), std::max(loopPointA_, loopPointB_));
    onLoopStatusChanged();
}

// Redraws the loop button, strip and hint from the model's loop and the learning flag. Call it
// after either changes.
void TWDrumsViewController::onLoopStatusChanged()
{
    if (!isViewLoaded() || !dm_)
        return;
    bool active = false;
    float from = -1, to = -1;
    dm_->getLoopActiveBeats(&active, &from, &to);
    loopButton_->setSelected(active);
    loopButton_->setBlink(isLearningLoop_);
    // While learning, the strip shows the first point picked with an open end (-1); otherwise it
    // shows the range the model reports.
    if (isLearningLoop_)
        sequenceScrollView_->setLoopStatus(active, static_cast<float>(loopPointA_), -1);
    else
        sequenceScrollView_->setLoopStatus(active, from, to);
    infoView_->displayMessage(isLearningLoop_ ? kLoopHint : "");
}

// ---- randomize, cymbal, erase

void TWDrumsViewController::onRandomize()
{
    // The preview and the lit rotary buttons are cleared at once, but the new song is made 0.05 s
    // later by doRandomize.
    if (!isViewLoaded() || !randomizeButton_->isButtonEnabled())
        return;
    rotaryController_->sendStopPreviewCommand();
    rotaryController_->turnAllButtonsOff();
    delayed_.performAfterDelay(kRandomizeDelaySeconds, [this] { doRandomize(); });
}

void TWDrumsViewController::doRandomize()
{
    // Checked here as well as at the tap, because the model or the chosen style may have gone
    // during the delay.
    if (!dm_ || !subcategories_)
        return;
    magicSnare_->startAnimation();
    delayed_.performAfterDelay(kSnareSlowStopSeconds, [this] { magicSnare_->slowStopAnimation(); });
    // Held until the function returns, so it covers the whole rewrite of the song.
    const SequenceActivationLock lock(*dm_);
    dm_->randomizeWithCategory(subcategories_, random_);
}

void TWDrumsViewController::onToggleCymbal()
{
    if (!dm_ || !isViewLoaded())
        return;
    const int index = sequenceScrollView_->onGetSelectedItemIndex();
    const auto& slots = dm_->sequenceList();
    // The strip's selection may be empty or no longer match the model's list, so the index is
    // checked before it is used on the slots.
    if (index < 0 || index >= static_cast<int>(slots.size()))
        return;
    dm_->sequenceSetCymbal(!slots[static_cast<std::size_t>(index)].hasCymbal, index);
}

void TWDrumsViewController::onEraseCommandSent()
{
    clearInfoMessage();
    // The alert's buttons may be tapped after the screen is gone. A weak reference keeps the alert
    // from extending the screen's life and turns a late tap into a no-op.
    const std::weak_ptr<TWDrumsViewController> weak = selfAs<TWDrumsViewController>();
    alert_.showWithTitle("Erase sequence?", "",
                         {"Cancel",
                          [weak] {
                              if (const auto live = weak.lock())
                                  live->onCancelEraseSequence();
                          }},
                         {{"Erase", [weak] {
                               if (const auto live = weak.lock())
                                   live->onEraseSequence();
                           }}});
}

void TWDrumsViewController::onEraseSequence()
{
    if (!dm_ || !isViewLoaded())
        return;
    {
        // The inner scope keeps the lock over both the strip's erase and the model's clear, and
        // releases it before the studio's strip is erased.
        const SequenceActivationLock lock(*dm_);
        sequenceScrollView_->erase();
        dm_->clearAll();
    }
    if (const auto external = external_.lock())
        external->erase();
}

void TWDrumsViewController::onCancelEraseSequence()
{
    if (isViewLoaded())
        sequenceScrollView_->cleanUpItems();
}

// ---- the two faces and the mix ring

void TWDrumsViewController::onToggleView() { flipTo(isRotaryShown()); }

// Prepares the face about to show, then swaps it in. Going to the lists also closes the mix ring
// and its switch; going to the rotary restores the selected style and substyle.
void TWDrumsViewController::flipTo(bool toList)
{
    if (!isViewLoaded())
        return;
    const UI::View::Ptr from = toList ? rotaryView_ : UI::View::Ptr(listView_);
    const UI::View::Ptr to = toList ? UI::View::Ptr(listView_) : rotaryView_;
    if (toList) {
        rotaryController_->clearButtons();
        setMixSwitch(false);
        mixView_->disappear();
        listView_->syncTables();
    } else {
        clearInfoMessage();
        listView_->clearCells();
        const auto styles = onTWDrumsFilesGetCategories();
        if (const auto at = std::find(styles.begin(), styles.end(), subcategories_); at != styles.end()) {
            const auto substyles = (*at)->childs();
            // Looked up before the category is selected, so the index stays right even if that
            // selection changes patterns_. With the third style and its first substyle current,
            // the calls are category 2, then subcategory 0.
            const auto sub = std::find(substyles.begin(), substyles.end(), patterns_);
            rotaryController_->selectCategoryAtIndex(static_cast<int>(at - styles.begin()));
            if (sub != substyles.end())
                rotaryController_->selectSubcategoryAtIndex(static_cast<int>(sub - substyles.begin()));
        }
    }
    to->setFrame(animationView_->bounds());
    // A flip needs the outgoing face on screen; when it is not there, the new face is simply
    // added.
    if (from->superview() == animationView_)
        // The rotary turns away from the left, the lists from the right.
        UI::Transition::flip(from, to, toList ? UI::Transition::FlipSide::Left : UI::Transition::FlipSide::Right,
                             kFlipSeconds);
    else
        animationView_->addSubview(to);
}

void TWDrumsViewController::setMixSwitch(bool on)
{
    if (mixButton_)
        mixButton_->setValue(on ? 1.0f : 0.0f);
}

void TWDrumsViewController::onToggleMixView()
{
    if (!isViewLoaded())
        return;
    // Taken before anything moves, since it decides both how the ring appears and whether to flip
    // back to the rotary, which carries the ring.
    const bool listShown = !isRotaryShown();
    const bool on = mixButton_->value() != 0;
    if (on) {
        refreshMixViewButtons();
        mixView_->setFxEnabled(true);
        mixView_->fxSlider()->setValue(onGetFxAmount(mixView_->getSelectedFxType()));
        mixView_->appearOnView(rotaryController_->arcsContainer(), !listShown);
    } else {
        mixView_->disappear();
    }
    // flipTo(false) leaves the switch and the ring alone; only the flip to the lists resets them.
    if (listShown)
        flipTo(false);
    if (!setup_.pad)
        if (const auto host = screenHost_.lock())
            host->displayTipsIfNecessary(on ? "DrumsMix" : "Drums");
}

void TWDrumsViewController::refreshMixViewButtons()
{
    // Also does nothing while the mix view has no effect button yet.
    if (!isViewLoaded() || !mixView_->fxButton())
        return;
    mixView_->fxSlider()->setValue(onGetFxAmount(mixView_->fxButton()->getSelectedFx()));
    mixView_->soloButton()->setStatus(onGetSolo());
    mixView_->muteButton()->setStatus(onGetMute());
}

bool TWDrumsViewController::onGetSolo() { return dm_ && static_cast<bool>(static_cast<int>(dm_->effectsGetSolo())); }
bool TWDrumsViewController::onGetMute() { return dm_ && static_cast<bool>(static_cast<int>(dm_->effectsGetMute())); }

void TWDrumsViewController::onSetSolo(bool on)
{
    if (dm_)
        dm_->effectsSetSolo(on);
}

void TWDrumsViewController::onSetMute(bool on)
{
    if (dm_)
        dm_->effectsSetMute(on);
}

float TWDrumsViewController::onGetFxAmount(int type)
{
    if (!dm_)
        return 0;
    // The same numbering as in onSetFxAmount: 0 is volume, 1 and 2 are the sends. An unknown type
    // reads as 0 and is ignored when set.
    switch (type) {
    case 0: return dm_->effectsGetVolume();
    case 1: return dm_->effectsGetSend1();
    case 2: return dm_->effectsGetSend2();
    default: return 0;
    }
}

void TWDrumsViewController::onSetFxAmount(float amount, int type)
{
    if (!dm_)
        return;
    switch (type) {
    case 0: dm_->effectsSetVolume(amount); break;
    case 1: dm_->effectsSetSend1(amount); break;
    case 2: dm_->effectsSetSend2(amount); break;
    default: break;
    }
}

void TWDrumsViewController::arcSliderValueChanged(float value)
{
    if (mixView_)
        onSetFxAmount(value, mixView_->getSelectedFxType());
}

// Solo and mute toggle on the press, while export waits for the release. The segment lights first,
// whatever its state.
void TWDrumsViewController::onArcButtonTouchDown(TWArcButton& button)
{
    button.setStatus(true);
    switch (button.tag()) {
    case TWDrumsMixView::kSoloTag:
        onSetSolo(!onGetSolo());
        refreshMixViewButtons();
        break;
    case TWDrumsMixView::kExportTag:
    case TWDrumsMixView::kFxTag: refreshMixViewButtons(); break;
    case TWDrumsMixView::kMuteTag: onSetMute(!onGetMute()); break;
    default: break;
    }
}

void TWDrumsViewController::onArcButtonTouchUp(TWArcButton& button)
{
    // On release the momentary segments go dark, while solo and mute take the model's state:
    // pressing a muted track's segment unmutes it, and the release then puts the light out.
    switch (button.tag()) {
    case TWDrumsMixView::kExportTag:
        onExportDrumSequence();
        button.setStatus(false);
        break;
    case TWDrumsMixView::kSoloTag: button.setStatus(onGetSolo()); break;
    case TWDrumsMixView::kFxTag: button.setStatus(false); break;
    case TWDrumsMixView::kMuteTag: button.setStatus(onGetMute()); break;
    default: break;
    }
}

void TWDrumsViewController::onArcButtonTouchCancel(TWArcButton& button) { button.setStatus(false); }
void TWDrumsViewController::onArcButtonDragEnd(TWArcButton& button, UI::Point) { button.setStatus(false); }

// ---- export and preview

void TWDrumsViewController::onExportDrumSequence()
{
    if (!dm_)
        return;
    if (!dm_->renderOnFile())
        alert_.showWithTitle("", kExportFailed);
}

// A null file means the preview has ended. Tap tempo is disabled during a preview and comes back
// through the delayed enable; the flag and the model are updated even when no view is loaded.
void TWDrumsViewController::onPlayPreview(const DrumMachineFile::Ptr& file)
{
    isPreviewing_ = file != nullptr;
    if (isViewLoaded()) {
        if (file)
            tapTempoButton_->disableButton();
        else
            tapTempoButton_->enableButtonDelayed();
        infoView_->updateInfo(file, 0, 0);
    }
    if (dm_)
        dm_->playPreview(file);
}
