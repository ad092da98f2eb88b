#pragma once
// Shows a controller's view in a box beside a rectangle of some view, its arrow pointing at
// the rectangle, on the permitted side with the most room, kept 10 points inside the
// interface, over a background colour when it has one. A tap outside asks the delegate
// whether to go; going that way tells it after. Dismissing from code asks and tells nothing.

#include "Platform/UI/Views/GestureRecognizer.h"
#include "Platform/UI/Modals/PopoverPlacement.h"
#include "Platform/UI/Views/ViewController.h"

#include <memory>
#include <optional>

namespace Platform::UI {

class PopoverController;

class PopoverControllerDelegate {
public:
    virtual ~PopoverControllerDelegate() = default;
    virtual bool popoverControllerShouldDismissPopover(PopoverController&) { return true; }
    virtual void popoverControllerDidDismissPopover(PopoverController&) {}
};

class PopoverController : public GestureRecognizerDelegate, public std::enable_shared_from_this<PopoverController> {
public:
    static std::shared_ptr<PopoverController> make(ViewController::Ptr content);
    explicit PopoverController(ViewController::Ptr content) : content_(std::move(content)) {}

    ViewController::Ptr contentViewController() const { return content_; }
    // None: the content's preferred size, else 320 x 480.
    Size popoverContentSize() const;
    void setPopoverContentSize(Size size) { size_ = size; }
    void setDelegate(const std::shared_ptr<PopoverControllerDelegate>& delegate) { delegate_ = delegate; }
    // The box's colour under the content; none: the content alone.
    std::optional<Color> backgroundColor() const { return background_; }
    void setBackgroundColor(std::optional<Color> color);

    void presentFromRect(const Rect& rect, View& inView, unsigned permittedArrowDirections, bool animated);
    void dismiss(bool animated);
    bool isPopoverVisible() const { return layer_ != nullptr; }
    // The side the arrow points from, once shown (one of the directions).
    unsigned arrowDirection() const { return arrow_; }
    // The box, in the interface's coordinates.
    Rect frame() const { return frame_; }

    bool gestureRecognizerShouldReceiveTouch(GestureRecognizer&, const Touch& touch) override;

private:
    void outsideTapped();

    ViewController::Ptr content_;
    std::optional<Size> size_;
    std::weak_ptr<PopoverControllerDelegate> delegate_;
    View::Ptr layer_;
    std::optional<Color> background_;
    View::Ptr box_; // under the content while shown with a background colour
    unsigned arrow_ = 0;
    Rect frame_;
};

} // namespace Platform::UI
