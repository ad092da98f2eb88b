#pragma once
// What the drum screen's own controls tell the screen controller: a ring segment's touches and
// drag, the arc slider's value and the tempo picker's choice. Main thread only.

#include "Platform/UI/Geometry/Point.h"

class TWArcButton;
class TWDrumsBpmPicker;

class TWArcButtonDelegate {
public:
    virtual ~TWArcButtonDelegate() = default;
    virtual bool onArcButtonCanDrag(TWArcButton& button) = 0;
    virtual void onArcButtonTouchDown(TWArcButton& button) = 0;
    virtual void onArcButtonTouchCancel(TWArcButton& button) = 0;
    // The touch-down point in the segment's root view.
    virtual void onArcButtonDragStart(TWArcButton& button, Platform::UI::Point at) = 0;
    // The finger's travel since touch-down.
    virtual void onArcButtonDragMove(TWArcButton& button, Platform::UI::Point translation) = 0;
    // Where the finger left, in the segment's root view.
    virtual void onArcButtonDragEnd(TWArcButton& button, Platform::UI::Point at) = 0;
    virtual void onArcButtonTouchUp(TWArcButton& /*button*/) {}
};

class TWArcSliderDelegate {
public:
    virtual ~TWArcSliderDelegate() = default;
    virtual void arcSliderValueChanged(float value) = 0;
};

class TWDrumsBpmPickerDelegate {
public:
    virtual ~TWDrumsBpmPickerDelegate() = default;
    virtual void didSelectBPM(float bpm) = 0;
    virtual float currentBPM() = 0;
    virtual void bpmPickerDidClose(TWDrumsBpmPicker& picker) = 0;
};
