#pragma once
// A small flat or sharp light beside the studio tuner's note in wave mode: dim white when
// off, green inside the in-tune window, red on the side the note is out of tune.

#include "Platform/UI/Views/View.h"

class TunerTriangle : public Platform::UI::View {
public:
    enum class Mode { Off, Green, Red };

    static std::shared_ptr<TunerTriangle> make(const Platform::UI::Rect& frame, bool pointsToLeft);
    TunerTriangle();
    std::string className() const override { return "TunerTriangle"; }

    void setOffMode() { setMode(Mode::Off); }
    void setGreenMode() { setMode(Mode::Green); }
    void setRedMode() { setMode(Mode::Red); }
    Mode mode() const { return mode_; }
    Platform::UI::Color drawColor() const;

    bool pointsToLeft() const { return pointsToLeft_; }
    void setPointsToLeft(bool on);

    void draw(Platform::UI::Canvas& canvas) override;

private:
    void setMode(Mode mode);

    Mode mode_ = Mode::Off;
    bool pointsToLeft_ = true;
};
