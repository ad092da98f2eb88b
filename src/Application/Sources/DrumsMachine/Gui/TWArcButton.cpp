/*
 * Renders a ring segment into two images, hit-tests it in polar form and runs the drag that lifts
 * its pattern out. Setting the arc or the colours only stores them, so applyChanges has to follow.
 * A touch arms a one-shot timer, and either its expiry or enough movement calls startDrag, which
 * builds the morphing sector and the floating copy. touchStartDrag_, in the root view's
 * coordinates, is the origin for both the movement and the copy's position. closeDrag ends the
 * morph but leaves the copy in place until clearClone.
 */
#include "Application/Sources/DrumsMachine/Gui/TWArcButton.h"

#include "Application/Sources/DrumsMachine/Gui/ArcGeometry.h"
#include "Application/Sources/DrumsMachine/Gui/DraggableItem.h"
#include "Application/Sources/DrumsMachine/Gui/DraggableSurface.h"
#include "Application/Sources/DrumsMachine/Gui/SequenceScrollView.h"
#include "Application/Sources/DrumsMachine/Gui/TWArcAnim.h"
#include "Platform/UI/Drawing/ImageContext.h"
#include "Platform/UI/Views/Touch.h"

#include <algorithm>
#include <cctype>
#include <cmath>

using namespace Platform::UI;

