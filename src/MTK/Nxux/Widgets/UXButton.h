#pragma once
// The base of every control of the widget kit: an image button with a float value that its
// highlighted state shows (a non-zero value lights it), a hold action performed once when a
// touch stays down long enough, a double-tap gesture that jumps to a preset value and back,
// and a single-tap cycle that steps the value and wraps to 0 past a top value. Owners hear
// of changes only through target-action (touch-down, touch-up-inside, value-changed) and
// read `value` in their handlers.
//
// The hold target and the reset call's target are held weakly: one that is gone gets no call.

#include "Platform/RunLoop/Timer.h"
#include "Platform/UI/Views/Button.h"

#include <functional>
#include <memory>

class UXButton : public Platform::UI::Button {
public:
    using Object = std::shared_ptr<void>;
    using HoldAction = std::function<void(Platform::UI::Responder& target, const Object& object)>;

    UXButton();
    ~UXButton() override;
    std::string className() const override { return "UXButton"; }

    virtual float value() const { return value_; }
    // Stores the value and lights the control when it is not 0; sends nothing.
    virtual void setValue(float value);

    // Arms the hold action: after `seconds` of a touch held down, the action runs on the
    // target with the object.
    void setTimerAction(const std::shared_ptr<Platform::UI::Responder>& target, HoldAction action, Object object,
                        double seconds);
    void startTimer();
    void stopTimer();
    bool holdTimerPending() const { return holdTimer_.isRunning(); }

    // The double tap jumps to `value` and a second one returns; turns the single-tap cycle off.
    void setDoubleTapSetsValue(float value);
    // Each still tap adds the increment; turns the double tap off.
    void setSingleTapCycleIncrement(float increment);
    void setDoubleTapDontTriggerLatest(bool on) { doubleTapDontTriggerLatest_ = on; }
    // Also called when a double tap jumps to the preset; the target is held weakly.
    void setActionWhenDoubleClickedToReset(const std::shared_ptr<void>& target, std::function<void()> call);

    // True when the touch completed a double tap (and sent value-changed).
    bool doubleTapSetsValueApply(const Platform::UI::Touch* touch);
    // True when the cycle is on and was applied; the caller sends the events.
    bool singleTapSetsValueApply(float topValue);

    const std::optional<Platform::UI::Color>& colorHighlight() const { return colorHighlight_; }
    void setColorHighlight(std::optional<Platform::UI::Color> color) { colorHighlight_ = color; }
    // The copy of an image the highlight colour tints (the image itself without a colour).
    Platform::UI::Image colorHighlightedImage(const Platform::UI::Image& image) const;

    void touchesBegan(const Platform::UI::Touches& touches) override;
    void touchesMoved(const Platform::UI::Touches& touches) override;
    void touchesEnded(const Platform::UI::Touches& touches) override;
    void touchesCancelled(const Platform::UI::Touches& touches) override;

protected:
    void storeValue(float value) { value_ = value; }
    // The share of a control's travel a wheel's notches turn it by.
    static float wheelShare(int notches, bool fine) { return static_cast<float>(notches) * (fine ? 0.001f : 0.01f); }
    // The platform button's own tracking, for subclasses that pick what they need.
    void platformBegan(const Platform::UI::Touches& touches) { Button::touchesBegan(touches); }
    void platformEnded(const Platform::UI::Touches& touches) { Button::touchesEnded(touches); }

private:
    void timerAction();

    float value_ = 0;
    Platform::Timer holdTimer_;
    std::weak_ptr<Platform::UI::Responder> holdTarget_;
    HoldAction holdAction_;
    Object holdObject_;
    double holdSeconds_ = 0;
    bool doubleTapOn_ = false, singleTapOn_ = false, doubleTapDontTriggerLatest_ = false;
    float doubleTapTo_ = 0, doubleTapBefore_ = 0, singleTapIncrement_ = 0;
    Platform::UI::Point doubleTapWherePrevious_;
    std::weak_ptr<void> resetTarget_;
    std::function<void()> resetCall_;
    std::optional<Platform::UI::Color> colorHighlight_;
};
