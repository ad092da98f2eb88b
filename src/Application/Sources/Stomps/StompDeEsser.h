#pragma once
// The de-esser's panel: the threshold knob names its range ("SOFT", "MED", "HARD"), the type
// knob its voice ("MALE", "FEMALE"), and a bar shows the reduction on the sibilant band now.

#include "Application/Sources/Stomps/StompVocalMeterPanel.h"
#include "Application/Sources/Stomps/UXLeftLevel.h"

namespace Platform::UI {
class ClassRegistry;
}

class StompDeEsser final : public StompVocalMeterPanel {
public:
    static void registerClass(Platform::UI::ClassRegistry& registry);
    std::string className() const override { return "StompDeEsser"; }

    const std::shared_ptr<UXLeftLevel>& reductionBar() const { return reductionBar_; }
    const std::shared_ptr<UXDigitLabel>& modeLabel() const { return modeLabel_; }
    const std::shared_ptr<UXDigitLabel>& typeLabel() const { return typeLabel_; }

    void viewDidLoad() override;
    void loadKnobs() override;
    void releaseOutlets() override;

protected:
    void updateMeter() override;
    Platform::UI::View* meter() const override { return reductionBar_.get(); }
    void updateLabelFor(const UXButton& knob) override;

private:
    std::shared_ptr<UXLeftLevel> reductionBar_;
    std::shared_ptr<UXDigitLabel> modeLabel_, typeLabel_;
};
