#pragma once
// The base of every front panel of an amp or a stomp box: a layout of image controls over a
// picture of the hardware. A control's tag is the index of the parameter it drives in the
// model of its unit's section, its value that parameter's position from 0 to 1. The base
// turns control movements into engine writes (through its unit), engine values back into
// control positions, tints controls bound to MIDI or the foot controller, starts MIDI learn
// for a control held 2 s, and binds every knob to the panel's one shared film. Concrete
// panels override the hooks. Main thread only.

#include "Application/Sources/Contracts/RowRef.h"
#include "MTK/Nxux/Widgets/UXKnob.h"
#include "MTK/Nxux/Widgets/UXSwitch.h"
#include "Platform/UI/Geometry/Color.h"
#include "Platform/UI/Views/ImageView.h"
#include "Platform/UI/Views/ViewController.h"

#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

class UnitViewController;

namespace Platform::UI {
class ClassRegistry;
}

class StompAmpModule : public Platform::UI::ViewController {
public:
    static constexpr int kKnobOutlets = 16, kSwitchOutlets = 7, kSliderOutlets = 10;
    static constexpr double kHoldSeconds = 2.0;

    StompAmpModule();
    std::string className() const override { return "StompAmpModule"; }
    // Its outlets and actions, for layouts and subclasses.
    static void registerClass(Platform::UI::ClassRegistry& registry);

    // The layout the panel loads; given by the unit right after creation.
    void initWithNibName(const std::string& nib) { nib_ = nib; }
    const std::string& nibName() const { return nib_; }
    // Not retained.
    void setUnit(const std::shared_ptr<UnitViewController>& unit) { unit_ = unit; }
    std::shared_ptr<UnitViewController> unit() const { return unit_.lock(); }

    // ---- hooks
    virtual std::string moduleNibName() const { return {}; }
    virtual std::string knobsFilmImageName() const { return "ChorusDialsFilmFirstFilm_hv.png"; }
    virtual std::string knobsFilmSampleName() const { return "ChorusDialsFilmFirst.png"; }
    virtual std::set<std::string> knobsFilmImageNamesSet() const;
    virtual std::set<std::string> knobsFilmSampleNamesSet() const;
    virtual bool ampWantsCabIcon() const { return true; }
    virtual bool ampWantsMicIcon() const { return true; }
    virtual bool ampHasAnimations() const { return false; }
    virtual void tiltChanged(float) {}
    virtual void flushKnobImages();
    virtual void reflectStompAmpBypass(bool) {}
    virtual void bypassWasTouched(bool bypassed);
    virtual void updateBackgroundImage() {}
    virtual void engineValuesToControls();
    virtual void unitWillRemove();
    virtual void loadKnobsArray();
    virtual void setupKnobsConnections();
    virtual void loadKnobs();
    virtual void loadButtonsArray();
    virtual void setupButtonsConnections();
    virtual void loadButtons();
    virtual void loadSlidersArray();
    virtual void setUpSlidersConnections();
    virtual void loadSliders();
    virtual void onKnob(const std::shared_ptr<UXButton>& control);
    virtual void onButton(const std::shared_ptr<UXButton>& control);
    virtual void onSlider(const std::shared_ptr<UXButton>& control);
    virtual void onMidiGuiParameterChanged(int parameter);
    virtual void onMidiGuiParameterAutomated(int parameter);
    virtual void onHoldTimeOut(const std::shared_ptr<UXButton>& control);
    virtual bool parameterIsAutomated(int parameter) const;
    virtual Platform::UI::Color colorForAutomatedParameter(int parameter) const;
    virtual void releaseOutlets();

    void loadView() override;
    void viewDidLoad() override;
    void didReceiveMemoryWarning() override;

