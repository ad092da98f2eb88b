/*
 * Carries control changes from two packet queues to parameters and brings learned bindings back to
 * the main thread. DspThreadProcess parses the queued bytes and passes the messages to
 * HandleMIDIMessage, which spends a control change on an armed learn or hands it to Dispatch.
 * Edits on the main thread change tables_ and then call Publish; without that call the render
 * thread goes on using the previous copy. Work for the display travels through atomics and
 * learnResults_, with WakeGuiStep asking for the GuiThreadProcess step that collects it.
 */
#include "Application/Sources/ExternalControl/MIDI/TWMidiBinding.h"

#include "Application/Sources/ExternalControl/MIDI/MidiMessageParser.h"
#include "Platform/RunLoop/MainThreadWake.h"

#include <algorithm>

namespace Vorn {

namespace {
// The top bit tells an armed learn for section 0, parameter 0 from the idle word 0.
constexpr uint64_t kLearnArmed = uint64_t{1} << 63;

// Section 2, parameter 5 packs to 0x8000000200000005: the section sits above bit 31 and the
// parameter below it. LearnSection masks the armed bit off again. Both values must be
// non-negative, which LearnModeOn checks first.
uint64_t PackLearn(const tTWMidiAssociation& learn)
{
    return kLearnArmed | (uint64_t{static_cast<uint32_t>(learn.section)} << 32) |
           static_cast<uint32_t>(learn.parameter);
}
int LearnSection(uint64_t packed) { return static_cast<int>(static_cast<uint32_t>(packed >> 32) & 0x7FFFFFFF); }
int LearnParameter(uint64_t packed) { return static_cast<int>(static_cast<uint32_t>(packed)); }

// Added to the type when the foot controller is to be learned: type 3 is armed as 259, and 259 %
// 256 gives 3 back. It must stay above every setting type.
constexpr int kBoardSettingLearn = 256;
bool IsSettingType(int type) { return type >= 0 && type < kMidiSettingCount; }
constexpr int kBoardSwitchCount = 4; // switches A to D; 4 and 5 are the inputs
} // namespace

TWMidiBinding::TWMidiBinding(int capacity, std::unique_ptr<Platform::Midi::MidiServices> services)
    : midiQueue_(capacity), boardQueue_(capacity), published_(TWMidiAssociationTables{})
{
    // Created in the body, when the queues and tables already exist, because the engine is given
    // this object to deliver its input to.
    engine_ = std::make_unique<CoreMIDIEngine>(true, true, this, "Tonewell", nullptr,
                                               services ? std::move(services) : Platform::Midi::CreateMidiServices());
    engine_->Initialize();
    engine_->EnableNetwork(true);
}

// Stops the engine while the queues are still alive, since its input thread pushes into them
// through InputMIDI.
TWMidiBinding::~TWMidiBinding() { engine_->Deinitialize(); }

void TWMidiBinding::InputMIDI(const Platform::Midi::MidiPacketList& packets, MIDISource* source)
{
    // Packets to the own destination, and from a source the engine does not know, share key 0.
    midiQueue_.Push(packets, source != nullptr ? source->Endpoint() : 0);
}

// A queue of its own keeps one producer per ring: the main thread here, the engine's input thread
// in InputMIDI.
void TWMidiBinding::handleMIDIPacketFromStompdeck(const Platform::Midi::MidiPacketList& packets)
{
    boardQueue_.Push(packets);
}

// ---------------------------------------------------------------- render thread

void TWMidiBinding::DspThreadProcess() noexcept
{
    if (midiQueue_.Empty() && boardQueue_.Empty())
        return; // the common block: no message, so no need of the published tables either
    // One copy serves both queues for the whole block, so a table published meanwhile counts from
    // a later Acquire. The reference must not be used after Release, when Reclaim may free a
    // replaced copy.
    const TWMidiAssociationTables& tables = published_.Acquire();
    midiQueue_.Drain([&](const MidiPacketQueue::Slot& slot) {
        ParseMidiBytes({slot.data.data(), slot.length}, midiSysEx_.Of(slot.source), [&](const MidiChannelMessage& m) {
            HandleMIDIMessage(tables, m.status, m.channel, m.data1, m.data2, false);
        });
    });
    boardQueue_.Drain([&](const MidiPacketQueue::Slot& slot) {
        ParseMidiBytes({slot.data.data(), slot.length}, boardInSysEx_, [&](const MidiChannelMessage& m) {
            // The foot controller is always on the receive channel.
            const auto channel = static_cast<uint8_t>(receiveChannel_.load(std::memory_order_relaxed));
            HandleMIDIMessage(tables, m.status, channel, m.data1, m.data2, true);
        });
    });
    published_.Release();
}

// A message is used once, in this order: program change, global-control learn, parameter learn,
// then Dispatch. A control change that completes a learn therefore moves no parameter.
void TWMidiBinding::HandleMIDIMessage(const TWMidiAssociationTables& tables, uint8_t status, uint8_t channel,
                                      uint8_t data1, uint8_t data2, bool fromBoard) noexcept
{
    const int receive = receiveChannel_.load(std::memory_order_relaxed);
    const bool onChannel = receive == kMidiAnyChannel || receive == channel;
    if (status == kMidiProgramChange) {
        // A program change during a learn is discarded, not postponed, so the preset does not
        // change under the parameter being learned.
        const bool learning = (parameterLearn_.load(std::memory_order_acquire) & kLearnArmed) != 0 ||
                              settingLearn_.load(std::memory_order_acquire) >= 0;
        if (!learning && onChannel) {
            pendingProgram_.store(data1, std::memory_order_release); // a later one replaces it
            WakeGuiStep();
        }
        return;
    }
    if (status != kMidiControlChange || !onChannel)
        return;

    // The command keeps four bits of the channel: channel 2 gives 0xB2. Foot controller messages
    // carry 16 when the receive channel is 16, which gives 0xB0, while a global-control learn
    // stores the full 16.
    const uint8_t command = kMidiControlChange | (channel & 0x0F);
    int setting = settingLearn_.load(std::memory_order_acquire);
    if (setting >= 0) {
        if ((setting >= kBoardSettingLearn) != fromBoard)
            return; // a learn for the other source stays armed
        // The exchange succeeds only if the same learn is still armed. If the main thread
        // cancelled it or armed another since the load, this message is dropped and the main
        // thread's change stands.
        if (settingLearn_.compare_exchange_strong(setting, -1, std::memory_order_acq_rel)) {
            LearnResult result;
            result.isSetting = true;
            result.fromBoard = fromBoard;
            result.settingType = setting % kBoardSettingLearn;
            result.channel = channel;
            result.association.control = data1;
            learnResults_.Push(result);
            WakeGuiStep();
        }
        return;
    }
    uint64_t learn = parameterLearn_.load(std::memory_order_acquire);
    if ((learn & kLearnArmed) != 0) {
        // Unlike a global-control learn, this one takes a control change from either source;
        // fromBoard travels with the result so that ApplyLearn picks the right list. As above, a
        // cancel that came first wins.
        if (parameterLearn_.compare_exchange_strong(learn, 0, std::memory_order_acq_rel)) {
            LearnResult result;
            result.fromBoard = fromBoard;
            result.association = {LearnSection(learn), LearnParameter(learn), command, data1, 0};
            learnResults_.Push(result);
            WakeGuiStep();
        }
        return;
    }
    Dispatch(tables, data1, data2, fromBoard);
}

// Global controls come before parameters: a controller found in the global table drives that
// control alone. Data byte 127 becomes 1.0, 64 about 0.504 and 0 becomes 0.0.
void TWMidiBinding::Dispatch(const TWMidiAssociationTables& tables, uint8_t data1, uint8_t data2,
                             bool fromBoard) noexcept
{
    const float value = static_cast<float>(data2) / 127.0f;
    if (!fromBoard || globalsEnabled_.load(std::memory_order_relaxed)) {
        const auto& slots = tables.Settings(fromBoard);
        // The lowest matching type wins if two slots hold the same controller. A slot never
        // learned has message -1 and matches nothing. The slot's channel is not compared, because
        // HandleMIDIMessage has already filtered by the receive channel.
        for (int type = 0; type < kMidiSettingCount; ++type) {
            const MidiSettingAssociation& slot = slots[static_cast<std::size_t>(type)];
            if (slot.message == kMidiControlChange && slot.control == data1) {
                if (delegate_)
                    delegate_->OnMidiSettingParameterUpdate(type, value);
                return;
            }
        }
    }
    // Tested after the global table, so switches A to D still work global controls while their
    // parameters are disabled.
    if (fromBoard && data1 < kBoardSwitchCount && !switchesEnabled_.load(std::memory_order_relaxed))
        return;
    // The loop goes on after a match, because PlaceByParameter lets one controller drive several
    // parameters. The mask ignores the learned channel: with receive channel 16, a record with
    // command 0xB3 also answers to channel 5.
    for (const tTWMidiAssociation& a : tables.List(fromBoard)) {
        if ((a.command & 0xF0) != kMidiControlChange || a.control != data1)
            continue;
        if (delegate_)
            delegate_->OnMidiDspParameterUpdate(a.section, a.parameter, value);
        if (std::atomic<bool>* flag = RefreshFlag(fromBoard, a.section, a.parameter))
            flag->store(true, std::memory_order_relaxed);
        refreshFromBoard_.store(fromBoard, std::memory_order_relaxed);
        // Stored last, with release, so that the GUI step whose exchange takes refreshPending_
        // also sees the refresh flag and source written above.
        refreshPending_.store(true, std::memory_order_release);
        WakeGuiStep();
    }
}

void TWMidiBinding::WakeGuiStep() noexcept
{
    // A true result means a wake is already outstanding, so a burst of messages costs one wake
    // until GuiThreadProcess clears the flag. With no wake installed, the work waits for the next
    // idle tick.
    if (guiStepWoken_.exchange(true, std::memory_order_acq_rel))
        return;
    if (const auto* wake = mainThreadWake_.load(std::memory_order_acquire))
        wake->wake();
}

// The MIDI flags fill the first 256 places and the foot controller's the next 256: section 2,
// parameter 5 is 2 * 32 + 5 = 69 for MIDI and 10 * 32 + 5 = 325 for the foot controller. Callers
// must test for null, the answer for an address outside the table.
std::atomic<bool>* TWMidiBinding::RefreshFlag(bool fromBoard, int section, int parameter) const noexcept
{
    if (section < 0 || section >= kMidiSectionCount || parameter < 0 || parameter >= kRefreshRows)
        return nullptr;
    return &refreshFlags_[static_cast<std::size_t>(((fromBoard ? kMidiSectionCount : 0) + section) * kRefreshRows +
                                                   parameter)];
}

// ---------------------------------------------------------------- main thread

void TWMidiBinding::GuiThreadProcess()
{
    // Cleared before reading: what the render thread leaves from now on wakes a next step.
    guiStepWoken_.store(false, std::memory_order_release);
    // Publish cannot free a copy the render thread still holds, so each step tries again;
    // otherwise it would stay until the next edit.
    published_.Reclaim();
    LearnResult result;
    if (learnResults_.Pop(result)) {
        ApplyLearn(result);
        // Refreshes and program changes wait for the next step, which comes at once.
        if (const auto* wake = mainThreadWake_.load(std::memory_order_acquire))
            wake->wake();
        return;
    }
    if (refreshPending_.exchange(false, std::memory_order_acq_rel))
        RefreshChangedControls();
    // Takes the program and leaves -1, so each is reported once; of several since the last step,
    // only the latest is seen.
    const int program = pendingProgram_.exchange(-1, std::memory_order_acq_rel);
    if (program >= 0 && delegate_)
        delegate_->OnMidiProgramChange(program);
}

void TWMidiBinding::ApplyLearn(const LearnResult& result)
{
    if (result.isSetting) {
        tables_.Settings(result.fromBoard)[static_cast<std::size_t>(result.settingType)] = {
            kMidiControlChange, result.channel, result.association.control};
        Publish();
        if (delegate_)
            delegate_->OnMidiGuiLearnSuccess();
        return;
    }
    const tTWMidiAssociation& learned = result.association;
    if (result.fromBoard) {
        // Keyed by control, so one parameter may end up under two switches, while a switch never
        // gets a second parameter here.
        if (const auto displaced = PlaceByControl(tables_.List(true), learned))
            displaced_ = *displaced;
    } else {
        PlaceByParameter(tables_.List(false), learned);
    }
    Publish();
    if (delegate_)
        delegate_->OnMidiGuiLearnSuccess();
    // The displaced parameter has lost this control, so its display must change as well as the
    // learned one's. Pending is cleared because displaced_ keeps its old value when a later learn
    // displaces nothing, and would be reported again.
    if (result.fromBoard && displaced_.pending) {
        displaced_.pending = false;
        Automated(displaced_.section, displaced_.parameter);
        if (delegate_)
            delegate_->OnMidiGuiParameterChanged(displaced_.section, displaced_.parameter);
    }
    Automated(learned.section, learned.parameter);
}

// Walks the main thread's own list, so a flag whose association has since been removed is not
// reported. Taking the flag by exchange reports a parameter once even if two records name it.
void TWMidiBinding::RefreshChangedControls()
{
    const bool fromBoard = refreshFromBoard_.load(std::memory_order_relaxed);
    for (const tTWMidiAssociation& a : tables_.List(fromBoard)) {
        std::atomic<bool>* flag = RefreshFlag(fromBoard, a.section, a.parameter);
        if (flag && flag->exchange(false, std::memory_order_acq_rel) && delegate_)
            delegate_->OnMidiGuiParameterChanged(a.section, a.parameter);
    }
}

void TWMidiBinding::Automated(int section, int parameter)
{
    if (delegate_)
        delegate_->OnMidiGuiParameterAutomatedChanged(section, parameter);
}

void TWMidiBinding::LearnModeOn(tTWMidiAssociation learn)
{
    if (!IsAssociationAddressable(learn))
        return;
    // Replaces any parameter learn still armed. Only section and parameter are packed; the command
    // and control of the template are ignored and come from the learned message.
    parameterLearn_.store(PackLearn(learn), std::memory_order_release);
}

void TWMidiBinding::LearnModeCancel()
{
    // If the render thread has already taken the learn, the word reads 0 and nothing is reported;
    // its result is in learnResults_ and will still be applied.
    const uint64_t learn = parameterLearn_.exchange(0, std::memory_order_acq_rel);
    if ((learn & kLearnArmed) != 0)
        Automated(LearnSection(learn), LearnParameter(learn));
}

bool TWMidiBinding::learnActive() const { return (parameterLearn_.load(std::memory_order_acquire) & kLearnArmed) != 0; }

int TWMidiBinding::AssociationsEntriesCount(bool fromBoard) const
{
    return static_cast<int>(tables_.List(fromBoard).size());
}

void TWMidiBinding::AssociationsGetEntry(int index, tTWMidiAssociation& entry, bool fromBoard) const
{
    const auto& list = tables_.List(fromBoard);
    if (index < 0 || index >= static_cast<int>(list.size())) {
        entry = {};
        return;
    }
    entry = list[static_cast<std::size_t>(index)];
    std::atomic<bool>* flag = RefreshFlag(fromBoard, entry.section, entry.parameter);
    // Read from the live flag, not from the stored record, and left set for RefreshChangedControls
    // to clear.
    entry.guiRefreshPending = flag && flag->load(std::memory_order_relaxed) ? 1 : 0;
}

void TWMidiBinding::AssociationsReplaceEntry(int index, const tTWMidiAssociation& entry)
{
    auto& list = tables_.List(false);
    if (index < 0 || index >= static_cast<int>(list.size()) || !IsAssociationAddressable(entry))
        return;
    list[static_cast<std::size_t>(index)] = entry;
    // An entry obtained from AssociationsGetEntry may carry 1 here; stored records keep 0.
    list[static_cast<std::size_t>(index)].guiRefreshPending = 0;
    Publish();
}

void TWMidiBinding::AssociationsRemoveEntry(int index, bool fromBoard)
{
    auto& list = tables_.List(fromBoard);
    if (index < 0 || index >= static_cast<int>(list.size()))
        return;
    // Copied because the erase destroys the record, while the delegate is told of it only after
    // the shorter list is published.
    const tTWMidiAssociation removed = list[static_cast<std::size_t>(index)];
    list.erase(list.begin() + index);
    Publish();
    Automated(removed.section, removed.parameter);
}

void TWMidiBinding::AssociationsRemoveSection(int section)
{
    for (auto& list : tables_.lists)
        std::erase_if(list, [section](const tTWMidiAssociation& a) { return a.section == section; });
    Publish();
}

// Compares the control alone: true means that adding this entry would overwrite a record.
bool TWMidiBinding::AssociationsContainController(const tTWMidiAssociation& entry) const
{
    const auto& list = tables_.List(true);
    return std::any_of(list.begin(), list.end(),
                       [&](const tTWMidiAssociation& a) { return a.control == entry.control; });
}

void TWMidiBinding::AssociationsAddOrReplaceBoardEntry(const tTWMidiAssociation& entry)
{
    if (!IsAssociationAddressable(entry))
        return;
    tTWMidiAssociation record = entry;
    record.guiRefreshPending = 0;
    if (const auto displaced = PlaceByControl(tables_.List(true), record))
        displaced_ = *displaced;
    Publish();
}

void TWMidiBinding::EnableAssociationsFromGUI(bool enabled)
{
    switchesEnabled_.store(enabled, std::memory_order_relaxed);
    // The inputs are announced along with the switches, though the setting affects only the
    // switches.
    for (const tTWMidiAssociation& a : tables_.List(true))
        Automated(a.section, a.parameter);
}

// A parameter bound in both lists is announced twice, once for each record.
void TWMidiBinding::AutomationGuiRefreshAll()
{
    for (const auto& list : tables_.lists)
        for (const tTWMidiAssociation& a : list)
            Automated(a.section, a.parameter);
}

void TWMidiBinding::SetSettingChannel(int channel)
{
    if (channel >= 0 && channel <= kMidiAnyChannel)
        receiveChannel_.store(channel, std::memory_order_relaxed);
}

void TWMidiBinding::SettingLearnModeOn(int settingType, bool fromBoard)
{
    if (!IsSettingType(settingType))
        return;
    // Remembered from the moment of arming; neither a cancel nor a clear resets these two.
    lastSettingLearned_ = settingType;
    lastSettingLearnedFromBoard_ = fromBoard;
    settingLearn_.store(settingType + (fromBoard ? kBoardSettingLearn : 0), std::memory_order_release);
}

// Tells the delegate nothing, unlike LearnModeCancel, and does not recall a result already queued
// by the render thread.
void TWMidiBinding::SettingLearnModeCancel() { settingLearn_.store(-1, std::memory_order_release); }

bool TWMidiBinding::SettingLearnActive() const { return settingLearn_.load(std::memory_order_acquire) >= 0; }

// The default record has message -1, which Dispatch never matches, so the controller is free again
// for parameters.
void TWMidiBinding::SettingClear(int settingType, bool fromBoard)
{
    SettingAssociationSetEntry(settingType, MidiSettingAssociation{}, fromBoard);
}

void TWMidiBinding::SettingAssociationGetEntry(int settingType, MidiSettingAssociation& entry, bool fromBoard) const
{
    entry = IsSettingType(settingType) ? tables_.Settings(fromBoard)[static_cast<std::size_t>(settingType)]
                                       : MidiSettingAssociation{};
}

void TWMidiBinding::SettingAssociationSetEntry(int settingType, MidiSettingAssociation entry, bool fromBoard)
{
    if (!IsSettingType(settingType))
        return;
    tables_.Settings(fromBoard)[static_cast<std::size_t>(settingType)] = entry;
    Publish();
}

bool TWMidiBinding::HasMIDIDeviceAvailable() const { return engine_->IsKelvoMIDIConnected(); }

} // namespace Vorn
