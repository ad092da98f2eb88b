/*
 * Holds the knob's place as a frame position that may be fractional, and converts it to and from
 * the public value through the frame count. A bound strip or a mapped matrix sets that count.
 * Code, drags and the wheel each clamp a new position, store it and then call
 * displaceFilmForCurrentValue, which shows the frame; the trigger overrides that step to snap the
 * position first. Drags and the wheel also send control events, while setValue itself sends none.
 */
#include "MTK/Nxux/Widgets/UXKnob.h"

#include "MTK/Nxux/Widgets/UXSharedMappedImages.h"
#include "Platform/UI/Views/LayoutProperty.h"
#include "Platform/UI/Views/ImageView.h"
#include "Platform/UI/Views/Touch.h"

#include <algorithm>
#include <cmath>

using namespace Platform::UI;

namespace {
// A finger that moves more than this (across both axes) is turning, not holding.
constexpr float kHoldSlop = 7;
} // namespace

UXKnob::UXKnob() { setColorHighlight(Color::rgba(1, 0.8f, 0, 0.7f)); }

float UXKnob::value() const
{
    if (filmCount_ == 0)
        return keptValue_;
    if (filmCount_ < 2)
        return 0;
    const float last = static_cast<float>(filmCount_ - 1);
    if (!integer_)
        return currentValue_ / last;
    // The log scale applies in integer mode only. With 101 frames, position 0 gives 0.01, position
    // 50 gives 0.1 and position 100 gives 1.
    if (logScale_)
        return std::pow(10.0f, 2 * currentValue_ / last) / 100;
    return currentValue_;
}

void UXKnob::setValue(float value)
{
    if (!std::isfinite(value))
        return;
    // Without frames there is no position to convert to, so the value is kept as given, unclamped,
    // for value() to return.
    if (filmCount_ == 0) {
        keptValue_ = value;
        return;
    }
    const float last = static_cast<float>(filmCount_ - 1);
    // Integer mode takes a frame number, the other mode a share of the travel: with 101 frames,
    // 0.25 becomes position 25, and 1.5 is held at 100.
    const float position = std::clamp(integer_ ? value : value * last, 0.0f, last);
    if (position != currentValue_) {
        currentValue_ = position;
        displaceFilmForCurrentValue();
    }
}

void UXKnob::bindFilmStrips(const Image& strip, const Image& sample)
{
    // A strip is bound once, until resetBoundFilmStrip allows another. Two images with the same
    // body are refused, as there is then no strip apart from the sample.
    if (strip.isNull() || sample.isNull() || filmBoundDone_ || strip.body() == sample.body())
        return;
    oneHeight_ = static_cast<int>(sample.size().height);
    oneWidth_ = static_cast<int>(sample.size().width);
    if (oneHeight_ <= 0 || oneWidth_ <= 0)
        return;
    // Whole frames only are counted: a strip 128 by 320 with a sample 64 by 64 has 5 frames a
    // column and 2 columns, so 10 in all.
    framesPerColumn_ = static_cast<int>(strip.size().height) / oneHeight_;
    filmCount_ = framesPerColumn_ * (static_cast<int>(strip.size().width) / oneWidth_);
    if (clipper_)
        clipper_->removeFromSuperview();
    strip_ = ImageView::make(strip);
    strip_->setFrame(Rect(0, 0, strip.size().width, strip.size().height));
    strip_->setUserInteractionEnabled(false);
    // The clipper is one frame in size and cuts off the rest of the strip, which slides beneath
    // it.
    clipper_ = View::make(Rect(0, 0, sample.size().width, sample.size().height));
    clipper_->setUserInteractionEnabled(false);
    clipper_->setClipsToBounds(true);
    clipper_->addSubview(strip_);
    addSubview(clipper_);
    // The button's own images are emptied, so that the whole strip is not drawn as its highlighted
    // picture.
    setImage(Image(), kStateNormal);
    setImage(Image(), kStateHighlighted);
    filmBoundDone_ = true;
    // The new strip may have fewer frames than the position allows for: position 80 on a strip of
    // 64 frames becomes 63.
    currentValue_ = std::min(currentValue_, static_cast<float>(std::max(filmCount_ - 1, 0)));
    displaceFilmForCurrentValue();
}

