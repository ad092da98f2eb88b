#pragma once
// The marker at the right end of the studio trace that rides with the latest reading.

#include "Platform/UI/Views/View.h"

class TunerPlayhead : public Platform::UI::View {
public:
    TunerPlayhead();
    std::string className() const override { return "TunerPlayhead"; }
    void draw(Platform::UI::Canvas& canvas) override;
};
