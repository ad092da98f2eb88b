/*
 * Shows one clip in its lane with gradient, waveform, border and handles, and turns touches into
 * delegate calls. The view comes up in two stages: build adds the waveform container and the
 * gestures, and the first layoutSubviews reads the peaks, cuts the waveform into pieces and adds
 * the clip layer. Later layouts only stretch those pieces, and a pinch that changed the width cuts
 * them anew. The project item holds the state, selection included, and its changes come back
 * through itemPropertyChanged, which passes them to the view, the lane and the track's engine
 * node.
 */
#include "Application/Sources/Daw/Gui/TimeLine/AudioClip.h"

#include "Application/Sources/Contracts/IStudioClips.h"
#include "Application/Sources/Daw/Gui/TimeLine/ClipPeaks.h"
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineManager.h"
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineTrack.h"
#include "DAW/Engine.h"
#include "DAW/Nodes/DawNode.h"
#include "DAW/ProjectIds.h"
#include "DAW/Transport.h"
#include "Platform/UI/Containers/ScrollView.h"
#include "Platform/UI/Drawing/Canvas.h"
#include "Platform/UI/Gestures/LongPressGestureRecognizer.h"
#include "Platform/UI/Gestures/PanGestureRecognizer.h"
#include "Platform/UI/Gestures/PinchGestureRecognizer.h"
#include "Platform/UI/Views/Animator.h"

#include <cmath>

using namespace Platform::UI;
namespace Ids = Vorn::DAW::ProjectIds;

// The clip's own pan begins only while the clip is selected, and never takes a touch that
// lands on a handle, whose own pan trims or fades instead.
class AudioClip::PanGate final : public GestureRecognizerDelegate {
public:
    explicit PanGate(AudioClip& clip) : clip_(clip) {}
    bool gestureRecognizerShouldBegin(GestureRecognizer&) override { return clip_.isSelected(); }
    // The touch is compared in the clip layer's coordinates, because the handle frames are
    // relative to that layer. Hidden handles do not count, so a selected clip too narrow to show
    // them can still be dragged by its corners.
    bool gestureRecognizerShouldReceiveTouch(GestureRecognizer&, const Touch& touch) override
    {
        const auto& layer = clip_.clipLayer();
        if (layer == nullptr)
            return true;
        const auto at = touch.locationInView(layer.get());
        for (const auto& handle :
             {layer->leftHandle(), layer->rightHandle(), layer->topLeftHandle(), layer->topRightHandle()})
            if (!handle->isHidden() && handle->frame().contains(at))
                return false;
        return true;
    }

private:
    AudioClip& clip_;
};

namespace {

Vorn::DAW::Engine* studioEngine()
{
    return IStudioClips::hasShared() ? IStudioClips::shared().studioEngine() : nullptr;
}

} // namespace

AudioClip::AudioClip(const Vorn::DAW::Project::Item& clip, TimeLineManager& timeLine)
    : timeLine_(timeLine), wrapper_(std::make_unique<ItemWrapper>(clip, this)),
      panGate_(std::make_shared<PanGate>(*this))
{
}

// The waveform container takes no touches, so they land on the clip itself. It clips its content
// because the last waveform piece may reach past its right edge.
void AudioClip::build()
{
    setBackgroundColor(Color::clear());
    setClipsToBounds(true);
    wavesDisplay_ = View::make(bounds());
    wavesDisplay_->setClipsToBounds(true);
    wavesDisplay_->setUserInteractionEnabled(false);
    addSubview(wavesDisplay_);

    auto press = std::make_shared<LongPressGestureRecognizer>();
    press->addAction([this](GestureRecognizer& recognizer) {
        if (recognizer.state() == GestureState::Began && delegate_ != nullptr)
            delegate_->clipSelectionChanged(true, *this);
    });
    addGestureRecognizer(press);
    auto pan = std::make_shared<PanGestureRecognizer>();
    pan->setDelegate(panGate_);
    // The gate checks the selection when the pan begins; this check covers a clip that loses its
    // selection while the pan is still running.
    pan->addAction([this](GestureRecognizer& recognizer) {
        if (isSelected() && delegate_ != nullptr)
            delegate_->handleDrag(recognizer, *this);
    });
    addGestureRecognizer(pan);
}

std::shared_ptr<AudioClip> AudioClip::make(const Vorn::DAW::Project::Item& clip, TimeLineManager& timeLine)
{
    auto view = std::make_shared<AudioClip>(clip, timeLine);
    view->build();
    return view;
}

// The wrapper was given this clip as its delegate, so it is cut off before the members go and
// cannot call into a half-destroyed view.
AudioClip::~AudioClip() { wrapper_->setDelegate(nullptr); }

