#pragma once
// The channel strip of the drum track: fader, mute, solo, sends and the tablet's EQ; it has
// no pan, arm, effects or rig controls. A project without a drums channel shows a strip
// that reads 0 and changes nothing.

#include "Application/Sources/Daw/Gui/ChannelStrip/ChannelStripViewController.h"

namespace Platform::UI {
class ClassRegistry;
}

class DrumsChannelStrip : public ChannelStripViewController {
public:
    explicit DrumsChannelStrip(Setup setup);
    DrumsChannelStrip() : DrumsChannelStrip(Setup{}) {}
    ~DrumsChannelStrip() override;
    std::string className() const override { return "DrumsChannelStrip"; }
    static void registerClass(Platform::UI::ClassRegistry& registry);

    void updateGui() override;

    // ---- actions
    void volumeTouched(Platform::UI::Control* sender);
    void muteTouched(Platform::UI::Control* sender);
    void soloTouched(Platform::UI::Control* sender);
    void sendTouched(Platform::UI::Control* sender);
    void send2Touched(Platform::UI::Control* sender);
    void eqHiTouched(Platform::UI::Control* sender);
    void eqMidTouched(Platform::UI::Control* sender);
    void eqLowTouched(Platform::UI::Control* sender);

protected:
    int displayTrack() const override { return -1; }
    float level() const override;
    bool levelClips() const override;
    const char* fourInchBackground() const override { return "Studio_DrumsChannelBackground4Inch"; }
};
