/*
 * Steers touches in two stages: hitTest() decides whether this view may scroll and who receives
 * the touch, and touchesEnded() turns a release away from the clips into a track selection through
 * container. Both ask clipOf() what was hit. Each then relies on the ScrollView base for the
 * ordinary handling.
 */
#include "Application/Sources/Daw/Gui/TimeLine/TracksScrollView.h"

#include "Application/Sources/Daw/Gui/TimeLine/AudioClip.h"
#include "Application/Sources/Daw/Gui/TimeLine/ITimeLineViewController.h"
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineTracksViewController.h"
#include "Application/Sources/DrumsMachine/Gui/ScrollViewItem.h"
#include "Application/Sources/DrumsMachine/Gui/SequenceScrollView.h"

using namespace Platform::UI;

namespace {

// The clip a hit view belongs to: the clip itself or a view directly inside it.
AudioClip* clipOf(View& hit)
{
    if (auto* clip = dynamic_cast<AudioClip*>(&hit))
        return clip;
    // A view without a parent gives a null pointer here, and dynamic_cast passes null on.
    return dynamic_cast<AudioClip*>(hit.superview().get());
}

} // namespace

std::shared_ptr<TracksScrollView> TracksScrollView::make(const Rect& frame)
{
    auto view = std::make_shared<TracksScrollView>();
    view->setFrame(frame);
    return view;
}

View::Ptr TracksScrollView::hitTest(Point point)
{
    auto hit = ScrollView::hitTest(point);
    if (!hit)
        return hit;
    if (auto* clip = clipOf(*hit)) {
        setScrollEnabled(!clip->isSelected());
        return hit;
    }
    // Only the lane itself gives up its touch to this view; a hit that is also a ScrollViewItem
    // falls through and keeps it.
    if (dynamic_cast<SequenceScrollView*>(hit.get()) != nullptr && dynamic_cast<ScrollViewItem*>(hit.get()) == nullptr)
        return std::static_pointer_cast<View>(shared_from_this());
    setScrollEnabled(true);
    return hit;
}

void TracksScrollView::touchesEnded(const Touches& touches)
{
    if (!touches.empty() && container != nullptr) {
        const auto& touch = *touches.front();
        const auto hit = touch.view();
        if (!hit || clipOf(*hit) == nullptr) {
            // Taken before the tap is applied, to tell a second tap from a first: with track 2
            // selected, a tap on track 2 compares 2 with 2 and opens the actions, while one on
            // track 3 only selects.
            const int before = container->getSelectedTrack();
            container->deselectAllClips();
            container->updateSelectedTrackLayer(touch.locationInView(this));
            trackSelectionChanged();
            if (container->getSelectedTrack() == before && container->isViewLoaded())
                container->displayActionsPopover(touch.locationInView(container->view().get()));
        }
    }
    ScrollView::touchesEnded(touches);
}

void TracksScrollView::trackSelectionChanged()
{
    if (timeLine != nullptr)
        timeLine->updateChannelStrip();
}
