/*
 * Shows the project in miniature as rows of clips, under a translucent box that marks the part the
 * managed scroll view displays. createTracks makes the rows from the engine's nodes, rebuildTracks
 * shares the height among them and updateTracks places their clips. The box works both ways:
 * updateSelection sets it from the scroll offset, and selectionDragged turns a drag of it into a
 * new offset.
 */
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineNavigatorController.h"

#include "Application/Sources/Contracts/IStudioClips.h"
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineLookAndFeel.h"
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineManager.h"
#include "DAW/Engine.h"
#include "Platform/UI/Containers/ScrollView.h"
#include "Platform/UI/Gestures/PanGestureRecognizer.h"

#include <algorithm>

using namespace Platform::UI;

namespace {

constexpr int kDrumChannel = 19;
constexpr int kAudioChannel = 9;
constexpr float kRowHeight = 10;

Vorn::DAW::Engine* studioEngine()
{
    // Null without a shared clips object; createTracks then leaves the navigator without rows.
    return IStudioClips::hasShared() ? IStudioClips::shared().studioEngine() : nullptr;
}

} // namespace

TimeLineNavigatorController::TimeLineNavigatorController(TimeLineManager& timeLine, bool tablet, const Rect& frame)
    : timeLine_(timeLine), tablet_(tablet), frame_(frame)
{
}

void TimeLineNavigatorController::loadView() { setView(View::make(frame_)); }

void TimeLineNavigatorController::viewDidLoad()
{
    auto root = view();
    const float w = root->bounds().width();
    const float h = root->bounds().height();
    const auto grey = Color::white(0.5f);

    topLineView_ = View::make({0, 0, w, 1});
    topLineView_->setBackgroundColor(grey);
    topLineView_->setAutoresizingMask(kFlexibleWidth | kFlexibleBottomMargin);
    bottomLineView_ = View::make({0, h - 1, w, 1});
    bottomLineView_->setBackgroundColor(grey);
    bottomLineView_->setAutoresizingMask(kFlexibleWidth | kFlexibleTopMargin);
    topLineView_->setHidden(tablet_);
    bottomLineView_->setHidden(tablet_);
    root->addSubview(topLineView_);
    root->addSubview(bottomLineView_);

    // Leaves one point free above and below for the two lines.
    containerView_ = View::make({0, 1, w, std::max(0.0f, h - 2)});
    containerView_->setAutoresizingMask(kFlexibleWidth | kFlexibleHeight);
    containerView_->setClipsToBounds(true);
    root->addSubview(containerView_);

    selectionView_ = View::make(containerView_->bounds());
    selectionView_->setBackgroundColor(Color::rgba(1.0f, 243 / 255.0f, 26 / 255.0f, 0.25f));
    auto pan = std::make_shared<PanGestureRecognizer>();
    // The action holds a plain pointer to this controller, which must therefore outlive the
    // gesture's callbacks.
    pan->addAction([this](GestureRecognizer& gesture) { selectionDragged(gesture); });
    selectionView_->addGestureRecognizer(pan);
    containerView_->addSubview(selectionView_);

    root->setBackgroundColor(Color::rgba(63 / 255.0f, 3 / 255.0f, 3 / 255.0f));
}

void TimeLineNavigatorController::viewDidAppear(bool)
{
    createSnapshot();
    updateTracks();
}

// Puts each row directly below the selection box, so that the box stays on top and can still be
// dragged. tracks_ keeps the rows in the order they were added, which rebuildTracks uses as their
// order from top to bottom.
void TimeLineNavigatorController::insertRow(const std::shared_ptr<NavigatorTrack>& row)
{
    row->setAutoresizingMask(kFlexibleWidth);
    const auto& below = containerView_->subviews();
    const auto at = std::find(below.begin(), below.end(), selectionView_);
    containerView_->insertSubview(row, static_cast<std::size_t>(at - below.begin()));
    tracks_.push_back(row);
}

