// The facade's MIDI side: learn, the association lists and their display names, the global
// controls (the MIDI ones kept in the user defaults, the foot controller's in its settings),
// and the foot controller: its packets, the stomp switches bound to it, its LEDs, banks and
// mode.

#include "Application/Sources/AppEngine/KelvoAppEngine.h"
#include "Application/Sources/Contracts/ChainSections.h"
#include "Application/Sources/Editions/VornProductInformation.h"
#include "Application/Sources/ExternalControl/Stompdeck/StompdeckNotifications.h"
#include "Platform/Bluetooth/Simulated/SimulatedCentral.h"

#include <array>
#include <cstdio>
#include <utility>

using Vorn::MidiSettingAssociation;
using Vorn::tTWMidiAssociation;

namespace {

// The binding keeps two association tables and picks one by a bool: false for entries learned from
// MIDI, true for the foot controller's. The fromGUI, fromBoard and toStompdeck arguments below
// carry the same choice, so an index is meaningful only together with the flag it was obtained
// with.
constexpr bool kMidi = false;
constexpr bool kBoard = true;
// The board's own switches send controllers 0 to 3, and the same numbers index their LEDs. A board
// entry with a higher controller is treated as an external pedal and has no LED.
constexpr int kLastBoardSwitch = 3;

// The settings model's property of each global control, by id.
constexpr std::array<KelvoSDSetting, Vorn::kMidiSettingCount> kBoardGlobalControls{
    KelvoSDSetting::controlPresetUp, KelvoSDSetting::controlPresetDown, KelvoSDSetting::controlTuner,
    KelvoSDSetting::controlPlay,     KelvoSDSetting::controlRecord,     KelvoSDSetting::controlRewind,
    KelvoSDSetting::controlBankUp,   KelvoSDSetting::controlBankDown,   KelvoSDSetting::controlSwitchMode,
};
// The user-defaults key prefixes of the MIDI global controls 0 to 7 (8 is not stored).
constexpr std::array<const char*, 8> kMidiGlobalControlKeys{"presetUpLearn", "presetDownLearn", "tunerLearn",
                                                            "playbackLearn", "recordLearn",     "rewindLearn",
                                                            "bankUpLearn",   "bankDownLearn"};

// Must pass before an id indexes kBoardGlobalControls, which has exactly this many elements. The
// test for negative ids matters because the callers cast to size_t, where -1 would become a huge
// index.
bool IsGlobalControl(int id) { return id >= 0 && id < Vorn::kMidiSettingCount; }

std::string Unlabelled(int section, int parameter)
{
    // Large enough for the extreme case: with 32-bit ints the text takes at most 11 + 11 + 1 + 11
    // characters plus the terminator, 35 bytes.
    char text[48];
    std::snprintf(text, sizeof text, "Unlabelled %d/%d", section, parameter);
    return text;
}

} // namespace

// A factory supplied in the services takes precedence. Either way the caller receives ownership,
// and setupStompdeck passes it on to the board engine.
std::unique_ptr<Platform::Bluetooth::Central> KelvoAppEngine::makeBluetoothCentral() const
{
    if (services_.createBluetoothCentral)
        return services_.createBluetoothCentral();
    // A machine without a radio: a simulated one with nothing in range, whose state never
    // changes, so the board is simply never found.
    return std::make_unique<Platform::Bluetooth::SimulatedCentral>(
        Platform::Bluetooth::SimulatedEventQueue::Delivery::ByHand);
}

// Builds the board engine first, because the packet sink, the scan and the notification handlers
// all work on it. The callbacks capture this, so they may run only while the facade lives; the
// board engine and the observers are its members.
void KelvoAppEngine::setupStompdeck()
{
    stompdeck_ = std::make_unique<StompdeckEngine>(defaults(), *services_.notifications, makeBluetoothCentral());
    stompdeck_->midiManager().setSink(
        [this](const Platform::Midi::MidiPacketList& packets) { midiProcessStompdeckPacket(packets); });
    // Scanning begins here only for a user who has had a board connected before;
    // didInitializeBluetoothService records that fact.
    if (stompdeckWasEverConnected())
        stompdeck_->startScanDevices();
    stompdeckObservers_[0] = services_.notifications->AddObserver(
        StompdeckNotifications::kModeChanged, [this](const Platform::Notification&) { didChangeMode(); });
    stompdeckObservers_[1] = services_.notifications->AddObserver(
        StompdeckNotifications::kServiceInitialized,
        [this](const Platform::Notification&) { didInitializeBluetoothService(); });
    // Undoes the request made in didInitializeBluetoothService. Only the foot controller's need is
    // withdrawn, so the tick goes on if the screen still asks for it.
    stompdeckObservers_[2] = services_.notifications->AddObserver(
        StompdeckNotifications::kBluetoothDisconnectedFromDevice,
        [this](const Platform::Notification&) { setIdleTickNeeded(IdleTickNeed::FootController, false); });
}

