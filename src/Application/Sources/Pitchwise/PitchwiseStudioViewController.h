#pragma once
// The full tuner's studio panel: frequency, note and cents above a trace that shows either
// the cents readings scrolling by (with the playhead at the newest) or the input waveform
// (with a flat and a sharp light). A touch on the trace switches between the two.

#include "Application/Sources/Pitchwise/SeismographView.h"
#include "Application/Sources/Pitchwise/TunerPlayhead.h"
#include "Application/Sources/Pitchwise/TunerTriangle.h"
#include "Platform/UI/Views/Button.h"
#include "Platform/UI/Views/ImageView.h"
#include "Platform/UI/Views/Label.h"
#include "Platform/UI/Views/Touch.h"
#include "Platform/UI/Views/ViewController.h"

#include <string>

class PitchwiseViewController;

class PitchwiseStudioViewController : public Platform::UI::ViewController {
public:
    static constexpr double kFadeSeconds = 0.5;
    static constexpr float kFadedAlpha = 0.2f, kDimPlayheadAlpha = 0.3f;
    // The in-tune window of the zone and the triangles: -3 lit, +3 not.
    static constexpr float kZoneLow = -3.0f, kZoneHigh = 3.0f;

    PitchwiseStudioViewController() : ViewController("PitchwiseStudioViewController") {}
    std::string className() const override { return "PitchwiseStudioViewController"; }

    void setTunerViewController(PitchwiseViewController* container) { container_ = container; }

    void updateAnimation(bool detected, const std::string& note, int octave, float cents);
    void setWaveMode(bool on);
    bool waveMode() const { return waveMode_; }
    // Readings per second that fill the history in two seconds, and points of a waveform.
    float getDecimation() const;
    float getWaveDecimation() const;
    void setWantsGlow(bool on);
    void fadeOutLabels();
    void onPressed(Platform::UI::Control* sender);
    void mutePressed(Platform::UI::Control* sender);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void touchesEnded(const Platform::UI::Touches& touches) override;

    const std::shared_ptr<TunerPlayhead>& playhead() const { return playhead_; }
    const std::shared_ptr<TunerTriangle>& leftTriangle() const { return leftTriangle_; }
    const std::shared_ptr<TunerTriangle>& rightTriangle() const { return rightTriangle_; }

    // Outlets.
    std::shared_ptr<Platform::UI::ImageView> backgroundImage, glassImage;
    std::shared_ptr<Platform::UI::Button> onButton, muteButton;
    std::shared_ptr<SeismographView> seismographView;
    std::shared_ptr<Platform::UI::Label> freqLabel, noteLabel, noteMiniLabel, centsLabel, currentSettingsLabel;

private:
    void drainDots();
    void updateTriangles(bool detected, float cents);

    PitchwiseViewController* container_ = nullptr;
    std::shared_ptr<TunerPlayhead> playhead_;
    std::shared_ptr<TunerTriangle> leftTriangle_, rightTriangle_;
    bool waveMode_ = true;
};
