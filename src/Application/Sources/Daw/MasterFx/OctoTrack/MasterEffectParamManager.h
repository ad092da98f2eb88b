#pragma once
// What one send of the eight-track master effects remembers: which of its eight effects is
// selected and, for each effect, the positions last given to its input, mix, adjust and
// output, so that an effect chosen again can come back as it was left.

#include "MTK/Nxux/CXXmlChunk.h"

#include <array>

namespace OctoTrack {

class MasterEffectParamManager {
public:
    static constexpr int kEffects = 8;
    enum Slot : int { kInput = 0, kMix = 1, kAdjust = 2, kOutput = 3, kSlots = 4 };
    using Record = std::array<float, kSlots>;
    using Records = std::array<Record, kEffects>;

    int SelectedEffect() const { return selected_; }
    // Held to 0 to 7.
    void SelectEffect(int effect);
    Record& SelectedRecord() { return records_[static_cast<std::size_t>(selected_)]; }
    const Record& RecordOf(int effect) const;
    void SetRecords(const Records& records) { records_ = records; }

    // Reads an element of the older text: "selected_effect" (held to 0 to 7) and, for each
    // effect, an element ("reverb1" … "delay3") of "input", "mix", "adjust" and "output".
    // A value that is missing reads 0, one that is no finite number takes the position in
    // `factory`, and each is held to 0 to 1.
    void LoadFromXml(const CXText::XmlChunk& element, const Records& factory);

private:
    int selected_ = 0;
    Records records_{};
};

} // namespace OctoTrack
