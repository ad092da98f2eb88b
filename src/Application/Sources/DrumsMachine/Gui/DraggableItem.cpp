/*
 * Carries a drag from gesture to drop. Both gesture handlers feed the same steps, dragBegin,
 * dragMove, dragEnd and dragCancel, which share the floating copy in clone_. The copy is shown by
 * a delayed call, so a release or cancel may come before it was ever visible; itemHasBeenInited_
 * tells the two cases apart. A copy never shown is cleared at once, while a shown one leaves by
 * animation and is cleared when it reports back through onItemHasDisappeared.
 */
#include "Application/Sources/DrumsMachine/Gui/DraggableItem.h"

#include "Application/Sources/DrumsMachine/Gui/DraggableSurface.h"
#include "Platform/RunLoop/RunLoop.h"
#include "Platform/UI/Gestures/LongPressGestureRecognizer.h"
#include "Platform/UI/Gestures/TapGestureRecognizer.h"

#include <algorithm>
#include <cctype>

using namespace Platform::UI;

namespace {

std::string upper(std::string text)
{
    // std::toupper is undefined for negative values other than EOF, so each byte goes in as an
    // unsigned char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

constexpr std::size_t kSubstylePrefixLength = 7;

} // namespace

std::string DraggableItem::patternTitleForFile(const DrumMachineFile::Ptr& file)
{
    return file ? upper(file->displayName()) : std::string();
}

std::string DraggableItem::subCategoryTitleForFile(const DrumMachineFile::Ptr& file)
{
    const auto parent = file ? file->parent() : nullptr;
    // The size test also keeps substr from throwing on a name shorter than the prefix; a name of
    // 12 characters yields its last 5.
    if (!parent || parent->displayName().size() <= kSubstylePrefixLength)
        return {};
    return parent->displayName().substr(kSubstylePrefixLength);
}

std::string DraggableItem::categoryTitleForFile(const DrumMachineFile::Ptr& file)
{
    const auto parent = file ? file->parent() : nullptr;
    // The style sits two levels above the file; if either level is absent the title is empty.
    const auto style = parent ? parent->parent() : nullptr;
    return style ? upper(style->displayName()) : std::string();
}

DraggableItem::~DraggableItem()
{
    // The delayed show captures this and the copy holds a plain pointer back to the item, so both
    // ties are cut before the item goes.
    Platform::RunLoop::main().cancelPerforms(this);
    if (clone_) {
        clone_->setDelegate(nullptr);
        clone_->removeFromSuperview();
    }
}

void DraggableItem::setUpViews()
{
    if (viewsMade_)
        return;
    viewsMade_ = true;
    const float w = bounds().width();
    auto label = [&](float y, float size) {
        // A view narrower than 4 points would give a negative label width, hence the floor of 0.
        auto l = Label::make(Rect(2, y, std::max(0.0f, w - 4), size + 2));
        l->setFont(Font::system(size));
        l->setTextColor(Color::white(1));
        l->setAutoresizingMask(kFlexibleWidth);
        addSubview(l);
        return l;
    };
    titleLabel_ = label(4, 8);
    subLabel_ = label(15, 7);
    categoryLabel_ = label(25, 6);
}

void DraggableItem::awakeFromLayout()
{
    View::awakeFromLayout();
    setUpViews();
    installGestures();
}

void DraggableItem::installGestures()
{
    if (gesturesInstalled_)
        return;
    gesturesInstalled_ = true;
    auto doubleTap = std::make_shared<TapGestureRecognizer>();
    doubleTap->setNumberOfTapsRequired(2);
    doubleTap->setMaximumPressDuration(kDoubleTapMaximumPressSeconds);
    doubleTap->addAction([this](GestureRecognizer& g) { handleDoubleTap(g); });
    auto press = std::make_shared<LongPressGestureRecognizer>();
    press->setMinimumPressDuration(kMinimumPressSeconds);
    press->requireToFail(doubleTap);
    press->addAction([this](GestureRecognizer& g) { handleDrag(g); });
    addGestureRecognizer(doubleTap);
    addGestureRecognizer(press);
}

void DraggableItem::handleDrag(GestureRecognizer& gesture)
{
    const Point location = gesture.locationInView(superview().get());
    switch (gesture.state()) {
    case GestureState::Began:
        doubleTouch_ = false;
        dragBegin(&gesture);
        break;
    case GestureState::Changed: dragMove(location.x - lastDragPoint_.x, location.y - lastDragPoint_.y); break;
    case GestureState::Ended: dragEnd(); break;
    case GestureState::Cancelled: dragCancel(); break;
    default: break;
    }
    // Stored on Began as well, so the first Changed step measures its movement from where the
    // press was recognised.
    lastDragPoint_ = location;
}

void DraggableItem::handleDoubleTap(GestureRecognizer& gesture)
{
    if (gesture.state() != GestureState::Ended)
        return;
    // Set before dragBegin so that the steps below can already tell a double tap from a press.
    // With the base steps, dragEnd comes before the delayed show, so the owner hears that the drag
    // is done but no drop.
    doubleTouch_ = true;
    dragBegin(&gesture);
    dragEnd();
}

void DraggableItem::cancelPendingShow() { Platform::RunLoop::main().cancelPerforms(this); }

void DraggableItem::clearClone()
{
    cancelPendingShow();
    if (!clone_)
        return;
    // clone_ is emptied before the copy is detached, so a call back into the item finds no copy.
    // Letting go also breaks a cycle, since the copy holds this item as its source.
    auto copy = std::move(clone_);
    clone_ = nullptr;
    copy->setDelegate(nullptr);
    copy->removeFromSuperview();
}

void DraggableItem::onItemHasDisappeared(DraggableSurface& copy)
{
    if (&copy == clone_.get())
        clearClone();
}

void DraggableItem::dragBegin(GestureRecognizer*)
{
    itemHasBeenInited_ = false;
    itemHasBeenSelected_ = true;
    clearClone();
    clone_ = DraggableSurface::draggableCloneOfItem(std::static_pointer_cast<DraggableItem>(shared_from_this()), true);
    clone_->setDelegate(this);
    // The frame is taken at the press, so the copy appears there even if the item is moved before
    // the delay ends.
    const Rect shownAt = frame();
    Platform::RunLoop::main().performAfter(kShowCopySeconds, this, 0, [this, shownAt] {
        if (clone_)
            cloneInitializeAndShow(shownAt);
    });
}

void DraggableItem::cloneInitializeAndShow(const Rect& rect)
{
    itemHasBeenInited_ = true;
    auto copy = clone_;
    if (!copy)
        return;
    // The owner must place the copy in a view first, because the frame below is converted into the
    // coordinates of the copy's superview.
    if (auto owner = delegate())
        owner->onItemHasBeenPicked(copy);
    const auto from = superview();
    const auto to = copy->superview();
    copy->setFrame(from ? from->convertRectTo(rect, to.get()) : Rect());
}

void DraggableItem::dragMove(float dx, float dy)
{
    itemHasBeenSelected_ = false;
    if (!clone_)
        return;
    // Movement builds up in the transform and leaves the frame alone, so steps of 5 and 3 add up
    // to 8 and resetting to identity brings the copy home.
    clone_->setTransform(clone_->transform().concat(AffineTransform::translation(dx, dy)));
    if (auto owner = delegate())
        owner->onItemIsBeingDragged(*clone_);
}

void DraggableItem::finishDrop(bool reportWhenNeverShown)
{
    auto copy = clone_;
    if (!copy)
        return;
    auto owner = delegate();
    const bool shown = itemHasBeenInited_;
    if (!shown && !reportWhenNeverShown) {
        clearClone();
        return;
    }
    // Without an owner the drop counts as taken, so the copy fades instead of flying back.
    const bool taken = owner ? owner->onItemHasBeenDropped(*copy) : true;
    // The owner's callback may have cleared or replaced clone_. Only a copy that was shown and is
    // still current is animated; one never shown is simply cleared.
    if (!shown || clone_ != copy) {
        if (clone_ == copy)
            clearClone();
        return;
    }
    if (taken)
        copy->fadeOut();
    else
        copy->animateBack();
}

void DraggableItem::dragEnd()
{
    auto self = shared_from_this(); // the owner may take the item off the screen
    if (clone_)
        if (auto owner = delegate())
            owner->onItemHasDone(*clone_);
    finishDrop(false);
}

void DraggableItem::cancelShown()
{
    if (!clone_)
        return;
    if (!itemHasBeenInited_) {
        clearClone();
        return;
    }
    // A cancelled drag must not read as a tap, even if the finger never moved.
    itemHasBeenSelected_ = false;
    clone_->animateBack();
}

void DraggableItem::dragCancel()
{
    auto self = shared_from_this();
    if (clone_)
        if (auto owner = delegate())
            owner->onItemHasDone(*clone_);
    cancelShown();
}
