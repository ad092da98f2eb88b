#pragma once
// The two high-gain amps show only the knobs of the current channel and gain mode, and
// their body lit or dark with the power; a tablet fades between the two bodies over 0.5 s
// when the amp is switched by touch. A phone keeps its body picture.

#include "Application/Sources/Amps/AmpBase.h"

class AmpHighGainPanel : public AmpBase {
public:
    static constexpr double kFadeSeconds = 0.5;
    static void registerClasses(Platform::UI::ClassRegistry& registry);

    bool ampHasAnimations() const override { return true; }
    virtual void adjustKnobsVisible() = 0;
    // Writes the power state through the panel base, then shows the lit body while on.
    void updateBackgroundImage() override;
    void updateBackgroundAnimation();
    void engineValuesToControls() override;
    void onButton(const std::shared_ptr<UXButton>& control) override;
    void onMidiGuiParameterChanged(int parameter) override;

    // The picture fading out above the body, while a fade runs.
    const std::shared_ptr<Platform::UI::ImageView>& fadingBody() const { return fading_; }

protected:
    virtual bool isSwitchParameter(int parameter) const = 0;
    virtual const char* litBody() const = 0;
    virtual const char* darkBody() const = 0;
    bool isOn() const;
    // Shown or hidden, when the layout has it.
    void show(const std::shared_ptr<UXButton>& control, bool shown) const;

private:
    std::shared_ptr<Platform::UI::ImageView> fading_;
};

class AmpEnglPowerball final : public AmpHighGainPanel {
public:
    static constexpr float kGreyedAlpha = 0.3f;

    std::string className() const override { return "AmpEnglPowerball"; }
    void adjustKnobsVisible() override;
    void updateGain();
    void updateEQ();
    void updateVolume();
    void updateBottomSwitch();
    void updateBrightSwitch();

protected:
    bool isSwitchParameter(int parameter) const override;
    const char* litBody() const override { return "EnglPowerballAmpBodyOn.png"; }
    const char* darkBody() const override { return "EnglPowerballAmpBody.png"; }

private:
    bool secondChannel() const;
    bool highGain() const;
    bool focusedMiddle() const;
};

class AmpEnglDunmarr final : public AmpHighGainPanel {
public:
    std::string className() const override { return "AmpEnglDunmarr"; }
    void adjustKnobsVisible() override;
    void engineValuesToControls() override;

protected:
    bool isSwitchParameter(int parameter) const override;
    const char* litBody() const override { return "EnglDunmarrAmpBodyOn.png"; }
    const char* darkBody() const override { return "EnglDunmarrAmpBody.png"; }
};