void UXKnob::clearBoundFilmStrip()
{
    // The frame count and the position stay, so the knob still turns and reports its value.
    if (strip_)
        strip_->setImage(Image());
}

void UXKnob::setUseMappedImagesMatrix(std::shared_ptr<UXSharedMappedImagesEntry> entry)
{
    if (!entry)
        return;
    // The value must be read before the frame count changes, since the same position means another
    // value under another count.
    const float kept = value();
    matrix_ = std::move(entry);
    filmCount_ = matrix_->imagesCount();
    oneWidth_ = static_cast<int>(matrix_->sampleSize().width);
    oneHeight_ = static_cast<int>(matrix_->sampleSize().height);
    filmBoundDone_ = true;
    if (clipper_) {
        clipper_->removeFromSuperview();
        clipper_.reset();
        strip_.reset();
    }
    // No clamped position equals -1, so setValue sees a change even when the position would be the
    // same. If it stores no position, as with an empty matrix, the position becomes 0 below.
    currentValue_ = -1;
    setValue(kept);
    if (currentValue_ < 0)
        currentValue_ = 0;
    displaceFilmForCurrentValue();
}

int UXKnob::shownFrame() const { return static_cast<int>(std::lround(currentValue_)); }

void UXKnob::displaceFilmForCurrentValue()
{
    const int i = shownFrame();
    if (matrix_) {
        const Image frame = matrix_->getImageIndex(i);
        setImage(useColorHighlight_ ? colorHighlightedImage(frame) : frame, kStateNormal);
        return;
    }
    if (!strip_ || framesPerColumn_ == 0)
        return;
    // Frames are numbered down the columns or along the rows. With 10 frames, 5 to a column, frame
    // 7 is at column 1, row 2 in the first case and at row 3, column 1 in the second.
    int row = 0, column = 0;
    if (verticalFirst_) {
        column = i / framesPerColumn_;
        row = i % framesPerColumn_;
    } else {
        const int perRow = std::max(filmCount_ / framesPerColumn_, 1);
        row = i / perRow;
        column = i % perRow;
    }
    const Rect frame = strip_->frame();
    strip_->setFrame(Rect(-static_cast<float>(oneWidth_ * column), -static_cast<float>(oneHeight_ * row), frame.width(),
                          frame.height()));
}

void UXKnob::setUseColorHighlight(bool on)
{
    if (on == useColorHighlight_)
        return;
    useColorHighlight_ = on;
    if (!on && isHighlighted())
        setImage(Image(), kStateNormal);
    displaceFilmForCurrentValue();
}

void UXKnob::awakeFromLayout()
{
    UXButton::awakeFromLayout();
    // This replaces a ratio set earlier, so an owner wanting another sets it after the layout has
    // loaded.
    ratio_ = 2.0f;
    bindFilmStrips(imageForState(kStateHighlighted), imageForState(kStateNormal));
    setHighlighted(false);
}

void UXKnob::touchesBegan(const Touches& touches)
{
    if (touches.empty())
        return;
    const Touch& touch = *touches.front();
    startTimer();
    handling_ = true;
    hadTouchMove_ = false;
    if (doubleTapSetsValueApply(&touch))
        return;
    firstTouchWhere_ = touch.locationInView(this);
    // The drag starts from a whole frame: position 31.5 counts as 31.
    firstTouchValue_ = static_cast<int>(currentValue_);
    sendActionsForControlEvents(sendTouchDown_ ? kTouchDown : kValueChanged);
}