// ---------------------------------------------------------------- MIDI learn and the MIDI list

bool KelvoAppEngine::midiLearnActive() const { return dspEngine_->MidiBinding().learnActive(); }

// Arms the learn with the target row alone; controller and command stay zero until a message
// supplies them. The delegate is told after the binding has been put in learn mode, not before.
void KelvoAppEngine::midiLearnStartSection(int section, int parameter)
{
    tTWMidiAssociation learn{};
    learn.section = section;
    learn.parameter = parameter;
    dspEngine_->MidiBinding().LearnModeOn(learn);
    if (delegate_)
        delegate_->onMidiGuiLearnStarted();
}

void KelvoAppEngine::midiLearnCancel() { dspEngine_->MidiBinding().LearnModeCancel(); }

// Counts the MIDI table only. It is the upper bound for the indexes taken by
// midiAssociationGetEntry and midiAssociationReplaceEntry, not for those from
// midiAssociationGetIndexFromCC.
int KelvoAppEngine::midiAssociationsCount() const { return dspEngine_->MidiBinding().AssociationsEntriesCount(kMidi); }

std::string KelvoAppEngine::associationName(const tTWMidiAssociation& entry) const
{
    const tParameterInfo* row = dspEngine_->GetParamDataForSection(entry.section, entry.parameter);
    // A row may be unknown, have no name or have an empty one; all three fall through to the
    // numbered label. The pointers are tested before the first character is read.
    if (row && row->name && *row->name)
        return row->name;
    return Unlabelled(entry.section, entry.parameter);
}

bool KelvoAppEngine::midiAssociationGetEntry(int index, std::string& controlName, int& controlParameter,
                                             int& commandChannel) const
{
    // On a bad index the three output arguments keep whatever the caller had in them.
    if (index < 0 || index >= midiAssociationsCount())
        return false;
    tTWMidiAssociation entry{};
    dspEngine_->MidiBinding().AssociationsGetEntry(index, entry, kMidi);
    controlName = associationName(entry);
    controlParameter = entry.control;
    commandChannel = entry.command;
    return true;
}

// Reads the entry, changes two fields and writes it back, so the section and parameter it controls
// are preserved. An index outside the MIDI table changes nothing.
void KelvoAppEngine::midiAssociationReplaceEntry(int index, int controlParameter, int commandChannel)
{
    if (index < 0 || index >= midiAssociationsCount())
        return;
    auto& binding = dspEngine_->MidiBinding();
    tTWMidiAssociation entry{};
    binding.AssociationsGetEntry(index, entry, kMidi);
    // Only the low byte fits the field: 300 is stored as 44.
    entry.control = static_cast<std::uint8_t>(controlParameter & 0xFF);
    entry.command = static_cast<std::uint8_t>(commandChannel & 0xFF);
    binding.AssociationsReplaceEntry(index, entry);
}

// Here fromGUI selects the table the index refers to: true removes a foot-controller entry, false
// a MIDI one.
void KelvoAppEngine::midiAssociationDeleteEntry(int index, bool fromGUI)
{
    dspEngine_->MidiBinding().AssociationsRemoveEntry(index, fromGUI);
}
void KelvoAppEngine::midiRemoveAssociationsForSection(int section)
{
    dspEngine_->MidiBinding().AssociationsRemoveSection(section);
}
void KelvoAppEngine::midiGuiAutomationsRefresh() { dspEngine_->MidiBinding().AutomationGuiRefreshAll(); }
bool KelvoAppEngine::hasMIDIDeviceAvailable() const { return dspEngine_->HasMIDIDeviceAvailable(); }

// Looks in the foot controller's table. A row's name goes through the display formatter, whereas
// midiAssociationGetEntry returns it raw; the numbered fallback label is not formatted in either.
std::string KelvoAppEngine::midiAssociationGetEntryNameForCC(int controller) const
{
    const int index = midiAssociationGetIndexFromCC(controller);
    if (index < 0)
        return {};
    tTWMidiAssociation entry{};
    dspEngine_->MidiBinding().AssociationsGetEntry(index, entry, kBoard);
    const tParameterInfo* row = dspEngine_->GetParamDataForSection(entry.section, entry.parameter);
    if (row && row->name && *row->name)
        return midiFormattedNameForControl(row->name);
    return Unlabelled(entry.section, entry.parameter);
}

