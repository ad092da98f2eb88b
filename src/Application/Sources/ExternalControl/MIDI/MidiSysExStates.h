#pragma once
// Whether each MIDI source is inside a SysEx, so that one source's unfinished SysEx never
// deafens the others. A fixed table for the render thread (nothing allocates): the few
// sources that play at once each keep their own flag, and a source beyond the table takes
// the place of the one heard longest ago, which at worst ends that one's SysEx early.

#include <array>
#include <cstdint>

namespace Vorn {

class MidiSysExStates {
public:
    // The flag of this source (any key the producer gives it, 0 included).
    bool& Of(int32_t source) noexcept
    {
        std::size_t oldest = 0;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            Entry& entry = entries_[i];
            if (entry.used && entry.source == source) {
                entry.heard = ++clock_;
                return entry.inSysEx;
            }
            if (!entry.used || (entries_[oldest].used && entry.heard < entries_[oldest].heard))
                oldest = i;
        }
        entries_[oldest] = Entry{source, ++clock_, false, true};
        return entries_[oldest].inSysEx;
    }

private:
    struct Entry {
        int32_t source = 0;
        uint64_t heard = 0;
        bool inSysEx = false;
        bool used = false;
    };
    std::array<Entry, 16> entries_{};
    uint64_t clock_ = 0;
};

} // namespace Vorn
