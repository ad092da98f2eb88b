#pragma once
// MIDI and the foot controller as the screens see them: learning, the bindings of a
// section's rows, the foot controller's links and the global controls.

#include "Application/Sources/Contracts/SharedContract.h"

#include <string>
#include <string_view>

class StompdeckEngine;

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

    // The MIDI association list (not the foot controller's): an entry's row name, controller
    // and command byte; false for an index the list does not have.
    virtual int midiAssociationsCount() const = 0;
    virtual bool midiAssociationGetEntry(int index, std::string& controlName, int& controlParameter,
                                         int& commandChannel) const = 0;
    virtual void midiAssociationReplaceEntry(int index, int controlParameter, int commandChannel) = 0;
    virtual void midiAssociationDeleteEntry(int index, bool fromGUI) = 0;
    // A row name as the player reads it.
    virtual std::string midiFormattedName(std::string_view controlName) const = 0;
    // The receive channel of the global controls: 0 to 15, or 16 for every channel.
    virtual int midiSettingGetChannel() const = 0;
    virtual void midiSettingSetChannel(int channel) = 0;
    // A global control's learned controller, -1 when none; fromGUI picks the foot controller.
    virtual int midiSettingGetCC(int id, bool fromGUI) const = 0;
    virtual void midiSettingLearnStart(int id, bool fromGUI) = 0;
    virtual void midiSettingClear(int id, bool fromGUI) = 0;

    // What a store-router link tells of the program and the device: the bundle identifier,
    // the version number and the device's user identifier.
    struct StoreLinkFacts {
        std::string bundleIdentifier, version, userIdentifier;
    };
    virtual StoreLinkFacts storeLinkFacts() const = 0;

    // The foot controller's engine, owned by the facade for the whole run: its scan, its
    // connection and the board's state.
    virtual StompdeckEngine& stompdeck() = 0;
    virtual bool stompdeckWasEverConnected() const = 0;
    virtual void autoLinkStompsToStompdeck() = 0;
    virtual void handleBoardSwitchMode() = 0;
    virtual bool stompDeckExternalPedalAssociatedToParameter(int parameter, int section) const = 0;
    virtual bool stompDeckAssociationsEnabled() const = 0;
    // Whether the board's switches may trigger the global controls they learned.
    virtual void enableStompdeckGlobalAssociations(bool enabled) = 0;
    // The first foot-controller association with the controller: the name of its row as
    // the player reads it ("" when none) and its index (-1 when none).
    virtual std::string midiAssociationGetEntryNameForCC(int controller) const = 0;
    virtual int midiAssociationGetIndexFromCC(int controller) const = 0;
};
