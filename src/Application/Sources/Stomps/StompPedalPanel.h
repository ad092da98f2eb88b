#pragma once
// The rocking-pedal stomps (the wahs and the whammy): a mode control stands in for the
// on/off switch, its positions off, pedal, auto (wahs only) and tilt. A mode is written to
// the model as its bypass, auto and tilt parameters (in that order) and read back from them;
// the pedal refuses the hand in tilt mode; device tilt moves the pedal through a smoothing
// of its own; a MIDI sweep of the mode parameter walks the positions.

#include "Application/Sources/Stomps/StompPanel.h"

#include <optional>

namespace Platform::UI {
class ClassRegistry;
}

namespace PedalPanels {

struct Member {
    const char* className;
    // The model's rows: the pedal's, the mode control's (its tag), auto's, tilt's and bypass's.
    int pedalParameter;
    int modeParameter;
    std::optional<int> autoParameter;
    int tiltParameter, bypassParameter;
    int positions;         // off, pedal, [auto,] tilt
    bool baseRefresh;      // the whole panel from the engine, not only the pedal and the mode
    bool modeIsOnlyBypass; // the foot switch does nothing: the mode control is the bypass
    const char* modeSample;
    const char* modeFilm;
};

const std::vector<Member>& members();

} // namespace PedalPanels

class StompPedalPanel : public StompPanel {
public:
    static constexpr int kOff = 0, kPedal = 1, kAuto = 2;
    static constexpr float kModePointsPerPosition = 50, kPedalPointsPerFrame = 10;

    static void registerClasses(Platform::UI::ClassRegistry& registry);

    // The family's row of this class; null for a class it does not list.
    const PedalPanels::Member* member() const;
    int tiltPosition() const;
    const std::shared_ptr<UXKnob>& modeSwitch() const { return modeSwitch_; }
    std::shared_ptr<UXKnob> pedal() const { return knob(0); }
    int mode() const;
    float wahAnimation() const { return wahAnimation_; }

    void viewDidLoad() override;
    void loadKnobs() override;
    void loadButtons() override;
    void engineValuesToControls() override;
    void bypassWasTouched(bool bypassed) override;
    void tiltChanged(float tilt) override;
    void onKnob(const std::shared_ptr<UXButton>& control) override;
    void onMidiGuiParameterChanged(int parameter) override;
    void releaseOutlets() override;

    // The mode control moved: its position becomes the model's mode.
    void modeTouched();

protected:
    void setMode(int position);
    // After the base refresh and the mode; for panels with controls of their own.
    virtual void refreshOwnControls() {}
    // A switch of the panel's own that takes touches even though `buttons` stays empty.
    virtual std::shared_ptr<UXButton> ownSwitch() const { return nullptr; }
    // Tints a switch of the panel's own as a bound control.
    void tintOwnSwitch(int parameter);
    float stored(int parameter) const;

private:
    void showMode(int position);

    std::shared_ptr<UXKnob> modeSwitch_;
    float wahAnimation_ = 0;
};
