#pragma once
// The main screen's mini tuner, which the tools panel drives while its tuner is on: a note
// label, a segmented bar, the two arrows, and the switch that shows the tuner is on. Any
// of them may be missing; a missing view is left alone.

#include <memory>

class UXBarLevel;
class UXSwitch;
namespace Platform::UI {
class ImageView;
class Label;
} // namespace Platform::UI

struct MiniTunerViews {
    std::shared_ptr<Platform::UI::Label> note;
    std::shared_ptr<UXBarLevel> bar;
    std::shared_ptr<Platform::UI::ImageView> leftArrow, rightArrow;
    std::shared_ptr<UXSwitch> tunerSwitch;
};
