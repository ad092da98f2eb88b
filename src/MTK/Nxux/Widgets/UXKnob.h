#pragma once
// The rotary control of the gear panels. It shows one frame of a film strip (bound from its
// layout: the normal image is the first frame, the highlighted image the whole strip) or of
// a mapped frame matrix, and turns by dragging up (or right): `mouseToControlRatio` points
// per frame. Its value runs from 0 to 1, or over whole frames in integer mode (optionally on
// a log scale from 0.01 to 1).
//
// A knob with fewer than two frames cannot turn: it ignores drags, and reports the value it
// was given when it has no frames at all (a missing image) and 0 with a single frame, never
// a value that is not a number.

#include "MTK/Nxux/Widgets/UXButton.h"

class UXSharedMappedImagesEntry;

namespace Platform::UI {
class ImageView;
}

class UXKnob : public UXButton {
public:
    UXKnob();
    std::string className() const override { return "UXKnob"; }

    float value() const override;
    void setValue(float value) override;
    float position() const { return currentValue_; }
    int filmCount() const { return filmCount_; }

    void bindFilmStrips(const Platform::UI::Image& strip, const Platform::UI::Image& sample);
    void clearBoundFilmStrip();
    void resetBoundFilmStrip() { filmBoundDone_ = false; }
    void setUseMappedImagesMatrix(std::shared_ptr<UXSharedMappedImagesEntry> entry);
    const std::shared_ptr<UXSharedMappedImagesEntry>& useMappedImagesMatrix() const { return matrix_; }
    virtual void displaceFilmForCurrentValue();
    // The frame shown now (after a trigger's snapping).
    int shownFrame() const;

    void setUseColorHighlight(bool on);
    void setPrefersIntegerControlValues(bool on) { integer_ = on; }
    void setPrefersHorizontalMovements(bool on) { horizontal_ = on; }
    void setUsesLogScale(bool on) { logScale_ = on; }
    void setMouseToControlRatio(float ratio) { ratio_ = ratio; }
    void setMatrixIsVerticalThenHorizontal(bool on) { verticalFirst_ = on; }
    void setSendTouchDown(bool on) { sendTouchDown_ = on; }
    bool isHandlingEvents() const { return handling_; }

    void awakeFromLayout() override;
    void touchesBegan(const Platform::UI::Touches& touches) override;
    void touchesMoved(const Platform::UI::Touches& touches) override;
    void touchesEnded(const Platform::UI::Touches& touches) override;
    // As a short drag: a knob of steps moves a step a notch, any other its share of the travel.
    bool wheelTurned(int notches, bool fine) override;

protected:
    void setPosition(float position) { currentValue_ = position; }

private:
    float currentValue_ = 0;
    float keptValue_ = 0; // the value of a knob without frames
    Platform::UI::Point firstTouchWhere_;
    int firstTouchValue_ = 0;
    int filmCount_ = 0, oneWidth_ = 0, oneHeight_ = 0, framesPerColumn_ = 0;
    bool integer_ = false, horizontal_ = false, logScale_ = false, filmBoundDone_ = false, verticalFirst_ = false;
    bool hadTouchMove_ = false, handling_ = false, sendTouchDown_ = false, useColorHighlight_ = false;
    float ratio_ = 2.0f;
    std::shared_ptr<Platform::UI::ImageView> strip_;
    std::shared_ptr<Platform::UI::View> clipper_;
    std::shared_ptr<UXSharedMappedImagesEntry> matrix_;
};

// A selector knob of a fixed number of positions: it shows and reports only those.
class UXKnobTrigger : public UXKnob {
public:
    std::string className() const override { return "UXKnobTrigger"; }
    int triggerValuesCount() const { return count_; }
    void setTriggerValuesCount(int count) { count_ = count; }
    float value() const override;
    void setValue(float value) override;
    void displaceFilmForCurrentValue() override;
    bool applyLayoutProperty(const std::string& key, const Platform::UI::LayoutProperty& value) override;

private:
    int count_ = 2;
};

// Knobs that also tell a delegate of values set from code and of taps (never of drags).
class UXNotifierKnobDelegate {
public:
    virtual ~UXNotifierKnobDelegate() = default;
    virtual void passKnobValue(UXKnob& knob) = 0;
};

template <typename Base>
class UXNotifying : public Base {
public:
    void setDelegate(const std::shared_ptr<UXNotifierKnobDelegate>& delegate) { delegate_ = delegate; }
    void setValue(float value) override
    {
        Base::setValue(value);
        if (auto delegate = delegate_.lock())
            delegate->passKnobValue(*this);
    }

private:
    std::weak_ptr<UXNotifierKnobDelegate> delegate_;
};

class UXNotifierKnob : public UXNotifying<UXKnob> {
public:
    std::string className() const override { return "UXNotifierKnob"; }
};
class UXNotifierTrigger : public UXNotifying<UXKnobTrigger> {
public:
    std::string className() const override { return "UXNotifierTrigger"; }
};