// Scans from index 0, so when several entries share a controller the lowest index wins. The result
// is an index into the foot controller's table and must be used with kBoard.
int KelvoAppEngine::midiAssociationGetIndexFromCC(int controller) const
{
    const auto& binding = dspEngine_->MidiBinding();
    for (int i = 0; i < binding.AssociationsEntriesCount(kBoard); ++i) {
        tTWMidiAssociation entry{};
        binding.AssociationsGetEntry(i, entry, kBoard);
        if (entry.control == controller)
            return i;
    }
    return -1;
}

// ---------------------------------------------------------------- global controls

int KelvoAppEngine::midiSettingGetChannel() const { return dspEngine_->MidiBinding().GetSettingChannel(); }

// Applies the channel to the binding and writes it to the user defaults at once, without going
// through the delayed save used for tempo and levels.
void KelvoAppEngine::midiSettingSetChannel(int channel)
{
    dspEngine_->MidiBinding().SetSettingChannel(channel);
    defaults().SetInteger("settingMidiChannel", channel);
    defaults().Synchronize();
}

// No test is made here: the -1 for an empty slot or a bad id is simply what the slot holds after
// the call.
int KelvoAppEngine::midiSettingGetCC(int id, bool fromGUI) const
{
    MidiSettingAssociation slot;
    dspEngine_->MidiBinding().SettingAssociationGetEntry(id, slot, fromGUI);
    return slot.control;
}

bool KelvoAppEngine::midiSettingLearnActive() const { return dspEngine_->MidiBinding().SettingLearnActive(); }

// Learning a board control also puts the board engine in its own learn mode; a MIDI learn leaves
// the board alone. Cancelling or completing the learn must switch that mode off again.
void KelvoAppEngine::midiSettingLearnStart(int id, bool fromGUI)
{
    dspEngine_->MidiBinding().SettingLearnModeOn(id, fromGUI);
    if (fromGUI)
        stompdeck_->setGloabalControlsLearnMode(true);
    if (delegate_)
        delegate_->onMidiGuiLearnStarted();
}

// Takes no table argument, so it ends the board's learn mode whichever kind of learn was running.
void KelvoAppEngine::midiSettingLearnCancel()
{
    dspEngine_->MidiBinding().SettingLearnModeCancel();
    stompdeck_->setGloabalControlsLearnMode(false);
}

// Asks the binding which control was learned last and from which side, so it has to run after the
// binding has recorded the learn. An id outside the global controls, such as when nothing was
// learned, is ignored.
void KelvoAppEngine::midiSettingLearnComplete()
{
    const auto& binding = dspEngine_->MidiBinding();
    const int id = binding.GetLastSettingLearned();
    if (!IsGlobalControl(id))
        return;
    const bool fromBoard = binding.LastSettingLearnedIsFromGUI();
    MidiSettingAssociation slot;
    binding.SettingAssociationGetEntry(id, slot, fromBoard);
    // For the board only the controller number is kept. That is enough, because
    // loadStompdeckGlobalControls rebuilds the entry as a control change.
    if (fromBoard) {
        stompdeck_->setGloabalControlsLearnMode(false);
        stompdeck_->settingsModel().setValue(kBoardGlobalControls[static_cast<std::size_t>(id)], slot.control);
        return;
    }
    if (static_cast<std::size_t>(id) >= kMidiGlobalControlKeys.size())
        return; // the board's mode switch is not kept for MIDI
    // Each control takes three keys made from its prefix: id 2 gives tunerLearnMessage,
    // tunerLearnChannel and tunerLearnCC. Changing a prefix would orphan the values users have
    // already saved.
    const std::string prefix = kMidiGlobalControlKeys[static_cast<std::size_t>(id)];
    defaults().SetInteger(prefix + "Message", slot.message);
    defaults().SetInteger(prefix + "Channel", slot.channel);
    defaults().SetInteger(prefix + "CC", slot.control);
    defaults().Synchronize();
}

void KelvoAppEngine::midiSettingClear(int id, bool fromGUI)
{
    dspEngine_->MidiBinding().SettingClear(id, fromGUI);
    // The stored setting is overwritten with the no-switch value, which
    // loadStompdeckGlobalControls skips; otherwise the cleared control would come back at the next
    // load. The range test protects the array index.
    if (fromGUI && IsGlobalControl(id))
        stompdeck_->settingsModel().setValue(kBoardGlobalControls[static_cast<std::size_t>(id)],
                                             KelvoSDSettingsModel::kNoSwitch);
}