bool AudioClip::isSelected() const { return wrapper_->getItem().getNode().getProperty(Ids::isSelected, false); }

bool AudioClip::transportPlaying() const
{
    auto* engine = studioEngine();
    return engine != nullptr && engine->getTransport() != nullptr && engine->getTransport()->isPlaying();
}

// Null while the clip has no superview or lies in something other than a track lane, so callers
// must check it.
TimeLineTrack* AudioClip::lane() const { return dynamic_cast<TimeLineTrack*>(superview().get()); }

bool AudioClip::recognizesSimultaneouslyWith(const GestureRecognizer& other)
{
    if (dynamic_cast<const PinchGestureRecognizer*>(&other) != nullptr)
        return false;
    // Among pans, the one on a scroll view passes; a handle's pan sits on a ClipHandle, fails the
    // cast and is refused.
    if (dynamic_cast<const PanGestureRecognizer*>(&other) != nullptr)
        return dynamic_cast<const ScrollView*>(other.view()) != nullptr;
    return true;
}

// Stores the lane and selection flags that border() reads, so the border keeps its old look until
// this runs again, for example after the clip is put into a lane.
void AudioClip::updateSelectionState()
{
    const bool selected = isSelected();
    if (clipLayer_ != nullptr)
        clipLayer_->show(selected);
    inLane_ = lane() != nullptr;
    selectedBorder_ = selected;
    setNeedsDisplay();
}

// A changed start or end lays out the lane before the node is told. A changed wave start or end
// goes to the node without a lane layout, and a fade also asks the clip layer for a new layout.
void AudioClip::itemPropertyChanged(const juce::Identifier& property)
{
    if (property == Ids::isSelected)
        updateSelectionState();
    const bool moved = property == Ids::playStartSample || property == Ids::playEndSample;
    if (moved)
        if (auto* track = lane())
            track->updateClipsPositions();
    const bool fade = property == Ids::fadeInSample || property == Ids::fadeOutSample;
    if (moved || fade || property == Ids::waveStartSample || property == Ids::waveEndSample)
        tellTrackNode();
    if (fade && clipLayer_ != nullptr)
        clipLayer_->setNeedsLayout();
}

void AudioClip::tellTrackNode()
{
    auto* track = lane();
    auto* engine = studioEngine();
    if (track == nullptr || engine == nullptr)
        return;
    // The track's item names its engine node by filterId. A missing property reads as 0, which
    // counts as no node, and the check for positive values also keeps a negative id from wrapping
    // in the unsigned cast.
    const auto uid = static_cast<int>(track->itemWrapper().getItem().getNode().getProperty(Ids::filterId, 0));
    if (uid <= 0)
        return;
    if (auto* node = engine->getNodeByUid(static_cast<unsigned int>(uid)))
        node->modifyEvent(clipItem(), clipItem().getNode().getProperty(Ids::clipId, 0));
}

// Sizes the container for the whole take, so that the played part falls inside the clip. With 100
// points trimmed at the left, 50 at the right and a clip 200 wide, the container starts at -100
// and is 350 wide.
void AudioClip::updateWaveContainerFrame()
{
    const auto span = clipSpan();
    const float g = timeLine_.getXBySample(static_cast<float>(span.waveStart));
    const float f = timeLine_.getXBySample(static_cast<float>(span.totalLength - span.waveEnd));
    const auto& b = bounds();
    wavesDisplay_->setFrame({b.origin.x - g, b.origin.y, g + b.width() + f, b.height()});
}

// Runs once, from the first layout, when the clip has its size. The peak file is written before it
// is read, and the layer is added after the waveform so that it lies on top. The bottom handles
// report to the delegate here, while the top ones are handled inside ClipLayer.
void AudioClip::createObjects()
{
    auto* project = clipItem().getProject();
    if (project != nullptr) {
        const auto file = project->getAudioDir().getChildFile(clipItem().getNode()[Ids::audioFile].toString());
        if (file.existsAsFile())
            ClipPeaks::writeIfMissing(file);
        waveData_ = ClipPeaks::read(file, clipSpan().totalLength);
    }
    rebuildWaveform();
    clipLayer_ = ClipLayer::make();
    clipLayer_->setFrame(bounds());
    addSubview(clipLayer_);
    auto left = std::make_shared<PanGestureRecognizer>();
    left->addAction([this](GestureRecognizer& recognizer) {
        if (delegate_ != nullptr)
            delegate_->handleResizeLeft(recognizer, *this);
    });
    clipLayer_->leftHandle()->addGestureRecognizer(left);
    auto right = std::make_shared<PanGestureRecognizer>();
    right->addAction([this](GestureRecognizer& recognizer) {
        if (delegate_ != nullptr)
            delegate_->handleResizeRight(recognizer, *this);
    });
    clipLayer_->rightHandle()->addGestureRecognizer(right);
    updateSelectionState();
}

