#pragma once
// Stomps whose light shows a live value of the running model, read from the engine at every
// display refresh: the phaser's blue speed light (its sweep; the red one stays) and the
// gate's level LED (how far it is open). Bypassed, the lights are hidden and the link is
// paused; the unit's removal stops it.

#include "Application/Sources/Stomps/StompPanel.h"
#include "Application/Sources/Stomps/StompReadingLink.h"

namespace Platform::UI {
class ClassRegistry;
}

class StompLiveLightPanel : public StompPanel {
public:
    static void registerClasses(Platform::UI::ClassRegistry& registry);

    const StompReadingLink& lightLink() const { return link_; }

    void viewDidLoad() override;
    void engineValuesToControls() override;
    void onButton(const std::shared_ptr<UXButton>& control) override;
    void onMidiGuiParameterChanged(int parameter) override;
    void unitWillRemove() override;

protected:
    virtual void showLights(bool shown) = 0;
    virtual void setLevel(float alpha) = 0;
    // Lights off and the link paused while bypassed.
    void followBypass(bool bypassed);
    bool bypassed() const;

private:
    void updateLevel();

    StompReadingLink link_{1};
};

class StompDravelPhaser final : public StompLiveLightPanel {
public:
    static constexpr float kSpeedPointsPerFrame = 6;

    std::string className() const override { return "StompDravelPhaser"; }
    const std::shared_ptr<Platform::UI::ImageView>& blueSpeedLight() const { return blue_; }
    const std::shared_ptr<Platform::UI::ImageView>& redSpeedLight() const { return red_; }

    void viewDidLoad() override;
    void loadKnobs() override;
    void releaseOutlets() override;

protected:
    void showLights(bool shown) override;
    void setLevel(float alpha) override;

private:
    friend class StompLiveLightPanel;
    std::shared_ptr<Platform::UI::ImageView> blue_, red_;
};

class CorvaneStompGate final : public StompLiveLightPanel {
public:
    static constexpr float kModePointsPerPosition = 40;

    std::string className() const override { return "CorvaneStompGate"; }
    const std::shared_ptr<Platform::UI::ImageView>& levelLed() const { return levelLed_; }
    // The knob of the mode parameter, whose value is its position.
    std::shared_ptr<UXKnob> modeSwitch() const;

    void viewDidLoad() override;
    void setupKnobsConnections() override;
    void engineValuesToControls() override;
    void onKnob(const std::shared_ptr<UXButton>& control) override;
    void onMidiGuiParameterChanged(int parameter) override;
    void releaseOutlets() override;
    void modeDidChange();

protected:
    void showLights(bool shown) override;
    void setLevel(float alpha) override;

private:
    friend class StompLiveLightPanel;
    std::shared_ptr<Platform::UI::ImageView> levelLed_;
};