void KelvoAppEngine::loadStompdeckGlobalControls()
{
    // The ids here must agree with the positions in kBoardGlobalControls, for example
    // controlRewind with 5. Learning saves through that array and loading goes through this list,
    // so a mismatch would attach a saved switch to another function.
    static constexpr std::pair<KelvoSDSetting, int> kOrder[] = {
        {KelvoSDSetting::controlTuner, 2},      {KelvoSDSetting::controlPlay, 3},
        {KelvoSDSetting::controlRewind, 5},     {KelvoSDSetting::controlRecord, 4},
        {KelvoSDSetting::controlPresetUp, 0},   {KelvoSDSetting::controlPresetDown, 1},
        {KelvoSDSetting::controlBankUp, 6},     {KelvoSDSetting::controlBankDown, 7},
        {KelvoSDSetting::controlSwitchMode, 8},
    };
    for (const auto& [setting, id] : kOrder) {
        const int controller = stompdeck_->settingsModel().value(setting);
        if (controller != KelvoSDSettingsModel::kNoSwitch)
            dspEngine_->MidiBinding().SettingAssociationSetEntry(id, {Vorn::kMidiControlChange, 0, controller}, kBoard);
    }
}

// ---------------------------------------------------------------- the foot controller

void KelvoAppEngine::midiProcessStompdeckPacket(const Platform::Midi::MidiPacketList& packets)
{
    // The board's sink can deliver packets while there is no DSP engine; they are dropped.
    if (dspEngine_)
        dspEngine_->MidiBinding().handleMIDIPacketFromStompdeck(packets);
}

void KelvoAppEngine::handleMidiBankPrevious() { stompdeck_->handleBankUp(); }
void KelvoAppEngine::handleMidiBankNext() { stompdeck_->handleBankDown(); }
// Flips the mode and nothing more. The associations and LEDs are brought into line by
// didChangeMode when the mode notification arrives.
void KelvoAppEngine::handleBoardSwitchMode() { stompdeck_->setProgramChangeMode(!stompdeck_->isProgramChangeMode()); }

// All three stages are required: radio ready, board connected, and its service initialised. A
// connected board whose service is still starting does not count.
bool KelvoAppEngine::stompdeckReady() const
{
    return stompdeck_->isBluetoothReady() && stompdeck_->isBluetoothConnected() &&
           stompdeck_->isBluetoothServiceInitialized();
}

void KelvoAppEngine::autoLinkStompsToStompdeck()
{
    auto& binding = dspEngine_->MidiBinding();
    // The count is taken once, before anything is added, so a single existing board entry is
    // enough to leave the user's own links untouched.
    if (stompdeckReady() && binding.AssociationsEntriesCount(kBoard) == 0)
        for (int section = ChainSections::kFirstStomp; section <= ChainSections::kLastStomp; ++section) {
            tTWMidiAssociation entry{};
            entry.section = section;
            entry.parameter = dspEngine_->DspGetBypassParameterForEffectInSection(section);
            entry.command = Vorn::kMidiControlChange;
            // Numbers the switches from 0: the first stomp section gets controller 0 and the
            // fourth gets 3, which equals kLastBoardSwitch, so each has an LED.
            entry.control = static_cast<std::uint8_t>(section - ChainSections::kFirstStomp);
            if (!binding.AssociationsContainController(entry))
                binding.AssociationsAddOrReplaceBoardEntry(entry);
        }
    // Runs even when nothing was linked, so that the associations' state and the LEDs match the
    // board's current mode.
    enableStompdeckAssociations(!stompdeck_->isProgramChangeMode());
}

// Switching on also redraws the four LEDs from the current row positions, since they may have
// changed meanwhile. Switching off leaves the LEDs as they are.
void KelvoAppEngine::enableStompdeckAssociations(bool enabled)
{
    dspEngine_->MidiBinding().EnableAssociationsFromGUI(enabled);
    if (enabled)
        for (int led = 0; led <= kLastBoardSwitch; ++led)
            updateStompdeckLed(led);
}

bool KelvoAppEngine::stompDeckAssociationsEnabled() const
{
    return dspEngine_->MidiBinding().AssociationsFromGuiEnabled();
}