void AudioClip::layoutSubviews()
{
    updateWaveContainerFrame();
    const float a = wavesDisplay_->frame().size.width;
    if (clipLayer_ == nullptr) {
        createObjects();
        return;
    }
    if (pieces_.empty() || unresized_.size.width <= 0)
        return;
    // Scaling starts from the frames stored by rebuildWaveform, not from the current ones, so
    // rounding does not build up. If the container grows from 1000 to 1500 points, a piece at 200
    // with width 100 moves to 300 with width 150.
    const float scale = a / unresized_.size.width;
    for (const auto& piece : pieces_) {
        const auto& u = piece->unresized;
        piece->setFrame({scale * u.origin.x, u.origin.y, scale * u.size.width, bounds().height()});
    }
}

void AudioClip::rebuildWaveform()
{
    for (const auto& piece : pieces_)
        piece->removeFromSuperview();
    pieces_.clear();
    const float w = wavesDisplay_->bounds().width();
    const float h = wavesDisplay_->frame().size.height;
    // Stored before the size check, so a zero width also reaches layoutSubviews, which then skips
    // the scaling.
    unresized_ = wavesDisplay_->frame();
    if (!(w > 0) || !std::isfinite(w))
        return;
    // Pieces are whole points wide and at least 1. A width of 1234 gives pieces of 123 and,
    // rounded up, 11 of them; a width of 5 gives five pieces of 1 point.
    const float p = w / kPieces < 1 ? 1.0f : std::trunc(w / kPieces);
    const auto n = static_cast<int>(std::ceil(w / p));
    const PeakData* data = waveData_ ? &*waveData_ : nullptr;
    for (int i = 0; i < n; ++i) {
        auto piece = WaveformView::make();
        piece->setAutoresizingMask(kFlexibleHeight);
        piece->setUserInteractionEnabled(false);
        const float x = static_cast<float>(i) * p;
        wavesDisplay_->addSubview(piece);
        piece->setFrame({x, 0, p, h});
        piece->unresized = piece->frame();
        // The range is given as fractions of the take. The last one can pass 1: at width 1234 the
        // eleventh piece runs from 1230 to 1353, about 0.997 to 1.096. The data is null when no
        // peaks were read.
        piece->setWaveData(data, x / w, (x + p) / w);
        piece->setAlpha(0);
        pieces_.push_back(piece);
    }
    Animator::animate(kPiecesFadeSeconds, [this] {
        for (const auto& piece : pieces_)
            piece->setAlpha(1);
    });
}

// Relies on pinchGestureStarted having stored the width. During the pinch the pieces are merely
// stretched; here they are cut again for the final width, unless it came back to where it began.
void AudioClip::pinchGestureFinished()
{
    if (bounds().width() == lastClipWidth_)
        return;
    updateWaveContainerFrame();
    rebuildWaveform();
    lastClipWidth_ = bounds().width();
}

void AudioClip::draw(Canvas& canvas)
{
    auto* track = lane();
    // The gradient needs two colours; with fewer the background stays clear.
    if (track == nullptr || track->clipsColors.size() < 2)
        return;
    const float alpha = isSelected() ? 0.8f : 0.6f;
    canvas.fillRectVerticalGradient(bounds(), track->clipsColors[0].withAlpha(alpha),
                                    track->clipsColors[1].withAlpha(alpha));
}

AudioClip::Border AudioClip::border() const
{
    auto* track = lane();
    if (!inLane_ || track == nullptr)
        return {Color::clear(), 2};
    if (selectedBorder_)
        return {track->selectedBorderColor, 2};
    return {track->clipsColors.empty() ? Color::clear() : track->clipsColors[0], 1};
}

void AudioClip::drawOverSubviews(Canvas& canvas)
{
    const auto [colour, width] = border();
    const auto& b = bounds();
    Path outline;
    // A stroke is centred on its path, so the path is inset by half the width: a 2-point border
    // runs 1 point inside the edge and covers points 0 to 2.
    outline.addRect({b.origin.x + width / 2, b.origin.y + width / 2, b.width() - width, b.height() - width});
    canvas.strokePath(outline, colour, width);
}

void AudioClip::touchesEnded(const Touches& touches)
{
    // Read before the delegate is called, since that call may select the clip. The first tap
    // therefore selects, and a tap on a clip already selected also opens the menu.
    const bool wasSelected = isSelected();
    if (delegate_ == nullptr || touches.empty())
        return;
    delegate_->clipSelectionChanged(true, *this);
    if (wasSelected)
        delegate_->displayMenuForClip(*this, touches.front()->locationInView(this));
}
