#pragma once
// The distortion-wah: a pedal panel whose distortion switch (the model's distortion bypass
// row) is its own: it writes its row, learns when held and takes the binding tint.

#include "Application/Sources/Stomps/StompPedalPanel.h"
#include "MTK/Nxux/Widgets/UXSwitch.h"

class CorvaneStompDistWah final : public StompPedalPanel {
public:
    static void registerClass(Platform::UI::ClassRegistry& registry);
    std::string className() const override { return "CorvaneStompDistWah"; }

    // The layout's outlet, else its switch of the distortion parameter.
    std::shared_ptr<UXButton> distSwitch() const;

    void loadKnobs() override;
    void onButton(const std::shared_ptr<UXButton>& control) override;
    void onMidiGuiParameterChanged(int parameter) override;
    void onMidiGuiParameterAutomated(int parameter) override;
    void releaseOutlets() override;

protected:
    void refreshOwnControls() override;
    std::shared_ptr<UXButton> ownSwitch() const override { return distSwitch(); }

private:
    std::shared_ptr<UXSwitch> distSwitch_;
};
