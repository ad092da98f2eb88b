#pragma once
// Momentary buttons of list rows. A row button sends value-changed as the finger lands and
// touch-up-inside when it lifts, wherever it lifts. The blink button blinks while its value
// is 2 (twice a second: lit, selected, lit...), stays lit at 1 and is dark at 0.

#include "MTK/Nxux/Widgets/UXButton.h"

class UXRowButton : public UXButton {
public:
    std::string className() const override { return "UXRowButton"; }
    void touchesBegan(const Platform::UI::Touches& touches) override;
    void touchesEnded(const Platform::UI::Touches& touches) override;
};

class UXRowBlinkButton : public UXRowButton {
public:
    static constexpr double kBlinkSeconds = 0.5;
    std::string className() const override { return "UXRowBlinkButton"; }
    void setValue(float value) override;
    bool isBlinking() const { return blinkTimer_.isRunning(); }

private:
    void doBlink();
    bool blinkPhase_ = false;
    Platform::Timer blinkTimer_;
};

// Repeats touch-down every 0.25 s while held.
class UXButtonHold : public UXButton {
public:
    static constexpr double kRepeatSeconds = 0.25;
    std::string className() const override { return "UXButtonHold"; }
    void touchesBegan(const Platform::UI::Touches& touches) override;
    void touchesEnded(const Platform::UI::Touches& touches) override;
    void touchesCancelled(const Platform::UI::Touches& touches) override;

private:
    Platform::Timer repeat_;
};
