#pragma once
// The main screen's mini tuner, which the tools panel drives while its tuner is on: a note
// label, a segmented bar, the two arrows, and the switch that shows the tuner is on. Any
// of them may be missing; a missing view is left alone.

#include "MTK/Nxux/Widgets/UXLevel.h"
#include "MTK/Nxux/Widgets/UXSwitch.h"
#include "Platform/UI/Views/ImageView.h"
#include "Platform/UI/Views/Label.h"

#include <memory>

struct MiniTunerViews {
    std::shared_ptr<Platform::UI::Label> note;
    std::shared_ptr<UXBarLevel> bar;
    std::shared_ptr<Platform::UI::ImageView> leftArrow, rightArrow;
    std::shared_ptr<UXSwitch> tunerSwitch;
};
