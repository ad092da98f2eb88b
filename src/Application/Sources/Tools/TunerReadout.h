#pragma once
// One step of a tuner readout: a segmented bar whose lit segment glides toward the reading
// and two arrows that point the way to tune. Readings within ±window cents of the note
// aim at the middle segment; beyond it every `step` cents is one more segment. The shown
// position moves at most 0.9 segment per step, so a jump of the reading is a short glide;
// a readout that was hidden jumps straight to its first target.

#include "MTK/Nxux/Widgets/UXLevel.h"
#include "Platform/UI/Views/ImageView.h"

#include <memory>

struct TunerScale {
    float window, step, middle;

    // The tools panel's own bar: 4.5 cents a segment, the middle at 10.
    static TunerScale panel();
    // The main screen's mini tuner: coarser on the standard edition's full and free tablet
    // builds, whose bar is shorter, finer elsewhere.
    static TunerScale mini(bool standardTablet);
};

struct TunerReadoutViews {
    std::shared_ptr<UXBarLevel> bar;
    std::shared_ptr<Platform::UI::ImageView> leftArrow, rightArrow;
};

class TunerReadout {
public:
    static constexpr float kHidden = -1;
    static constexpr double kGlidePerStep = 0.9;

    explicit TunerReadout(TunerScale scale) : scale_(scale) {}

    // The segment a reading aims at.
    float targetFor(float cents) const;
    // One step: with no note the arrows hide and the next note jumps; otherwise the shown
    // position glides toward the target and the views follow.
    void step(float cents, bool detected, const TunerReadoutViews& views);

    float target() const { return target_; }
    float actual() const { return actual_; }

private:
    TunerScale scale_;
    float target_ = 0, actual_ = kHidden;
};
