#pragma once
// MIDI and the foot controller as the screens see them: learning, the bindings of a
// section's rows, the foot controller's links and the global controls.

#include "Application/Sources/Contracts/SharedContract.h"

class IExternalControl : public SharedContract<IExternalControl> {
public:
    virtual ~IExternalControl() = default;

    virtual void midiLearnStartSection(int section, int parameter) = 0;
    virtual void midiRemoveAssociationsForSection(int section) = 0;
    virtual bool parameterIsAssociated(int parameter, int section, bool toStompdeck) const = 0;
    virtual bool midiLearnActive() const = 0;
    virtual bool midiSettingLearnActive() const = 0;
    virtual void midiSettingLearnComplete() = 0;
    virtual void midiGuiAutomationsRefresh() = 0;
    virtual void handleMidiBankPrevious() = 0;
    virtual void handleMidiBankNext() = 0;
    // Leave a learn without binding anything; the global one also leaves the foot
    // controller's learn.
    virtual void midiLearnCancel() = 0;
    virtual void midiSettingLearnCancel() = 0;

    virtual bool stompdeckWasEverConnected() const = 0;
    virtual void autoLinkStompsToStompdeck() = 0;
    virtual void handleBoardSwitchMode() = 0;
    virtual bool stompDeckExternalPedalAssociatedToParameter(int parameter, int section) const = 0;
    virtual bool stompDeckAssociationsEnabled() const = 0;
};