// A separate switch from enableStompdeckAssociations: this one governs the global controls, the
// other the links to rows.
void KelvoAppEngine::enableStompdeckGlobalAssociations(bool enabled)
{
    dspEngine_->MidiBinding().EnableGlobalAssociationsFromGUI(enabled);
}

// Calls match on a copy of each entry in table order and stops at the first true. A match that
// always returns false turns the search into a visit of the whole table, which the LED methods
// rely on. Being a template defined in this source file, it can be used only here unless it moves
// to the header.
template <typename Match>
bool KelvoAppEngine::anyAssociation(bool fromBoard, Match match) const
{
    const auto& binding = dspEngine_->MidiBinding();
    for (int i = 0; i < binding.AssociationsEntriesCount(fromBoard); ++i) {
        tTWMidiAssociation entry{};
        binding.AssociationsGetEntry(i, entry, fromBoard);
        if (match(entry))
            return true;
    }
    return false;
}

bool KelvoAppEngine::stompDeckExternalPedalAssociatedToParameter(int parameter, int section) const
{
    return anyAssociation(kBoard, [&](const tTWMidiAssociation& e) {
        // Controller 3 is the last board switch and does not count; 4 is the first that does.
        return e.control > kLastBoardSwitch && e.section == section && e.parameter == parameter;
    });
}

// Accepts any controller, so for the foot controller's table both switches and external pedals
// count.
bool KelvoAppEngine::parameterIsAssociated(int parameter, int section, bool toStompdeck) const
{
    return anyAssociation(
        toStompdeck, [&](const tTWMidiAssociation& e) { return e.section == section && e.parameter == parameter; });
}

// Returning false keeps the scan going past the first hit. If several entries share a switch, each
// sets the LED in turn and the last one in the table decides it.
void KelvoAppEngine::updateStompdeckLed(int led)
{
    anyAssociation(kBoard, [&](const tTWMidiAssociation& e) {
        if (e.control == led)
            updateStompdeckLedFromAssociation(e);
        return false;
    });
}

void KelvoAppEngine::updateStompdeckLedFromParameter(int parameter, int section)
{
    // Outside this state the switches do not drive rows: there is no usable board, or it is in
    // program change mode, where the row associations are switched off.
    if (!stompdeckReady() || stompdeck_->isProgramChangeMode())
        return;
    anyAssociation(kBoard, [&](const tTWMidiAssociation& e) {
        if (e.section == section && e.parameter == parameter)
            updateStompdeckLedFromAssociation(e);
        return false;
    });
}

// A two-state row (a bypass: 1 means bypassed) lights its LED at 0.5 or less, any other row
// above 0.5.
void KelvoAppEngine::updateStompdeckLedFromAssociation(const tTWMidiAssociation& entry)
{
    // Needed here as well as in the callers, because updateStompdeckLedFromParameter also passes
    // entries bound to external pedals.
    if (entry.control > kLastBoardSwitch)
        return;
    const RowRef row{entry.section, entry.parameter};
    const bool above = rowPosition(row) > 0.5f;
    // The inequality inverts the test for two-state rows. A bypass at 0 gives true != false, lit,
    // and at 1 gives true != true, dark; a knob at 0.7 gives false != true, lit, and at exactly
    // 0.5 stays dark.
    stompdeck_->setLedValue(rowIsSwitch(row) != above, entry.control);
}

// In program change mode the switches select presets, so their row links are turned off; leaving
// the mode turns them on and refreshes the LEDs.
void KelvoAppEngine::didChangeMode() { enableStompdeckAssociations(!stompdeck_->isProgramChangeMode()); }

// Runs when the board's service comes up, the last of the stages stompdeckReady checks. The
// board's own setting decides whether its global controls act, and the connection is remembered in
// the user defaults straight away.
void KelvoAppEngine::didInitializeBluetoothService()
{
    enableStompdeckGlobalAssociations(stompdeck_->allowGlobalControls());
    defaults().SetBool("StompdeckHasBeenConnected", true);
    defaults().Synchronize();
    // Learns, refreshes and program changes from the board reach the screens through the tick.
    setIdleTickNeeded(IdleTickNeed::FootController, true);
}

IExternalControl::StoreLinkFacts KelvoAppEngine::storeLinkFacts() const
{
    const VornProductInformation product(BundleInfo::ForEdition(services_.edition));
    // The values fill the structure by position: identifier, version, then user identifier.
    // Reordering its fields would swap them silently if the types match.
    return {product.bundleIdentifier(), product.appVersionNumber(), probes_.getUserIdentifier()};
}
