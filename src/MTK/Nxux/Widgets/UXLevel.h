#pragma once
// Levels reveal part of a segmented strip, like a bar of lights that grows with the value:
// the layout gives one segment as the normal image and the whole strip as the highlighted
// image. A touch jumps the level to the touched segment (unless tracking is relative) and a
// drag moves it, slower the further the finger strays from the control. The segment level
// moves in whole segments; the bar level lights one segment that travels with the value.
//
// A level with no segments to travel reports 0, ignores touches and sends nothing.

#include "MTK/Nxux/Widgets/UXButton.h"

namespace Platform::UI {
class ImageView;
}

class UXLevel : public UXButton {
public:
    UXLevel();
    std::string className() const override { return "UXLevel"; }

    float value() const override;
    void setValue(float value) override;
    float position() const { return currentValue_; }
    int filmCount() const { return filmCount_; }
    // Segments lit now.
    int shownSegments() const;
    // Where the lit window stands, in the level's coordinates.
    Platform::UI::Rect litWindow() const;

    void bindStrip(const Platform::UI::Image& strip, const Platform::UI::Image& sample);
    void updateValue(float position, bool forwardAction, bool force);
    virtual void displaceFilmForCurrentValue();

    void setShowsAtZero(bool on);
    void setIsBackwards(bool on) { backwards_ = on; }
    void setPrefersIntegerControlValues(bool on) { integer_ = on; }
    void setSensibility(float sensibility) { sensibility_ = sensibility; }
    void setBeginTrackingIsRelative(bool on) { relative_ = on; }

    void awakeFromLayout() override;
    void touchesBegan(const Platform::UI::Touches& touches) override;
    void touchesMoved(const Platform::UI::Touches& touches) override;
    void touchesEnded(const Platform::UI::Touches& touches) override;
    void touchesCancelled(const Platform::UI::Touches& touches) override;
    // As a drag: a level of whole segments moves a segment a notch, any other its share.
    bool wheelTurned(int notches, bool fine) override;

protected:
    int range() const { return filmCount_ - offset_; }
    int offset() const { return offset_; }
    void setPosition(float position) { currentValue_ = position; }
    int segmentLength() const { return oneHeight_; }
    bool isRight() const { return right_; }
    Platform::UI::ImageView* stripView() const { return strip_.get(); }
    Platform::UI::View* litView() const { return clipper_.get(); }

private:
    float currentValue_ = 0, ratio_ = 0, sensibility_ = 1;
    Platform::UI::Point firstTouchWhere_;
    int firstTouchValue_ = 0, filmCount_ = 0, oneHeight_ = 0, offset_ = 1;
    bool right_ = false, showsAtZero_ = true, backwards_ = false, integer_ = false, relative_ = false;
    std::shared_ptr<Platform::UI::ImageView> strip_;
    std::shared_ptr<Platform::UI::View> clipper_;
};

class UXSegmentLevel : public UXLevel {
public:
    std::string className() const override { return "UXSegmentLevel"; }
    void setNumberOfSegments(int segments) { segments_ = segments; }
    float value() const override;
    void setValue(float value) override;
    void displaceFilmForCurrentValue() override;
    bool applyLayoutProperty(const std::string& key, const Platform::UI::LayoutProperty& value) override;

private:
    int segments_ = 2;
};

class UXBarLevel : public UXLevel {
public:
    std::string className() const override { return "UXBarLevel"; }
    void displaceFilmForCurrentValue() override;
};
