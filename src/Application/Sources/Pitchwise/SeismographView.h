#pragma once
// The studio tuner's grid behind the trace: the in-tune zone, the middle line, the cents
// lines with their numbers and the playhead's vertical line in dots mode; four plain
// vertical lines in wave mode. The grid is rebuilt whenever the view is laid out, which
// also starts the trace again; a view made in code is built when it is first laid out.

#include "Application/Sources/Pitchwise/SeismographPlotView.h"
#include "Platform/UI/Views/Label.h"
#include "Platform/UI/Views/View.h"

#include <memory>
#include <string>
#include <vector>

class SeismographView : public Platform::UI::View {
public:
    SeismographView();
    std::string className() const override { return "SeismographView"; }

    // The tall phone's grid is spaced wider (and its trace's scale larger).
    void setTallScreen(bool tall);
    void setWaveMode(bool on);
    bool waveMode() const { return waveMode_; }
    void highlightGreenZone(bool lit);
    bool greenZoneLit() const { return zoneLit_; }
    // Ignored when the index is not below the number of labels.
    void setNumberText(std::size_t index, const std::string& text);

    const std::shared_ptr<SeismographPlotView>& plotView() const { return plot_; }
    const Platform::UI::View::Ptr& greenZone() const { return greenZone_; }
    const Platform::UI::View::Ptr& middleLine() const { return middleLine_; }
    const Platform::UI::View::Ptr& verticalLine() const { return verticalLine_; }
    const std::vector<Platform::UI::View::Ptr>& hLines() const { return hLines_; }
    const std::vector<Platform::UI::View::Ptr>& hShortLines() const { return hShortLines_; }
    const std::vector<Platform::UI::View::Ptr>& vLines() const { return vLines_; }
    const std::vector<std::shared_ptr<Platform::UI::Label>>& numbers() const { return numbers_; }

    void awakeFromLayout() override;
    void layoutSubviews() override;

private:
    void build();
    void addValuesLines(bool above);
    void addValuesNumbers();
    void applyMode();

    bool tall_ = false, waveMode_ = true, zoneLit_ = false;
    Platform::UI::View::Ptr greenZone_, zoneLight_, middleLine_, verticalLine_;
    std::vector<Platform::UI::View::Ptr> hLines_, hShortLines_, vLines_;
    std::vector<std::shared_ptr<Platform::UI::Label>> numbers_;
    std::shared_ptr<SeismographPlotView> plot_;
};
