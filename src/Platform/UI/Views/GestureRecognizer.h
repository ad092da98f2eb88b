#pragma once
// Watches the touches of a view and its subviews and turns them into a gesture. The window
// shows every touch to the recognizers of the hit view and its ancestors, nearest first,
// before the view sees it. A recognizer that begins (or, discrete, is recognized) cancels
// the touches in the view when cancelsTouchesInView; one that delaysTouchesBegan keeps the
// view from seeing a touch until it fails or lets go of it.
//
// A recognizer that must wait for another to fail holds its recognition until then, and
// fails when the other succeeds. Disabling one that is running cancels it. Once it has
// ended, been cancelled or failed, it starts over when its last touch is gone.

#include "Platform/RunLoop/Timer.h"
#include "Platform/UI/Views/Responder.h"
#include "Platform/UI/Views/Touch.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Platform::UI {

class GestureRecognizer;
class View;

enum class GestureState { Possible, Began, Changed, Ended, Cancelled, Failed };

class GestureRecognizerDelegate {
public:
    virtual ~GestureRecognizerDelegate() = default;
    virtual bool gestureRecognizerShouldBegin(GestureRecognizer&) { return true; }
    virtual bool gestureRecognizerShouldReceiveTouch(GestureRecognizer&, const Touch&) { return true; }
};

class GestureRecognizer : public std::enable_shared_from_this<GestureRecognizer> {
public:
    using Action = std::function<void(GestureRecognizer&)>;

    virtual ~GestureRecognizer() = default;

    GestureState state() const { return state_; }
    // Called on each change a gesture reports: began, changed, ended, cancelled.
    void addAction(Action action) { actions_.push_back(std::move(action)); }
    View* view() const;

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool on);
    bool cancelsTouchesInView() const { return cancelsTouches_; }
    void setCancelsTouchesInView(bool on) { cancelsTouches_ = on; }
    bool delaysTouchesBegan() const { return delaysBegan_; }
    void setDelaysTouchesBegan(bool on) { delaysBegan_ = on; }
    // How long a touch is held back at most; 0: until the recognizer fails.
    void setDelayLimit(double seconds) { delayLimit_ = seconds; }
    void requireToFail(const std::shared_ptr<GestureRecognizer>& other);
    void setDelegate(const std::shared_ptr<GestureRecognizerDelegate>& delegate) { delegate_ = delegate; }

    // The centre of the touches it tracks (of the last ones, once they are gone).
    Point locationInView(const View* view) const;
    std::size_t numberOfTouches() const { return touches_.size(); }
    const Touches& touches() const { return touches_; }
    // The window is holding a touch from its view because of this recognizer.
    bool isHoldingTouches() const { return delaysBegan_ && state_ == GestureState::Possible && !released_; }
    bool isTracking(const Touch& touch) const;

    // From the window: a trackpad's magnify gesture (began, moved, ended) and its total
    // scale, given to the first enabled recognizer under the pointer that takes them.
    virtual bool takesMagnify() const { return false; }
    virtual void magnify(TouchPhase /*phase*/, float /*scale*/) {}

    // From the window.
    bool wantsTouch(const Touch& touch);
    void touchBegan(const std::shared_ptr<Touch>& touch);
    void touchMoved(const std::shared_ptr<Touch>& touch);
    void touchEnded(const std::shared_ptr<Touch>& touch);
    void touchCancelled(const std::shared_ptr<Touch>& touch);

protected:
    virtual void touchesBegan(const Touches&) {}
    virtual void touchesMoved(const Touches&) {}
    virtual void touchesEnded(const Touches&) {}
    virtual void touchesCancelled(const Touches&) {}
    // Back to the start, for the next gesture.
    virtual void reset() {}
    // Moves the gesture on; began or ended from possible first asks the delegate and waits
    // for the recognizers it depends on.
    void setState(GestureState state);
    // Lets the window pass the touches it holds on to the view.
    void releaseDelayedTouches();

private:
    friend class View;
    void apply(GestureState state);
    void dependencyResolved(GestureRecognizer& other);
    void resetIfIdle();
    void tellWindow();
    static bool isTerminal(GestureState s)
    {
        return s == GestureState::Ended || s == GestureState::Cancelled || s == GestureState::Failed;
    }

    GestureState state_ = GestureState::Possible;
    std::optional<GestureState> pending_;
    std::vector<Action> actions_;
    std::weak_ptr<View> view_;
    bool enabled_ = true, cancelsTouches_ = true, delaysBegan_ = false, released_ = false;
    std::vector<std::weak_ptr<GestureRecognizer>> mustFail_, waiting_;
    std::weak_ptr<GestureRecognizerDelegate> delegate_;
    Touches touches_;
    Point lastLocation_;
    double delayLimit_ = 0;
    Platform::Timer delayTimer_;
};

} // namespace Platform::UI
