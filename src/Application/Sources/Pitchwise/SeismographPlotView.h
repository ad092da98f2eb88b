#pragma once
// The studio tuner's trace: either the history of cents readings scrolling in from the right
// (dots mode; a reading below -100 cents is a gap) or the input waveform with its first
// sample at the right edge (wave mode). The history always holds one entry per point of the
// trace left of the playhead (w - 40) in dots mode and w in wave mode, so switching modes
// starts an empty trace. The waveform is the engine's and is only borrowed until the next
// one is handed over.

#include "Application/Sources/Contracts/ITunerTools.h"
#include "Application/Sources/Pitchwise/PitchwiseCentsScale.h"
#include "Platform/UI/Views/View.h"

#include <deque>
#include <optional>
#include <vector>

class SeismographPlotView : public Platform::UI::View {
public:
    using Polyline = std::vector<Platform::UI::Point>;
    // What a history entry holds for a reading without a note.
    static constexpr float kNoNote = -666.0f;
    // Room at the right of the trace for the playhead.
    static constexpr float kPlayheadRoom = 40.0f;
    static constexpr float kWaveGain = 120.0f;

    SeismographPlotView();
    std::string className() const override { return "SeismographPlotView"; }

    void addDot(float cents);
    const std::deque<float>& dots() const { return dots_; }
    void setWaveData(std::optional<ITunerTools::PitchwiseWave> wave);
    bool hasWaveData() const { return wave_.has_value(); }
    void setWaveMode(bool on);
    bool waveMode() const { return waveMode_; }
    void setUseGlow(bool on);
    bool useGlow() const { return glow_; }
    // The points from the middle to the ±40 cent lines.
    void setScale(float points) { scale_ = points; }
    float scale() const { return scale_; }
    // How far above the middle a reading is drawn.
    float clippedOffset(float cents) const { return scaleCurve_.offset(cents, scale_); }

    // The lines drawn, each from a move of the pen, in the trace's coordinates.
    std::vector<Polyline> trace() const;

    void draw(Platform::UI::Canvas& canvas) override;
    void layoutSubviews() override;

private:
    std::size_t historyLength() const;

    Pitchwise::CentsScale scaleCurve_;
    std::deque<float> dots_;
    std::optional<ITunerTools::PitchwiseWave> wave_;
    bool waveMode_ = true, glow_ = false;
    float scale_ = Pitchwise::CentsScale::kScalePoints;
    float laidOutWidth_ = -1;
};
