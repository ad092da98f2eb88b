#pragma once
// A continuous gesture: a touch held still for the minimum duration begins it; moving on
// changes it and lifting ends it. Moving too far before then fails it.

#include "Platform/RunLoop/Timer.h"
#include "Platform/UI/Views/GestureRecognizer.h"

#include <functional>
#include <memory>

namespace Platform::UI {

class LongPressGestureRecognizer : public GestureRecognizer {
public:
    LongPressGestureRecognizer();

    // Gives `view` a recognizer that calls `action` once each time a press on it has lasted
    // `seconds`: the long press of a button that a tap already serves.
    static void addPressAction(View& view, double seconds, std::function<void()> action);
    // The same calling `call` on `owner` while it lives; no view, no recognizer.
    template <class Owner>
    static void addPressAction(const std::shared_ptr<View>& view, double seconds, std::weak_ptr<Owner> owner,
                               void (Owner::*call)())
    {
        if (view)
            addPressAction(*view, seconds, [owner = std::move(owner), call] {
                if (const auto me = owner.lock())
                    (me.get()->*call)();
            });
    }

    double minimumPressDuration() const { return minimum_; }
    void setMinimumPressDuration(double seconds) { minimum_ = seconds; }
    float allowableMovement() const { return allowable_; }
    void setAllowableMovement(float points) { allowable_ = points; }

protected:
    void touchesBegan(const Touches& touches) override;
    void touchesMoved(const Touches& touches) override;
    void touchesEnded(const Touches& touches) override;
    void reset() override;

private:
    double minimum_;
    float allowable_;
    Platform::Timer timer_;
};

} // namespace Platform::UI
