/*
 * Lays the handles, fade lines and fade shades over a clip and lets the top handles edit the
 * fades. Handle positions come from the clip's item, except during a drag, when the finger places
 * them and the lines and shades follow. A drag runs from beginFadeDrag through moveFadeHandle to
 * writeFade, which stores the sample in the item. The dragging_ flag ties these steps together:
 * without it, moving and writing do nothing.
 */
#include "Application/Sources/Daw/Gui/TimeLine/ClipLayer.h"

#include "Application/Sources/Daw/Gui/TimeLine/AudioClip.h"
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineManager.h"
#include "DAW/ProjectIds.h"
#include "Platform/UI/Gestures/PanGestureRecognizer.h"

#include <algorithm>
#include <cmath>

using namespace Platform::UI;
namespace Ids = Vorn::DAW::ProjectIds;

namespace {

constexpr float kHandle = ClipHandle::kSize;

float maxX(const View& view) { return view.frame().origin.x + view.frame().size.width; }

// A position that is not finite becomes 0, so a bad time scale cannot put NaN into a frame.
void setX(View& view, float x)
{
    auto frame = view.frame();
    frame.origin.x = std::isfinite(x) ? x : 0;
    view.setFrame(frame);
}

} // namespace

// make runs this before AudioClip sets the layer's frame. The autoresizing masks then hold each
// handle to its corner as the layer takes its size and later changes it.
void ClipLayer::build()
{
    setBackgroundColor(Color::clear());
    setAutoresizingMask(kFlexibleWidth | kFlexibleHeight);
    const float w = bounds().width(), h = bounds().height();
    topLeftHandle_ = ClipHandle::make(ClipHandle::kTopLeft, {0, 0, kHandle, kHandle});
    topLeftHandle_->setAutoresizingMask(kFlexibleRightMargin | kFlexibleBottomMargin);
    topRightHandle_ = ClipHandle::make(ClipHandle::kTopRight, {w - kHandle, 0, kHandle, kHandle});
    topRightHandle_->setAutoresizingMask(kFlexibleLeftMargin | kFlexibleBottomMargin);
    for (auto* line : {&verticalFadeIn_, &verticalFadeOut_}) {
        *line = View::make({0, 0, 1, h});
        (*line)->setBackgroundColor(Color::rgba(0, 0, 0, 0.4f));
        (*line)->setUserInteractionEnabled(false);
        (*line)->setAutoresizingMask(kFlexibleHeight);
    }
    fadeIn_ = std::make_shared<ClipFade>(ClipFade::kFadeIn);
    fadeIn_->setFrame({0, 0, topLeftHandle_->frame().origin.x, h});
    fadeOut_ = std::make_shared<ClipFade>(ClipFade::kFadeOut);
    fadeOut_->setFrame({maxX(*topRightHandle_), 0, w - maxX(*topRightHandle_), h});
    for (const auto& fade : {fadeIn_, fadeOut_})
        fade->setAutoresizingMask(kFlexibleHeight);
    leftHandle_ = ClipHandle::make(ClipHandle::kBottomLeft, {0, h - kHandle, kHandle, kHandle});
    leftHandle_->setAutoresizingMask(kFlexibleRightMargin | kFlexibleTopMargin);
    rightHandle_ = ClipHandle::make(ClipHandle::kBottomRight, {w - kHandle, h - kHandle, kHandle, kHandle});
    rightHandle_->setAutoresizingMask(kFlexibleLeftMargin | kFlexibleTopMargin);

    for (const View::Ptr& piece :
         std::initializer_list<View::Ptr>{topLeftHandle_, topRightHandle_, verticalFadeIn_, verticalFadeOut_, fadeIn_,
                                          fadeOut_, leftHandle_, rightHandle_})
        addSubview(piece);
    // The bottom handles get no pan here, because AudioClip adds theirs and forwards them to its
    // delegate.
    for (const auto& handle : {topLeftHandle_, topRightHandle_}) {
        auto pan = std::make_shared<PanGestureRecognizer>();
        pan->addAction([this](GestureRecognizer& recognizer) { handleMoved(recognizer); });
        handle->addGestureRecognizer(pan);
    }
    updateFadesVisibility();
}

ClipLayer::ClipLayer() = default;

std::shared_ptr<ClipLayer> ClipLayer::make()
{
    auto layer = std::make_shared<ClipLayer>();
    layer->build();
    return layer;
}

// The owner is found through the superview, so it is null until the layer has been added to a
// clip.
AudioClip* ClipLayer::clip() const { return dynamic_cast<AudioClip*>(superview().get()); }

void ClipLayer::show(bool selected)
{
    displayHandles_ = selected;
    updateFadesVisibility();
}

// The two fade shades are left out, so an unselected or narrow clip still shows its fades.
void ClipLayer::updateFadesVisibility()
{
    const bool hidden = !displayHandles_ || bounds().width() < kHandlesMinWidth;
    for (const View::Ptr& piece : std::initializer_list<View::Ptr>{leftHandle_, rightHandle_, topLeftHandle_,
                                                                   topRightHandle_, verticalFadeIn_, verticalFadeOut_})
        piece->setHidden(hidden);
}

