#pragma once
// A draggable diagnostic panel of load readouts. Nothing measures the load yet: it reads
// zeros, refreshed ten times a second.

#include "Platform/RunLoop/Timer.h"
#include "Platform/UI/Views/ViewController.h"

namespace Platform::UI {
class Label;
}
class UXLevel;

class FloatingCPUMeters : public Platform::UI::ViewController {
public:
    std::string className() const override { return "FloatingCPUMeters"; }
    void viewDidLoad() override;
    void performanceDisplay();
    void resetTop();
    int topValue() const { return topValue_; }

    std::shared_ptr<UXLevel> levelMin, levelAvg, levelMax;
    std::shared_ptr<Platform::UI::Label> labelMin, labelAvg, labelMax, labelTop, comments;

private:
    int topValue_ = 0, topMode_ = 0;
    Platform::Timer refresh_;
};

// The panel's view: it follows a dragging finger.
class FloatingCPUView : public Platform::UI::View {
public:
    std::string className() const override { return "FloatingCPUView"; }
    void touchesBegan(const Platform::UI::Touches& touches) override;
    void touchesMoved(const Platform::UI::Touches& touches) override;
    void touchesEnded(const Platform::UI::Touches&) override {}

private:
    Platform::UI::Point centerAtFirst_, touchAtFirst_;
};