void UXKnob::touchesMoved(const Touches& touches)
{
    if (touches.empty())
        return;
    const Point at = touches.front()->locationInView(this);
    // The two distances are added: 4 points across and 4 down make 8, which is over the limit of 7
    // and stops the hold timer.
    if (holdTimerPending() && std::abs(at.x - firstTouchWhere_.x) + std::abs(at.y - firstTouchWhere_.y) > kHoldSlop)
        stopTimer();
    hadTouchMove_ = true;
    if (filmCount_ < 2 || !(ratio_ > 0))
        return;
    // Vertical travel is negated because y grows downwards, while dragging up must raise the
    // value.
    const float travel = horizontal_ ? (at.x - firstTouchWhere_.x) : -(at.y - firstTouchWhere_.y);
    // The position is reckoned from the start of the drag, not from the last move, so a trigger's
    // snapping cannot hold back a slow drag. At 2 points a frame, 30 points up from frame 10 gives
    // frame 25.
    float position =
        std::clamp(static_cast<float>(firstTouchValue_) + travel / ratio_, 0.0f, static_cast<float>(filmCount_ - 1));
    if (integer_)
        position = std::round(position);
    if (position != currentValue_) {
        currentValue_ = position;
        displaceFilmForCurrentValue();
        sendActionsForControlEvents(kValueChanged);
    }
}

bool UXKnob::wheelTurned(int notches, bool fine)
{
    if (filmCount_ < 2)
        return false;
    const float last = static_cast<float>(filmCount_ - 1);
    // In integer mode each notch is one frame; otherwise the share of the travel is scaled to
    // frames.
    const float step = integer_ ? static_cast<float>(notches) : wheelShare(notches, fine) * last;
    const float position = std::clamp(currentValue_ + step, 0.0f, last);
    if (position != currentValue_) {
        currentValue_ = position;
        displaceFilmForCurrentValue();
        sendActionsForControlEvents(kValueChanged);
        sendActionsForControlEvents(kTouchUpInside);
    }
    // A knob that can turn returns true even at the end of its travel, where nothing moves and no
    // event is sent.
    return true;
}

void UXKnob::touchesEnded(const Touches&)
{
    stopTimer();
    // A touch without any move counts as a tap. The figure passed is the top of the range in
    // setValue's own units: the last frame, or 1.
    if (!hadTouchMove_) {
        singleTapSetsValueApply(integer_ ? static_cast<float>(std::max(filmCount_ - 1, 0)) : 1.0f);
        sendActionsForControlEvents(kValueChanged);
    }
    sendActionsForControlEvents(kTouchUpInside);
    // The flag is cleared last, so listeners to the events above still find the knob handling a
    // touch.
    handling_ = false;
}

float UXKnobTrigger::value() const
{
    if (count_ < 2)
        return 0;
    const float steps = static_cast<float>(count_ - 1);
    // Rounds to the nearest of the evenly spaced positions: with three of them, 0.6 becomes 1.2
    // steps, rounds to 1 and gives 0.5.
    return std::round(UXKnob::value() * steps) / steps;
}

void UXKnobTrigger::setValue(float value)
{
    // Fewer than two positions would leave no steps to divide by, so such a trigger ignores the
    // value.
    if (count_ < 2 || !std::isfinite(value))
        return;
    const float steps = static_cast<float>(count_ - 1);
    UXKnob::setValue(std::round(std::clamp(value, 0.0f, 1.0f) * steps) / steps);
}

void UXKnobTrigger::displaceFilmForCurrentValue()
{
    if (count_ >= 2 && filmCount() >= 2) {
        const float last = static_cast<float>(filmCount() - 1), steps = static_cast<float>(count_ - 1);
        // Snapping changes the stored position before the frame is chosen, so the two agree. With
        // 101 frames and three positions, position 30 is 0.6 of a step, rounds to 1 and becomes
        // 50.
        setPosition(last * std::round(position() / last * steps) / steps);
    }
    UXKnob::displaceFilmForCurrentValue();
}

bool UXKnobTrigger::applyLayoutProperty(const std::string& key, const LayoutProperty& value)
{
    if (key != "triggerValuesCount")
        return UXKnob::applyLayoutProperty(key, value);
    setTriggerValuesCount(value.integer());
    return true;
}
