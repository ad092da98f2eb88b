#pragma once
// The channel strip of one of the eight audio tracks: the shared mixer controls, plus the
// rig effects switch, record arm (one armed track at a time; arming another while stopped
// freezes the one it leaves first) and the button that opens the rig on this track's preset.

#include "Application/Sources/Daw/Gui/ChannelStrip/ChannelStripViewController.h"
#include "Platform/UI/Views/Label.h"

namespace Platform::UI {
class ClassRegistry;
}

class AudioChannelStrip : public ChannelStripViewController {
public:
    static constexpr int kTracks = 8;
    static constexpr double kLedBlinkSeconds = 0.5;

    // `track` 0 to 7; any other shows a strip that reads 0 and changes nothing.
    AudioChannelStrip(int track, Setup setup);
    AudioChannelStrip() : AudioChannelStrip(0, Setup{}) {}
    std::string className() const override { return "AudioChannelStrip"; }
    static void registerClass(Platform::UI::ClassRegistry& registry);

    int trackIndex() const { return trackIndex_; }

    void viewDidLoad() override;
    void updateGui() override;
    // The phone's arm and effects lights.
    void updateButtons();

    // ---- actions
    void volumeTouched(Platform::UI::Control* sender);
    void panTouched(Platform::UI::Control* sender);
    void muteTouched(Platform::UI::Control* sender);
    void soloTouched(Platform::UI::Control* sender);
    void armTouched(Platform::UI::Control* sender);
    void fxTouched(Platform::UI::Control* sender);
    void sendTouched(Platform::UI::Control* sender);
    void send2Touched(Platform::UI::Control* sender);
    void eqHiTouched(Platform::UI::Control* sender);
    void eqMidTouched(Platform::UI::Control* sender);
    void eqLowTouched(Platform::UI::Control* sender);
    void fxEditTouched(Platform::UI::Control* sender);

    // ---- outlets
    std::shared_ptr<UXSwitch> fxButton, recArmButton;
    std::shared_ptr<Platform::UI::ImageView> fxLedOff, fxLedOn, recArmLed;
    std::shared_ptr<Platform::UI::Label> recArmLabel, trackLabel;
    std::shared_ptr<UXButton> fxEditButton;

protected:
    int displayTrack() const override { return trackIndex_; }
    float level() const override;
    bool levelClips() const override;
    const char* fourInchBackground() const override { return "Studio_AudioChannelBackground4Inch"; }
    void adaptControlsTo4InchDisplay() override;

private:
    bool transportStopped() const;
    bool transportRecording() const;

    int trackIndex_;
};
