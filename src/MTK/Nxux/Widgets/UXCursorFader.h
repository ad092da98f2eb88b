#pragma once
// Faders whose cap, the control's own image, slides along a track: the horizontal one
// (`UXLevelCursor`), the vertical one with value 0 at the bottom (`UXLevelCursorVerticalBottom`,
// with a readout beside the cap while it is held and a finger that slows the cap down as it
// strays sideways), and the vertical cursor knob (`UXKnobCursorVerticalBottom`). Only a touch
// that lands on the cap drags it; `setValue:` is ignored while the cap is held.
//
// A fader without moving space reports 0 and never moves.

#include "MTK/Nxux/Widgets/UXButton.h"

namespace Platform::UI {
class Label;
}

// What the three faders share: the cap's offset along the track and how it is drawn.
class UXCursorBase : public UXButton {
public:
    float movingSpace() const { return movingSpace_; }
    bool isDragging() const { return dragging_; }
    const Platform::UI::Image& cursorImage() const { return cursorImage_; }
    // As a short drag of the cap: its share of the travel, then the drag's ending.
    bool wheelTurned(int notches, bool fine) override;
    // The cap's rectangle in the control.
    Platform::UI::Rect capFrame() const;
    void draw(Platform::UI::Canvas& canvas) override;

protected:
    // The cap's offset: (left, top) inset of the image.
    Platform::UI::Point inset_;
    Platform::UI::Point firstTouchWhere_;
    float firstTouchValue_ = 0;
    float movingSpace_ = 0;
    bool dragging_ = false;
    Platform::UI::Image cursorImage_;
};

class UXLevelCursor : public UXCursorBase {
public:
    static constexpr float kTouchability = 30;
    std::string className() const override { return "UXLevelCursor"; }
    float value() const override;
    void setValue(float value) override;
    bool displaceCursor(float x);
    void awakeFromLayout() override;
    void touchesBegan(const Platform::UI::Touches& touches) override;
    void touchesMoved(const Platform::UI::Touches& touches) override;
    void touchesEnded(const Platform::UI::Touches& touches) override;
    void touchesCancelled(const Platform::UI::Touches& touches) override;
};

// The vertical faders: the cap's top inset is its offset, value 0 at the bottom.
class UXVerticalCursor : public UXCursorBase {
public:
    float value() const override;
    void setValue(float value) override;
    bool displaceCursor(float y);
    void setOusetCursorTouchable(int points) { touchable_ = points; }
    void awakeFromLayout() override;

protected:
    // Starts the hold timer and, unless a double tap takes the touch, records it; true when
    // it landed on the cap (grown by the touchable margin) and a drag begins.
    bool beginOnCap(const Platform::UI::Touches& touches);
    int touchable_ = 0;
};

class UXLevelCursorVerticalBottom : public UXVerticalCursor {
public:
    std::string className() const override { return "UXLevelCursorVerticalBottom"; }
    void setEnablePrecisionByDistance(bool on) { precision_ = on; }
    void setDisplayWhenTouching(std::shared_ptr<Platform::UI::Label> label, Platform::UI::Point offset);
    void setUseColorHighlight(bool on);
    void touchesBegan(const Platform::UI::Touches& touches) override;
    void touchesMoved(const Platform::UI::Touches& touches) override;
    void touchesEnded(const Platform::UI::Touches& touches) override;

private:
    void displayWhenTouchingAdjust();
    bool precision_ = false, useColorHighlight_ = false;
    std::shared_ptr<Platform::UI::Label> readout_;
    Platform::UI::Point readoutOffset_;
};

class UXKnobCursorVerticalBottom : public UXVerticalCursor {
public:
    std::string className() const override { return "UXKnobCursorVerticalBottom"; }
    void setUseColorHighlight(bool on);
    void updateCursorImage();
    void touchesBegan(const Platform::UI::Touches& touches) override;
    void touchesMoved(const Platform::UI::Touches& touches) override;
    void touchesEnded(const Platform::UI::Touches& touches) override;
};