void ClipLayer::updateFadesPositions()
{
    auto* owner = clip();
    if (owner == nullptr)
        return;
    const auto& timeLine = owner->timeLine();
    const auto clipSpan = owner->clipSpan();
    const float h = bounds().height();
    // Both fades are stored as positions from the clip's start. The fade-in handle begins at its
    // position and the fade-out handle ends there: a fade-out at 300 points puts the 30-point
    // handle at 270.
    if (!dragging_) {
        setX(*topLeftHandle_, timeLine.getXBySample(static_cast<float>(clipSpan.fadeIn)));
        setX(*topRightHandle_, timeLine.getXBySample(static_cast<float>(clipSpan.fadeOut)) - kHandle);
        setX(*rightHandle_, timeLine.getXBySample(static_cast<float>(clipSpan.length)) - kHandle);
    }
    verticalFadeIn_->setFrame({topLeftHandle_->frame().origin.x - 1, 0, 1, h});
    verticalFadeOut_->setFrame({maxX(*topRightHandle_), 0, 1, h});
    fadeIn_->setFrame({0, 0, topLeftHandle_->frame().origin.x, h});
    fadeIn_->setNeedsDisplay();
    // The shade fills what lies right of the fade-out line. With the fade-out at 300 and the
    // clip's end at 400, it starts at 301 and is 100 wide.
    fadeOut_->setFrame({maxX(*topRightHandle_) + 1, 0, maxX(*rightHandle_) - maxX(*topRightHandle_), h});
    fadeOut_->setNeedsDisplay();
    updateFadesVisibility();
}

void ClipLayer::handleMoved(GestureRecognizer& recognizer)
{
    auto* handle = dynamic_cast<ClipHandle*>(recognizer.view());
    auto* owner = clip();
    if (handle == nullptr || owner == nullptr || owner->transportPlaying())
        return;
    switch (recognizer.state()) {
    case GestureState::Began: beginFadeDrag(*handle, recognizer, *owner); return;
    case GestureState::Cancelled:
    case GestureState::Failed:
        // Nothing is written; the handles go back to where the item says.
        if (!dragging_)
            return;
        dragging_ = false;
        break;
    // The last position is applied before it is written. writeFade then clears dragging_, so the
    // update below places the handles from the stored item.
    case GestureState::Ended:
        moveFadeHandle(*handle, recognizer);
        writeFade(*handle, *owner);
        break;
    default: moveFadeHandle(*handle, recognizer); break;
    }
    updateFadesPositions();
}

void ClipLayer::beginFadeDrag(ClipHandle& handle, GestureRecognizer& recognizer, AudioClip& clip)
{
    panPoint_ = handle.center();
    // Returning before dragging_ is set means that moveFadeHandle and writeFade ignore whatever
    // else this pan delivers.
    if (handle.handleType() == ClipHandle::kTopRight && panPoint_.x <= maxX(*topLeftHandle_)) {
        // Under the fade-in handle: no drag.
        recognizer.setEnabled(false);
        recognizer.setEnabled(true);
        return;
    }
    dragging_ = true;
    // Opened before anything is written, so the fade and the edited mark from writeFade undo as
    // one step. The clip's item must belong to a project here.
    clip.clipItem().getProject()->getUndoManager()->beginNewTransaction("Fade Clip");
    updateFadesPositions();
}

void ClipLayer::moveFadeHandle(ClipHandle& handle, GestureRecognizer& recognizer)
{
    if (!dragging_)
        return;
    const auto* pan = dynamic_cast<PanGestureRecognizer*>(&recognizer);
    // The translation counts from the start of the pan, so it is added to the centre saved then,
    // not to the current one.
    float x = panPoint_.x + (pan != nullptr ? pan->translationInView(this).x : 0.0f);
    const float half = handle.bounds().width() / 2;
    // The limits apply to the handle's centre. With 30-point handles and the fade-out handle
    // starting at 270, the fade-in centre stays between 15 and 270, so the handles overlap by half
    // at most. When the clip is too narrow for both limits, the second one wins.
    if (handle.handleType() == ClipHandle::kTopLeft) {
        x = std::max(x, half);
        x = std::min(x, topRightHandle_->frame().origin.x);
    } else {
        // The mirrored case: in a layer 400 wide, with the fade-in handle ending at 80, the centre
        // stays between 80 and 385.
        x = std::min(x, bounds().width() - half);
        x = std::max(x, maxX(*topLeftHandle_));
    }
    handle.setCenter({x, panPoint_.y});
}

void ClipLayer::writeFade(const ClipHandle& handle, AudioClip& clip)
{
    if (!dragging_)
        return;
    const auto& timeLine = clip.timeLine();
    auto& item = clip.clipItem();
    auto* undo = item.getProject()->getUndoManager();
    const bool fadeIn = handle.handleType() == ClipHandle::kTopLeft;
    // Takes the same edges that updateFadesPositions sets, left for the fade-in and right for the
    // fade-out, so the handle lands where it was dropped, to within a sample.
    const float x = fadeIn ? handle.frame().origin.x : maxX(handle);
    const auto sample = static_cast<juce::int64>(std::trunc(timeLine.getSampleByX(x)));
    item.getNode().setProperty(fadeIn ? Ids::fadeInSample : Ids::fadeOutSample, sample, undo);
    // The mark goes on the parent of the clip's item, with the same undo manager as the fade.
    item.getParent().getNode().setProperty(Ids::edited, true, undo);
    dragging_ = false;
}
