#pragma once
// One pattern of the drum song in the navigator's drum row: a dark block from its first beat
// for its length in beats.

#include "Platform/UI/Views/View.h"

class NavigatorDrumClip : public Platform::UI::View {
public:
    NavigatorDrumClip();
    std::string className() const override { return "NavigatorDrumClip"; }

    float startBeat() const { return startBeat_; }
    void setStartBeat(float beat) { startBeat_ = beat; }
    float length() const { return length_; }
    void setLength(float beats) { length_ = beats; }

    void drawOverSubviews(Platform::UI::Canvas& canvas) override;

private:
    float startBeat_ = 0;
    float length_ = 0;
};
