#pragma once
// A horizontal track with a thumb: dragging the thumb moves the value between the minimum
// and the maximum, reported as value changes while it moves (or once at the end when not
// continuous). A tap on the track elsewhere does nothing.

#include "Platform/UI/Drawing/Image.h"
#include "Platform/UI/Views/Control.h"

namespace Platform::UI {

class Slider : public Control {
public:
    static constexpr float kThumbSize = 23;

    static std::shared_ptr<Slider> make(const Rect& frame);

    std::string className() const override { return "Slider"; }

    float value() const { return value_; }
    // Clamped to the range; no event.
    void setValue(float value);
    float minimumValue() const { return min_; }
    void setMinimumValue(float value);
    float maximumValue() const { return max_; }
    void setMaximumValue(float value);
    bool isContinuous() const { return continuous_; }
    void setContinuous(bool on) { continuous_ = on; }
    void setThumbImage(const Image& image);
    void setMinimumTrackImage(const Image& image);
    void setMaximumTrackImage(const Image& image);
    // The thumb's frame in the slider.
    Rect thumbRect() const;

    bool applyLayoutProperty(const std::string& key, const LayoutProperty& value) override;
    void draw(Canvas& canvas) override;

protected:
    bool beginTracking(const Touch& touch) override;
    bool continueTracking(const Touch& touch) override;
    void endTracking(const Touch& touch) override;

private:
    float valueAt(float x) const;

    float value_ = 0, min_ = 0, max_ = 1;
    bool continuous_ = true, changed_ = false;
    float grab_ = 0; // where on the thumb the finger holds it
    Image thumb_, minimumTrack_, maximumTrack_;
};

} // namespace Platform::UI
