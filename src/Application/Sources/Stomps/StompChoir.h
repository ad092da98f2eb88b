#pragma once
// The three-voice harmony panel: each voice switched on or off and one selected to edit its
// level (its pan stands still at the middle), its interval stepped in scale steps from an
// octave down to an octave up with two arrows and named on the voice's switch, a scale
// button cycling the eight scales, and a twelve-position key knob. The selection lives in
// the model, so a refresh restores it.

#include "Application/Sources/Stomps/StompPanel.h"
#include "Application/Sources/Stomps/UXMomentaryButton.h"
#include "MTK/Nxux/Widgets/UXSwitch.h"

#include <array>
#include <optional>

class UXDigitLabel;

namespace Platform::UI {
class ClassRegistry;
}

class StompChoir final : public StompPanel {
public:
    static constexpr int kVoices = 3, kScales = 8, kKeyPositions = 12, kLargestInterval = 7;
    static constexpr float kStillPanValue = 0.5f, kStillPanAlpha = 0.99f;
    static constexpr const char* kIntervalPrefix = "white_fontsize17_digit_";

    static void registerClass(Platform::UI::ClassRegistry& registry);
    std::string className() const override { return "StompChoir"; }

    // "Uni", "2nd" … "Oct" by the size of an interval; null for another size.
    static const char* textForVoiceInterval(int size);
    // The row of a voice's interval; 0 for a voice that is none.
    static int intervalParamForIndex(int voice);

    int selectedVoice() const { return selectedVoice_; }
    int currentScale() const { return currentScale_; }
    std::shared_ptr<UXButton> voiceSwitch(int voice) const;  // on or off
    std::shared_ptr<UXButton> selectSwitch(int voice) const; // null where the layout has none
    const std::shared_ptr<UXDigitLabel>& intervalLabel(int voice) const
    {
        return intervals_.at(static_cast<std::size_t>(voice));
    }
    const std::shared_ptr<UXDigitLabel>& scaleLabel() const { return scaleLabel_; }
    const std::shared_ptr<UXMomentaryButton>& upSwitch() const { return upSwitch_; }
    const std::shared_ptr<UXMomentaryButton>& downSwitch() const { return downSwitch_; }

    void viewDidLoad() override;
    void loadKnobs() override;
    void engineValuesToControls() override;
    void releaseOutlets() override;

    void onUpArrow();
    void onDownArrow();
    void onKey();
    void onSelectVoice(const std::shared_ptr<UXButton>& control);
    void onBypassVoice(const std::shared_ptr<UXButton>& control);

private:
    void addIntervalLabelsToSwitches();
    void currentScaleChanged();
    void updateVoiceSelectIcons();
    void updateVolumePanKnobs();
    void updateIntervalLabel(int voice);
    // The selected voice's interval, or none when no voice is selected or it is out of range.
    std::optional<int> selectedInterval();
    void stepInterval(int step);
    float stored(int parameter);

    int selectedVoice_ = -1, currentScale_ = 0;
    std::shared_ptr<UXSwitch> oneSelect_, oneBypass_, twoSelect_, twoBypass_, threeSelect_, threeBypass_;
    std::shared_ptr<UXMomentaryButton> upSwitch_, downSwitch_;
    std::shared_ptr<UXDigitLabel> scaleLabel_;
    std::array<std::shared_ptr<UXDigitLabel>, kVoices> intervals_;
};
