#pragma once
// Binds MIDI controllers and the foot controller to the rig.
//
// Two producers queue packets: the MIDI engine on its input thread and the foot controller
// on the main thread. The render thread drains both queues at the start of every block and
// turns control changes into parameter values and global controls, through the delegate.
//
// The association lists and global-control tables belong to the main thread. The render
// thread reads one immutable published copy of them and never changes it: a learn that
// completes there goes back over a lock-free ring, and the next GUI step places it in the
// lists, tells the delegate and publishes the next copy. So a learned controller drives its
// parameter from the first block after that step. Flags shared by the threads are atomics;
// nothing on the render path allocates or waits.
//
// Every index handed in is checked: an out-of-range association index or global-control
// type does nothing and reads as an empty record.

#include "Application/Sources/ExternalControl/MIDI/MidiPacketQueue.h"
#include "Application/Sources/ExternalControl/MIDI/MidiSysExStates.h"
#include "Application/Sources/ExternalControl/MIDI/PublishedCopy.h"
#include "Application/Sources/ExternalControl/MIDI/TWMidiAssociation.h"
#include "Application/Sources/ExternalControl/MIDI/TWMidiAssociationRules.h"
#include "Application/Sources/ExternalControl/MIDI/TWMidiBindingDelegate.h"
#include "MTK/CoreMIDI/CoreMIDIEngine.h"
#include "MTK/CoreMIDI/MIDIInputDelegate.h"
#include "MTK/Nxux/CXText.h"
#include "Platform/Sync/SpscRing.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string_view>

namespace Platform {
class MainThreadWake;
}

namespace Vorn {

class TWMidiBinding : public MIDIInputDelegate {
public:
    // Opens the MIDI engine on the installed MIDI services, or on the ones given.
    explicit TWMidiBinding(int capacity, std::unique_ptr<Platform::Midi::MidiServices> services = nullptr);
    ~TWMidiBinding() override;
    TWMidiBinding(const TWMidiBinding&) = delete;
    TWMidiBinding& operator=(const TWMidiBinding&) = delete;

    void SetDelegate(TWMidiBindingDelegate* delegate) { delegate_ = delegate; }
    int QueueCapacity() const { return midiQueue_.Capacity(); }

    // MIDI input thread: queues every packet with its source, whose SysEx state is its own.
    void InputMIDI(const Platform::Midi::MidiPacketList& packets, MIDISource* source) override;
    // Main thread: the foot controller's packets.
    void handleMIDIPacketFromStompdeck(const Platform::Midi::MidiPacketList& packets);

    // Render thread: drains the MIDI queue, then the foot controller's.
    void DspThreadProcess() noexcept;
    // Main thread, once per idle tick or wake: a completed learn, else the controls to
    // refresh, then a program change.
    void GuiThreadProcess();
    // Main thread, before audio starts: woken when the render thread leaves work for
    // GuiThreadProcess, so nothing need poll for it. Not owned; outlives audio.
    void SetMainThreadWake(const Platform::MainThreadWake* wake)
    {
        mainThreadWake_.store(wake, std::memory_order_release);
    }

    // ---- parameter learn (main thread)
    // The caller fills section and parameter; the next control change on the receive
    // channel, from either source, is bound to them.
    void LearnModeOn(tTWMidiAssociation learn);
    void LearnModeCancel();
    bool learnActive() const;

    // ---- association lists (main thread); fromBoard picks the foot controller's list
    int AssociationsEntriesCount(bool fromBoard) const;
    void AssociationsGetEntry(int index, tTWMidiAssociation& entry, bool fromBoard) const;
    void AssociationsReplaceEntry(int index, const tTWMidiAssociation& entry); // the MIDI list
    void AssociationsRemoveEntry(int index, bool fromBoard);
    void AssociationsRemoveSection(int section);
    bool AssociationsContainController(const tTWMidiAssociation& entry) const; // the foot controller's list
    void AssociationsAddOrReplaceBoardEntry(const tTWMidiAssociation& entry);
    // Whether foot switches A to D drive their parameters (the inputs always do).
    void EnableAssociationsFromGUI(bool enabled);
    bool AssociationsFromGuiEnabled() const { return switchesEnabled_.load(std::memory_order_relaxed); }
    // Whether the foot controller's global-control table is consulted.
    void EnableGlobalAssociationsFromGUI(bool enabled) { globalsEnabled_.store(enabled, std::memory_order_relaxed); }
    void AutomationGuiRefreshAll();