void TimeLineNavigatorController::createTracks()
{
    // Called for its effect: the view has to be loaded first, since containerView_ and
    // selectionView_ are made in viewDidLoad and insertRow needs both.
    view();
    // Clearing the list alone would leave the old rows in the container, which holds them as
    // subviews.
    for (const auto& row : tracks_)
        row->removeFromSuperview();
    tracks_.clear();
    auto* studio = studioEngine();
    if (studio == nullptr)
        return;
    const float w = view()->bounds().width();
    // The drum row appears only when there is exactly one drum node, and goes in first, so it is
    // the front of tracks_.
    if (studio->getNodeIdsByType(kDrumChannel).size() == 1)
        insertRow(NavigatorDrumsTrack::make(timeLine_, {0, 0, w, kRowHeight}, drumPatterns_));
    const auto audio = studio->getNodeIdsByType(kAudioChannel);
    for (std::size_t i = 0; i < audio.size(); ++i) {
        auto* node = studio->getNodeByUid(static_cast<unsigned>(audio[i]));
        if (node == nullptr)
            continue;
        // The index counts nodes, not rows, so a node that is skipped does not shift the colours
        // of those after it.
        const int track = static_cast<int>(i);
        // Audio rows start one row down, which leaves the top for the drums. These frames hold
        // until rebuildTracks sets new ones.
        auto row = NavigatorTrack::make(node->getItem(), timeLine_,
                                        {0, kRowHeight * static_cast<float>(track + 1), w, kRowHeight});
        // From the ninth audio track on, the colour list is empty and the border clear.
        row->clipsColors = TimeLineLookAndFeel::getColorsForTrack(track);
        row->selectedBorderColor = TimeLineLookAndFeel::getBorderColorForTrack(track);
        insertRow(row);
        row->createClips();
    }
}

void TimeLineNavigatorController::rebuildTracks()
{
    // Also keeps the division below from having a row count of 0.
    if (tracks_.empty())
        return;
    const float w = view()->bounds().width();
    // Five rows in a 50-point container get 10 points each, whatever kRowHeight gave them at
    // first.
    const float rowHeight = containerView_->bounds().height() / static_cast<float>(tracks_.size());
    for (std::size_t i = 0; i < tracks_.size(); ++i)
        tracks_[i]->setFrame({0, rowHeight * static_cast<float>(i), w, rowHeight});
    tracks_.front()->createClips();
}

void TimeLineNavigatorController::updateTracks()
{
    for (const auto& row : tracks_)
        row->updateClipsPositions();
}

void TimeLineNavigatorController::updateSelection()
{
    auto scroll = delegate_ != nullptr ? delegate_->getManagedScrollView() : nullptr;
    // Before the view is loaded there is no selectionView_ to move.
    if (!scroll || !isViewLoaded())
        return;
    const auto content = scroll->contentSize();
    // Content without a size, or with NaN in it, leaves the box where it is and keeps the
    // divisions below valid.
    if (!(content.height > 0) || !(content.width > 0))
        return;
    const auto offset = scroll->contentOffset();
    const auto frame = scroll->frame().size;
    const float w = view()->bounds().width();
    const float hc = containerView_->bounds().height();
    // The box is to the navigator what the visible frame is to the content. With content 4000
    // wide, a frame of 1000 at offset 2000 and a navigator 400 wide, the box is 100 wide at x 200.
    selectionView_->setFrame({offset.x * w / content.width, offset.y * hc / content.height,
                              frame.width * w / content.width, frame.height * hc / content.height});
}

void TimeLineNavigatorController::selectionDragged(GestureRecognizer& gesture)
{
    auto* pan = dynamic_cast<PanGestureRecognizer*>(&gesture);
    auto scroll = delegate_ != nullptr ? delegate_->getManagedScrollView() : nullptr;
    if (pan == nullptr || !scroll)
        return;
    const auto move = pan->translationInView(containerView_.get());
    // Set back to zero so that the next callback brings only the movement since this one;
    // otherwise the whole drag would be added to the centre again.
    pan->setTranslation({0, 0}, containerView_.get());
    const auto size = selectionView_->bounds().size;
    const auto box = containerView_->bounds().size;
    const auto clampInside = [](float centre, float half, float whole) {
        // Keeps the centre half a box away from both edges. A box larger than the container gets
        // half, which puts its left or top at 0.
        return std::max(half, std::min(centre, whole - half));
    };
    const auto centre = selectionView_->center();
    const float x = clampInside(centre.x + move.x, size.width / 2, box.width);
    const float y = clampInside(centre.y + move.y, size.height / 2, box.height);
    const float left = x - size.width / 2;
    const float top = y - size.height / 2;
    const auto content = scroll->contentSize();
    // The reverse of updateSelection: left 200 in a 400-point container over 4000 points of
    // content gives offset 2000. Only the scroll offset is written here; the box's own frame is
    // set in updateSelection.
    if (box.width > 0 && box.height > 0)
        scroll->setContentOffset({left * content.width / box.width, std::max(0.0f, top * content.height / box.height)});
    // From here on the user's position counts, and playback must not scroll it away.
    timeLine_.setDisableAutoScroll(true);
}
