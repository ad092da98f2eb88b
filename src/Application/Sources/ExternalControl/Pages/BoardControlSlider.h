#pragma once
// The level of one of the board's external inputs as a row of light-grey bars in an outline:
// as many of numSteps bars as the value (0 to 1) fills whole.

#include "Platform/UI/Views/View.h"

#include <vector>

class BoardControlSlider final : public Platform::UI::View {
public:
    static constexpr int kDefaultSteps = 40;

    BoardControlSlider();
    std::string className() const override { return "BoardControlSlider"; }

    int numSteps() const { return numSteps_; }
    void setNumSteps(int steps);
    float value() const { return value_; }
    // Held to 0 to 1; anything else (NaN too) reads as 0.
    void setValue(float value);
    // Where the bars are drawn.
    std::vector<Platform::UI::Rect> barRects() const;

    void draw(Platform::UI::Canvas& canvas) override;

private:
    int numSteps_ = kDefaultSteps;
    float value_ = 0;
};