    // ---- outlets and the arrays built from them
    const std::vector<std::shared_ptr<UXKnob>>& knobs() const { return knobs_; }
    // The on/off switch first, then the switches.
    const std::vector<std::shared_ptr<UXButton>>& buttons() const { return buttons_; }
    const std::vector<std::shared_ptr<UXButton>>& sliders() const { return sliders_; }
    const std::shared_ptr<UXKnob>& knob(int i) const { return knobOutlets_.at(static_cast<std::size_t>(i)); }
    const std::shared_ptr<UXSwitch>& onOffSwitch() const { return onOffSwitch_; }
    const std::shared_ptr<Platform::UI::ImageView>& onOffLed() const { return onOffLed_; }
    // The LED is dark while the bypass is highlighted, and always on an empty slot.
    void showLedFor(bool bypassHighlighted);
    const std::shared_ptr<UXSwitch>& switchOutlet(int i) const
    {
        return switchOutlets_.at(static_cast<std::size_t>(i));
    }
    const std::shared_ptr<UXButton>& slider(int i) const { return sliderOutlets_.at(static_cast<std::size_t>(i)); }
    // The control of a parameter: a button, else a knob, else a slider; null when none.
    std::shared_ptr<UXButton> controlForParameterOf(int parameter) const
    {
        auto control = controlForParameter(parameter, true);
        return control ? control : controlForParameter(parameter, false);
    }
    // The bypass switch (the first button), or null.
    std::shared_ptr<UXButton> bypassSwitch() const { return buttons_.empty() ? nullptr : buttons_.front(); }
    const Platform::UI::Image& knobCachedImageFilm() const { return knobCachedImageFilm_; }

    // The row a control of this panel drives: its tag is the row, as the layout was
    // generated from the model's table.
    RowRef rowOf(const UXButton& control) const { return rowOf(control.tag()); }
    RowRef rowOf(int row) const { return {section(), row}; }

protected:
    int section() const;
    // The control the instant value stands for: the level strip's link on a phone, the
    // main screen's on a tablet.
    std::shared_ptr<UXButton> currentInstantLink() const;
    // The control a parameter's echo or tint reaches: a button for a two-state parameter,
    // else a knob, else a slider; null when none has the tag.
    std::shared_ptr<UXButton> controlForParameter(int parameter, bool twoState) const;
    void setKnobCachedImageFilm(const Platform::UI::Image& film) { knobCachedImageFilm_ = film; }
    // Holding the control for 2 s starts MIDI learn of its parameter (through onHoldTimeOut).
    void armHoldTimerFor(const std::shared_ptr<UXButton>& control) { armHoldTimer(control); }
    // Once per panel and outlet: the layout lacks an outlet a step of this panel uses, so
    // the step is skipped.
    void logMissingOutlet(const std::string& outlet);
    // For panels that order their buttons themselves: the bypass switch first.
    void setButtons(std::vector<std::shared_ptr<UXButton>> buttons) { buttons_ = std::move(buttons); }
    // For panels whose first knob stands for a control of their own (the unit follows knob0).
    void setKnobOutlet(int i, std::shared_ptr<UXKnob> knob)
    {
        knobOutlets_.at(static_cast<std::size_t>(i)) = std::move(knob);
    }

    // The control of the panel's arrays that sent an action; a panel with controls of its
    // own outside the arrays adds them.
    virtual std::shared_ptr<UXButton> controlFor(const Platform::UI::Control* sender) const;

private:
    template <typename Control>
    void armHoldTimer(const std::shared_ptr<Control>& control);

    std::string nib_;
    std::weak_ptr<UnitViewController> unit_;
    Platform::UI::Image knobCachedImageFilm_;
    std::vector<std::shared_ptr<UXKnob>> knobs_;
    std::vector<std::shared_ptr<UXButton>> buttons_, sliders_;
    std::array<std::shared_ptr<UXKnob>, kKnobOutlets> knobOutlets_;
    std::shared_ptr<UXSwitch> onOffSwitch_;
    std::shared_ptr<Platform::UI::ImageView> onOffLed_;
    std::array<std::shared_ptr<UXSwitch>, kSwitchOutlets> switchOutlets_;
    std::array<std::shared_ptr<UXButton>, kSliderOutlets> sliderOutlets_;
    std::vector<std::string> missingLogged_;
};
