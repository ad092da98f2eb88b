/*
 * Swaps strips in a fixed order. The old strip leaves the screen and is released before the row is
 * checked, so a row out of range leaves the container empty. The container makes the appearance
 * calls itself, and through them the strip's meter timer starts and stops.
 */
#include "Application/Sources/Daw/Gui/ChannelStrip/ChannelStripContainer.h"

#include "Application/Sources/Daw/Gui/ChannelStrip/AudioChannelStrip.h"
#include "Application/Sources/Daw/Gui/ChannelStrip/DrumsChannelStrip.h"

ChannelStripContainer::ChannelStripContainer(ChannelStripViewController::Setup setup) : setup_(setup) {}

void ChannelStripContainer::createStripForTrack(int row)
{
    if (currentStrip_) {
        if (currentStrip_->isViewLoaded() && currentStrip_->view()->superview()) {
            currentStrip_->viewWillDisappear(false);
            currentStrip_->view()->removeFromSuperview();
            currentStrip_->viewDidDisappear(false);
        }
        currentStrip_.reset();
    }
    if (row < 0 || row >= kRows)
        return;
    // Row 3, for example, makes the strip of audio track 2.
    if (row == 0)
        currentStrip_ = std::make_shared<DrumsChannelStrip>(setup_);
    else
        currentStrip_ = std::make_shared<AudioChannelStrip>(row - 1, setup_);
    // Handed over before the view is first asked for, so both are in place for every later call.
    currentStrip_->setTimeLineViewController(timeline_);
    currentStrip_->setMainViewController(main_);
    auto strip = currentStrip_->view();
    strip->setFrame(view()->bounds());
    currentStrip_->updateGui();
    currentStrip_->viewWillAppear(false);
    view()->addSubview(strip);
    currentStrip_->viewDidAppear(false);
}
