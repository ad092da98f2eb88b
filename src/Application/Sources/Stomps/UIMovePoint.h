#pragma once
// The finger mark of a touch pad: it follows the finger within its superview (the pad),
// sending value-changed as it goes, and may be held to one axis, keeping the other
// coordinate where the last touch left it.

#include "MTK/Nxux/Widgets/UXKnob.h"

class UIMovePoint : public UXButton {
public:
    enum Direction { kFree = 0, kHorizontalOnly = 1, kVerticalOnly = 2 };

    std::string className() const override { return "UIMovePoint"; }

    float xHold = 0, yHold = 0;
    int allowedDirection = kFree;

    // The touch's place in the pad, kept within it and to the allowed axis.
    Platform::UI::Point restrictedPointFromTouch(const Platform::UI::Touch& touch) const;

    void touchesBegan(const Platform::UI::Touches& touches) override;
    void touchesMoved(const Platform::UI::Touches& touches) override;
    void touchesEnded(const Platform::UI::Touches& touches) override;
    void touchesCancelled(const Platform::UI::Touches&) override {}
};

// An invisible knob that only holds a value: it tells its delegate when the value changes.
class CustomUXNotifierKnob : public UXKnob {
public:
    std::string className() const override { return "CustomUXNotifierKnob"; }
    float value() const override { return stored_; }
    void setValue(float value) override;
    void setDelegate(const std::shared_ptr<UXNotifierKnobDelegate>& delegate) { delegate_ = delegate; }

private:
    float stored_ = 0;
    std::weak_ptr<UXNotifierKnobDelegate> delegate_;
};
