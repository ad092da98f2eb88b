#pragma once
// The records of the MIDI binding: one controller bound to one parameter, one global-control
// slot, and the lists and tables a binding holds.

#include <array>
#include <cstdint>
#include <vector>

namespace Vorn {

// One controller bound to one control of a chain section.
struct tTWMidiAssociation {
    int32_t section = 0;   // chain section 0 to 7
    int32_t parameter = 0; // the control's index in the section's model
    uint8_t command = 0;   // 0xB0 ORed with the channel it was learned on
    uint8_t control = 0;   // controller; on the foot controller 0 to 3 are switches A to D, 4 and 5 the inputs
    int32_t guiRefreshPending = 0;
};

// Global controls, by index into the tables of global-control slots.
enum MidiSettingType : int {
    kMidiSettingPresetUp = 0,
    kMidiSettingPresetDown,
    kMidiSettingTuner,
    kMidiSettingPlay,
    kMidiSettingRecord,
    kMidiSettingRewind,
    kMidiSettingBankUp,
    kMidiSettingBankDown,
    kMidiSettingSwitchMode,
    kMidiSettingCount
};

struct MidiSettingAssociation {
    int32_t message = -1; // 0xB0 once learned
    int32_t channel = -1;
    int32_t control = -1;
};

constexpr int kMidiSectionCount = 8;
constexpr int kMidiAnyChannel = 16;
constexpr uint8_t kMidiControlChange = 0xB0;
constexpr uint8_t kMidiProgramChange = 0xC0;

// Both association lists and both global-control tables; index false is MIDI, true the foot
// controller.
struct TWMidiAssociationTables {
    std::array<std::vector<tTWMidiAssociation>, 2> lists;
    std::array<std::array<MidiSettingAssociation, kMidiSettingCount>, 2> settings{};

    std::vector<tTWMidiAssociation>& List(bool fromBoard) { return lists[fromBoard ? 1 : 0]; }
    const std::vector<tTWMidiAssociation>& List(bool fromBoard) const { return lists[fromBoard ? 1 : 0]; }
    std::array<MidiSettingAssociation, kMidiSettingCount>& Settings(bool fromBoard)
    {
        return settings[fromBoard ? 1 : 0];
    }
    const std::array<MidiSettingAssociation, kMidiSettingCount>& Settings(bool fromBoard) const
    {
        return settings[fromBoard ? 1 : 0];
    }
};

} // namespace Vorn