    // ---- global controls (main thread)
    void SetSettingChannel(int channel); // 0 to 15, or 16 for any; others are ignored
    int GetSettingChannel() const { return receiveChannel_.load(std::memory_order_relaxed); }
    void SettingLearnModeOn(int settingType, bool fromBoard);
    void SettingLearnModeCancel();
    bool SettingLearnActive() const;
    void SettingClear(int settingType, bool fromBoard);
    void SettingAssociationGetEntry(int settingType, MidiSettingAssociation& entry, bool fromBoard) const;
    void SettingAssociationSetEntry(int settingType, MidiSettingAssociation entry, bool fromBoard);
    int GetLastSettingLearned() const { return lastSettingLearned_; }
    bool LastSettingLearnedIsFromGUI() const { return lastSettingLearnedFromBoard_; }

    bool HasMIDIDeviceAvailable() const;
    CoreMIDIEngine& MidiEngine() { return *engine_; }

    // ---- the associations as text (main thread)
    // Replaces the text with the bindings element.
    void SaveToXml(CXText::Text& text) const;
    // Empties both lists, then reads the first bindings element of the text, which may be a
    // whole preset.
    void LoadFromXml(std::string_view text);

private:
    struct LearnResult {
        bool isSetting = false;
        bool fromBoard = false;
        int settingType = -1;
        int channel = 0;
        tTWMidiAssociation association{};
    };

    void HandleMIDIMessage(const TWMidiAssociationTables& tables, uint8_t status, uint8_t channel, uint8_t data1,
                           uint8_t data2, bool fromBoard) noexcept;
    void Dispatch(const TWMidiAssociationTables& tables, uint8_t data1, uint8_t data2, bool fromBoard) noexcept;
    void ApplyLearn(const LearnResult& result);
    void RefreshChangedControls();
    void Publish() { published_.Publish(tables_); }
    void Automated(int section, int parameter);

    static constexpr int kRefreshRows = 32; // more controls than any model has
    std::atomic<bool>* RefreshFlag(bool fromBoard, int section, int parameter) const noexcept;

    MidiPacketQueue midiQueue_;
    MidiPacketQueue boardQueue_;
    MidiSysExStates midiSysEx_;
    bool boardInSysEx_ = false;

    TWMidiAssociationTables tables_; // main thread's own
    PublishedCopy<TWMidiAssociationTables> published_;

    std::atomic<int> receiveChannel_{kMidiAnyChannel};
    std::atomic<bool> switchesEnabled_{true};
    std::atomic<bool> globalsEnabled_{true};
    // Parameter learn: armed bit, section and parameter in one word, so the render thread
    // reads a whole template and only one thread ends the learn.
    std::atomic<uint64_t> parameterLearn_{0};
    // Global-control learn: -1 when idle, else the type plus 256 for the foot controller.
    std::atomic<int> settingLearn_{-1};
    int lastSettingLearned_ = -1;
    bool lastSettingLearnedFromBoard_ = false;
    DisplacedAssociation displaced_{};

    SpscRing<LearnResult, 8> learnResults_;
    std::atomic<bool> refreshPending_{false};
    std::atomic<bool> refreshFromBoard_{false};
    std::atomic<int> pendingProgram_{-1};
    // Set on the render thread when a message moved the control, cleared by the refresh.
    mutable std::array<std::atomic<bool>, 2 * kMidiSectionCount * kRefreshRows> refreshFlags_{};

    // Render thread: the next GUI step has work; one wake until that step begins.
    void WakeGuiStep() noexcept;
    std::atomic<const Platform::MainThreadWake*> mainThreadWake_{nullptr};
    std::atomic<bool> guiStepWoken_{false};

    TWMidiBindingDelegate* delegate_ = nullptr;
    std::unique_ptr<CoreMIDIEngine> engine_; // last: its input thread stops before the queues go
};

} // namespace Vorn
