#pragma once
// A hot corner: while active, a point resting inside its rectangle reports a first hit 0.5 s
// after it entered and one more every 0.8 s; leaving, or deactivation, ends the hits and
// reports the end. Main thread; its delayed calls run on the main run loop.

#include "Application/Sources/DrumsMachine/Gui/DragAndDropProtocols.h"
#include "Platform/UI/Geometry/Rect.h"

class ActiveCorner {
public:
    static constexpr double kFirstHitSeconds = 0.5;
    static constexpr double kRepeatSeconds = 0.8;

    // The owner becomes the delegate (it is not kept alive by the corner); the corner starts
    // inactive, and the owner hears an end at once.
    ActiveCorner(ActiveCornerDelegate* owner, const Platform::UI::Rect& rect);
    ~ActiveCorner();
    ActiveCorner(const ActiveCorner&) = delete;
    ActiveCorner& operator=(const ActiveCorner&) = delete;

    void activateCorner() { isActive_ = true; }
    void deactivateCorner();
    // A point in the owner's visible coordinates; whether it is inside now.
    bool checkForPoint(Platform::UI::Point point);

    bool isActive() const { return isActive_; }
    bool isInside() const { return isInside_; }
    bool isNotifying() const { return isNotifying_; }
    const Platform::UI::Rect& targetRect() const { return targetRect_; }
    void setTargetRect(const Platform::UI::Rect& rect) { targetRect_ = rect; }
    void setDelegate(ActiveCornerDelegate* delegate) { delegate_ = delegate; }

private:
    void startNotifying();
    void notifyDelegate();
    void stopNotifyingDelegate();

    bool isActive_ = false;
    bool isInside_ = false;
    bool isNotifying_ = false;
    ActiveCornerDelegate* delegate_ = nullptr;
    Platform::UI::Rect targetRect_;
};
