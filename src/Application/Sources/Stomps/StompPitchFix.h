#pragma once
// The pitch-correction panel: twelve key buttons (at most one lit, switching the lit one off
// returns to C and the chromatic scale), a speed knob of three positions and a scale knob of
// eight with their names in digit labels, and a meter of the correction now applied, from
// 0 (50 cents down) through 6 (none) to 12 (50 cents up).

#include "Application/Sources/Stomps/StompVocalMeterPanel.h"
#include "MTK/Nxux/Widgets/UXLevel.h"

#include <array>

class UXDigitLabel;

namespace Platform::UI {
class ClassRegistry;
}

class StompPitchFix final : public StompVocalMeterPanel {
public:
    static constexpr int kFirstKeyTag = 20, kKeys = 12;
    static constexpr int kSpeedPositions = 3, kScalePositions = 8, kMeterTop = 12;

    static void registerClass(Platform::UI::ClassRegistry& registry);
    std::string className() const override { return "StompPitchFix"; }

    int currentKey() const { return currentKey_; }
    // Key buttons by key, null where the layout has none.
    const std::array<std::shared_ptr<UXButton>, kKeys>& keys() const { return keys_; }
    const std::shared_ptr<UXBarLevel>& correctionLevel() const { return correctionLevel_; }
    const std::shared_ptr<UXDigitLabel>& modeLabel() const { return modeLabel_; }
    const std::shared_ptr<UXDigitLabel>& scaleLabel() const { return scaleLabel_; }

    void viewDidLoad() override;
    void loadKnobs() override;
    void engineValuesToControls() override;
    void releaseOutlets() override;
    void onKey(const std::shared_ptr<UXButton>& key);

protected:
    void updateMeter() override;
    Platform::UI::View* meter() const override { return correctionLevel_.get(); }
    void updateLabelFor(const UXButton& knob) override;

private:
    void loadKeys();
    void setCurrentKey(int key, bool forceChromatic);
    void updateKeyButtons();

    int currentKey_ = 0;
    std::array<std::shared_ptr<UXButton>, kKeys> keys_;
    std::shared_ptr<UXBarLevel> correctionLevel_;
    std::shared_ptr<UXDigitLabel> modeLabel_, scaleLabel_;
};
