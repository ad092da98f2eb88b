// The drum screen's tempo: a tap counts towards the tapped tempo, a press held for a second
// opens the tempo picker over the whole screen, and the picked tempo reaches the host.

#include "Application/Sources/DrumsMachine/Gui/TWDrumsViewController.h"

namespace UI = Platform::UI;

void TWDrumsViewController::onTapTempo()
{
    if (dm_)
        dm_->bpmDetectHit();
    if (holdBpmPicker_)
        holdBpmPicker_->stopRunOnce();
}

void TWDrumsViewController::onCancelBpmPickerRequest()
{
    if (holdBpmPicker_)
        holdBpmPicker_->stop();
}

void TWDrumsViewController::onOpenBpmPicker()
{
    if (!isViewLoaded())
        return;
    const auto pickerView = bpmPicker_->view();
    bpmPicker_->refreshBpmValue();
    if (pickerView->superview() != base_) {
        const UI::Rect bounds = view()->bounds();
        pickerView->setFrame(
            UI::Rect(bounds.origin.x, bounds.origin.y - base_->frame().origin.y, bounds.width(), bounds.height()));
        base_->addSubview(pickerView);
        bpmPicker_->animate();
        bottomBar_->showMask();
    }
}

void TWDrumsViewController::didSelectBPM(float bpm)
{
    if (dm_)
        dm_->setBpmAndPropagate(bpm);
}

float TWDrumsViewController::currentBPM() { return dm_ ? dm_->currentBpm() : DrumMachine::kDefaultBpm; }

void TWDrumsViewController::bpmPickerDidClose(TWDrumsBpmPicker&)
{
    if (bottomBar_)
        bottomBar_->hideMask();
}
