#pragma once
// The whammy: a pedal panel with a bend knob and a harmony knob of which one is active at a
// time (a switch picks it; a cover darkens the other, which ignores the hand and MIDI), and
// a label naming the interval the active knob stands at.

#include "Application/Sources/Stomps/StompPedalPanel.h"
#include "MTK/Nxux/Widgets/UXSwitch.h"

namespace Platform::UI {
class ImageView;
class Label;
} // namespace Platform::UI

class StompWhammy final : public StompPedalPanel {
public:
    static void registerClass(Platform::UI::ClassRegistry& registry);
    std::string className() const override { return "StompWhammy"; }

    static const char* bendName(float value);
    static const char* harmonyName(float value);

    std::shared_ptr<UXButton> mode2Switch() const;
    std::shared_ptr<UXKnob> bendKnob() const;
    std::shared_ptr<UXKnob> harmonyKnob() const;
    const std::shared_ptr<Platform::UI::ImageView>& bendCover() const { return knobDisable1_; }
    const std::shared_ptr<Platform::UI::ImageView>& harmonyCover() const { return knobDisable2_; }
    const std::shared_ptr<Platform::UI::Label>& intervalLabel() const { return instantValueDisplayLabel_; }

    void loadKnobs() override;
    void onKnob(const std::shared_ptr<UXButton>& control) override;
    void onButton(const std::shared_ptr<UXButton>& control) override;
    void onMidiGuiParameterChanged(int parameter) override;
    void onMidiGuiParameterAutomated(int parameter) override;
    void releaseOutlets() override;
    void updateGUIForModeSwitch();

protected:
    void refreshOwnControls() override;
    std::shared_ptr<UXButton> ownSwitch() const override { return mode2Switch(); }

private:
    std::shared_ptr<UXKnob> knobTagged(int tag) const;

    std::shared_ptr<UXSwitch> mode2Switch_;
    std::shared_ptr<Platform::UI::ImageView> knobDisable1_, knobDisable2_;
    std::shared_ptr<Platform::UI::Label> instantValueDisplayLabel_;
};