namespace {

constexpr Color kDarkFace = {0.169f, 0.176f, 0.184f, 1};

std::string upperCase(std::string text)
{
    // toupper is undefined for negative values, so each byte goes in as unsigned char.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

} // namespace

TWArcButton::Colors TWArcButton::patternRingColors()
{
    // Filled by position: released fill and stroke, pressed fill and stroke, then the two shadows.
    return {kDarkFace,
            kDarkFace,
            Color::rgba(1.0f, 0.635f, 0.129f),
            Color::rgba(0.975f, 0.552f, 0.115f),
            Color::rgba(1.0f, 0.778f, 0.149f),
            Color::rgba(1.0f, 0.0f, 0.066f)};
}

TWArcButton::TWArcButton()
    : defaultTextColor_(Color::rgba(0.639f, 0.635f, 0.627f)), hiliteTextColor_(kDarkFace),
      rotatedLabel_(Label::make(Rect(0, 0, kLabelSide, kLabelSide)))
{
    rotatedLabel_->setBackgroundColor(Color::clear());
    rotatedLabel_->setFont(Font::boldSystem(10));
    rotatedLabel_->setTextAlignment(TextAlignment::Center);
    // Stays off until setLabelText supplies a title.
    setUserInteractionEnabled(false);
    activateTimer(true);
}

TWArcButton::~TWArcButton()
{
    // The timer's callback holds a bare this, so it must be gone before the members are.
    activateTimer(false);
    clear();
}

void TWArcButton::setArc(float startDegrees, float sizeDegrees, float innerRadius, float outerRadius)
{
    start_ = startDegrees;
    size_ = sizeDegrees;
    inner_ = innerRadius;
    outer_ = outerRadius;
}

TWArcButton::Radii TWArcButton::ringRadii(bool fourInchOrPad)
{
    return fourInchOrPad ? Radii{85, 141} : Radii{69, 113};
}

void TWArcButton::setTextColors(Color off, Color on)
{
    defaultTextColor_ = off;
    hiliteTextColor_ = on;
}

void TWArcButton::setLabelText(std::optional<std::string> text)
{
    labelText_ = std::move(text);
    rotatedLabel_->setText(labelText_ ? upperCase(*labelText_) : std::string());
    // An empty string still counts as a title and takes touches; only nullopt turns them off.
    setUserInteractionEnabled(labelText_.has_value());
}

Point TWArcButton::polarPointAtDegrees(float degrees, float radius) const
{
    return ArcGeometry::polarPoint({bounds().midX(), bounds().midY()}, degrees, radius);
}

bool TWArcButton::sectorContains(Point point) const
{
    const auto polar = ArcGeometry::readFromPolar({bounds().midX(), bounds().midY()}, point);
    // The lower bounds are inclusive and the upper ones exclusive, so neighbours never both claim
    // a shared edge: a start of 30 and a size of 45 take 30 but leave 75 to the next segment.
    return polar.degrees >= start_ && polar.degrees < start_ + size_ && polar.radius >= inner_ && polar.radius < outer_;
}

bool TWArcButton::pointInside(Point point) const { return sectorContains(point); }

Path TWArcButton::sectorPath(Point centre, float start, float size, float inner, float outer)
{
    // Whole degrees and the ends: smooth at the sizes the rings draw.
    const int steps = std::max(1, static_cast<int>(std::ceil(size)));
    // A size of 22.5 gives 23 steps of about 0.98 degrees. The minimum of one step keeps a zero
    // size from dividing by zero.
    const float step = size / static_cast<float>(steps);
    Path path;
    for (int k = 0; k <= steps; ++k) {
        const Point p = ArcGeometry::polarPoint(centre, start + size - step * static_cast<float>(k), outer);
        k == 0 ? path.moveTo(p) : path.lineTo(p);
    }
    // The outer arc ran backwards to the start, so the inner one runs forwards from there; in the
    // same direction the outline would cross itself.
    for (int k = 0; k <= steps; ++k)
        path.lineTo(ArcGeometry::polarPoint(centre, start + step * static_cast<float>(k), inner));
    path.close();
    return path;
}

Image TWArcButton::renderImage(Color stroke, Color fill, bool pressed) const
{
    if (bounds().isEmpty())
        return {};
    ImageContext context(bounds().size, screenScale_);
    auto& canvas = context.canvas();
    // The centre comes from the size alone, because the image has its own origin whatever the
    // bounds' origin is.
    const Path path = sectorPath({bounds().width() / 2, bounds().height() / 2}, start_, size_, inner_, outer_);
    // The released image is fill only; the stroke colour and both shadows matter just when
    // pressed.
    if (!pressed) {
        canvas.fillPath(path, fill);
        return context.makeImage();
    }
    canvas.fillPath(path, fill, Shadow{{0.1f, -0.1f}, 8.5f, colors_.shadow1});
    canvas.strokePath(path, stroke, 1, Shadow{{0.1f, -0.1f}, 7.0f, colors_.shadow2});
    return context.makeImage();
}

void TWArcButton::applyChanges()
{
    setImage(renderImage(colors_.releasedStroke, colors_.releasedFill, false));
    setHighlightedImage(renderImage(colors_.pressedStroke, colors_.pressedFill, true));
    setContentMode(ContentMode::Center);
    const float mid = arcMidDegrees();
    rotatedLabel_->setTransform(AffineTransform::identity());
    rotatedLabel_->setBounds(Rect(0, 0, kLabelSide, kLabelSide));
    // Two points inward of the band's middle: radii of 85 and 141 put the label at 111, not 113.
    rotatedLabel_->setCenter(polarPointAtDegrees(mid, (inner_ + outer_) / 2 - 2));
    // With the arc's middle at 270 degrees, labelToInside_ gives 360, which leaves the text
    // unturned; without it the sum is 540, half a turn.
    rotatedLabel_->setTransform(
        AffineTransform::rotation((mid + (labelToInside_ ? 90.0f : 270.0f)) / ArcGeometry::kDegrees));
    applyStatus();
}

void TWArcButton::setStatus(bool on)
{
    currentStatus_ = on;
    applyStatus();
}

void TWArcButton::applyStatus()
{
    // By default a segment that cannot be dragged shows being on through its label colour alone.
    setHighlighted(currentStatus_ && showsPressedWhenOn());
    rotatedLabel_->setTextColor(currentStatus_ ? hiliteTextColor_ : defaultTextColor_);
}

void TWArcButton::activateTimer(bool on)
{
    if (!on) {
        if (touchTimer_)
            touchTimer_->dismiss();
        touchTimer_.reset();
        return;
    }
    // A repeated call keeps the existing timer. Without one no touch can start a drag, since the
    // movement test also needs it running.
    if (!touchTimer_)
        touchTimer_ = NXTimer::createOnTarget([this] { startDrag(); }, kDragHoldSeconds);
}

View::Ptr TWArcButton::drumsRootView() const
{
    // The superview is level 1, so at most two more steps are climbed. The result is null only
    // when the segment has no superview.
    View::Ptr root = superview();
    for (int level = 1; root && level < 3; ++level) {
        auto up = root->superview();
        if (!up)
            break;
        root = up;
    }
    return root;
}

Point TWArcButton::locationInRoot(const Touches& touches) const
{
    const auto root = drumsRootView();
    return touches.empty() ? Point{} : touches.front()->locationInView(root.get());
}

void TWArcButton::touchesBegan(const Touches& touches)
{
    // Segments overlap in one frame, so a sibling in front could paint over the shadow that spills
    // outside the pressed sector.
    if (auto parent = superview())
        parent->bringSubviewToFront(std::static_pointer_cast<View>(shared_from_this()));
    auto owner = delegate();
    // A refusal leaves the timer unarmed, which blocks both the hold and the movement route into a
    // drag.
    if (owner && owner->onArcButtonCanDrag(*this)) {
        if (touchTimer_)
            touchTimer_->runOnce();
        touchStartDrag_ = locationInRoot(touches);
    }
    if (owner)
        owner->onArcButtonTouchDown(*this);
}

void TWArcButton::touchesMoved(const Touches& touches)
{
    if (touches.empty() || touches.front()->phase() == TouchPhase::Stationary)
        return;
    const Point translation = locationInRoot(touches) - touchStartDrag_;
    // Each axis is tested alone: a move of 8 by 8 points does not start a drag, 11 along one axis
    // does.
    if (isTimerRunning() &&
        (std::fabs(translation.x) > kDragMoveThreshold || std::fabs(translation.y) > kDragMoveThreshold)) {
        // Stopped first so that the hold cannot fire for the same touch.
        touchTimer_->stop();
        startDrag();
    }
    if (arcAnim_) {
        const auto root = drumsRootView();
        const Point centre = convertPointTo({bounds().midX(), bounds().midY()}, root.get());
        // The translation is the whole distance from the touch's start, so it is added to the
        // segment's resting centre, not to the morph's last one.
        arcAnim_->updateCenter(centre + translation);
    }
    if (auto owner = delegate())
        owner->onArcButtonDragMove(*this, translation);
}

void TWArcButton::touchesEnded(const Touches& touches)
{
    // Closed first, so the delegate already sees isDragging() false, while dummy() is still there
    // to be dropped. On cancel the delegate is told before the morph goes.
    closeDrag();
    if (auto owner = delegate())
        owner->onArcButtonDragEnd(*this, locationInRoot(touches));
}

void TWArcButton::touchesCancelled(const Touches&)
{
    if (auto owner = delegate())
        owner->onArcButtonTouchCancel(*this);
    closeDrag();
}

void TWArcButton::startDrag()
{
    const auto root = drumsRootView();
    // The hold and a move can both lead here; a morph that already exists makes the second call do
    // nothing.
    if (!root || arcAnim_)
        return;
    arcAnim_ = TWArcAnim::make(convertRectTo(bounds(), root.get()), fourInchOrPad_);
    arcAnim_->setShapeFrom(std::static_pointer_cast<TWArcButton>(std::static_pointer_cast<View>(shared_from_this())));
    root->addSubview(arcAnim_);

    dummy_ = DraggableSurface::draggableCloneOfView(*this, false);
    // Nothing in this class raises the alpha again, so revealing the copy is left to whoever
    // receives it.
    dummy_->setAlpha(0);
    auto owner = delegate();
    if (owner)
        owner->onArcButtonDragStart(*this, touchStartDrag_);
    // The delegate has attached the pattern: the copy is as wide as its slot in the sequence.
    const auto& item = dummy_ ? dummy_->sourceItem() : nullptr;
    // dummy_ is tested again because the delegate may have called clearClone during the callback.
    const auto& file = item ? item->ref() : nullptr;
    magnifyFactor_ = file ? static_cast<float>(file->beatsDuration()) : 0;
    if (dummy_) {
        // Centred on the touch wherever the delegate put the copy.
        const auto holder = dummy_->superview();
        const Point at = holder ? holder->convertPointFrom(touchStartDrag_, root.get()) : touchStartDrag_;
        const float width = SequenceScrollView::displayWidthForFileWithDefaults(file);
        // A touch at (200, 300) with a width of 100 puts the copy's corner at (150, 271).
        dummy_->setFrame(Rect(at.x - width / 2, at.y - kCopyHeight / 2, width, kCopyHeight));
    }
}

void TWArcButton::closeDrag()
{
    if (touchTimer_)
        touchTimer_->stop();
    if (arcAnim_)
        arcAnim_->removeFromSuperview();
    // Dropping the pointer is what makes isDragging() false and lets startDrag run again.
    arcAnim_.reset();
}

void TWArcButton::clearClone()
{
    if (dummy_)
        dummy_->removeFromSuperview();
    dummy_.reset();
}
