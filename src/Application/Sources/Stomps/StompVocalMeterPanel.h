#pragma once
// The vocal panels with a live meter: the meter polls the engine every second display frame
// while the effect runs, and is hidden with its link paused while the stomp is bypassed; the
// unit's removal stops the link. Their stepped knobs name their position in digit labels,
// whether the knob moved by touch, by a refresh or by MIDI.

#include "Application/Sources/Stomps/StompPanel.h"
#include "Application/Sources/Stomps/StompReadingLink.h"

class UXDigitLabel;

class StompVocalMeterPanel : public StompPanel {
public:
    static constexpr int kMeterFrameInterval = 2;
    static constexpr const char* kLabelPrefix = "fontsize22_digit";

    const StompReadingLink& meterLink() const { return link_; }

    void viewDidLoad() override;
    void engineValuesToControls() override;
    void onKnob(const std::shared_ptr<UXButton>& control) override;
    void onButton(const std::shared_ptr<UXButton>& control) override;
    void onMidiGuiParameterChanged(int parameter) override;
    void reflectStompAmpBypass(bool bypassed) override;
    void unitWillRemove() override;

protected:
    // One reading of the engine shown on the meter.
    virtual void updateMeter() = 0;
    virtual Platform::UI::View* meter() const = 0;
    // The label a knob names its position in, with the text; null when it names none.
    virtual void updateLabelFor(const UXButton& knob) = 0;
    static void show(const std::shared_ptr<UXDigitLabel>& label, const char* text);
    void updateLabels();

private:
    void followBypass(bool bypassed);

    StompReadingLink link_{kMeterFrameInterval};
};
