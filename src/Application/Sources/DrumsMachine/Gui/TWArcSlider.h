#pragma once
// A ring of radial lines that lights clockwise from its start angle as its value (0..1) grows.
// The slider is relative: a drag that starts on the band changes the value by the angle
// travelled over the slider's span, unwrapped across 3 o'clock so it never jumps; a touch that
// starts off the band does nothing. TWDrumsFxSlider is the mix ring's slider.

#include "Application/Sources/DrumsMachine/Gui/TWDrumsCircularView.h"
#include "Application/Sources/DrumsMachine/Gui/TWDrumsControlDelegates.h"
#include "Platform/UI/Geometry/Color.h"

#include <memory>

class TWArcSlider : public TWDrumsCircularView {
public:
    static constexpr float kLineWidth = 2;

    struct Look {
        float startAngle = 0, endAngle = 360; // the end may pass a full turn
        float innerRadius = 0, outerRadius = 0;
        int linesCount = 1;
        Platform::UI::Color hiliteColor, disabledColor;
    };

    std::string className() const override { return "TWArcSlider"; }
    void setLook(const Look& look);
    const Look& look() const { return look_; }

    float value() const { return value_; }
    // Clamped to 0..1; redraws only on a change.
    void setValue(float value);
    // How many lines are lit now.
    int litLines() const;
    void setDelegate(const std::shared_ptr<TWArcSliderDelegate>& delegate) { delegate_ = delegate; }

    void draw(Platform::UI::Canvas& canvas) override;
    void touchesBegan(const Platform::UI::Touches& touches) override;
    void touchesMoved(const Platform::UI::Touches& touches) override;
    void touchesEnded(const Platform::UI::Touches&) override {}
    void touchesCancelled(const Platform::UI::Touches&) override {}

private:
    void dragTo(float angle);

    Look look_;
    float value_ = 0;
    std::weak_ptr<TWArcSliderDelegate> delegate_;
    bool startGood_ = false;
    float startDragValue_ = 0, startDragAngle_ = 0, lastTouchAngle_ = 0, lastOffsetAngle_ = 0;
};

class TWDrumsFxSlider : public TWArcSlider {
public:
    static std::shared_ptr<TWDrumsFxSlider> make(const Platform::UI::Rect& frame, bool fourInchOrPad);
    std::string className() const override { return "TWDrumsFxSlider"; }
    // The mix ring's span (153.5 to 390 degrees), 90 lines, half way.
    void initValues(bool fourInchOrPad);
};
