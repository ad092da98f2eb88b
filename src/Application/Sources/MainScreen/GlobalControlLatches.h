#pragma once
// The edge latches of the nine MIDI global controls. A foot switch sends 1.0 when pressed
// and a lower value when released, so controls 0 to 7 act on 1.0 only while released
// before; the foot-controller mode control (8) sends whatever value and acts on every
// second message.

#include <array>

class GlobalControlLatches {
public:
    static constexpr int kCount = 9;
    static constexpr int kModeControl = 8;

    // Whether a message of this value for the control acts now; false for an index out of
    // range, which is dropped.
    bool shouldAct(int index, float value);
    void reset() { latched_.fill(false); }
    bool isLatched(int index) const { return index >= 0 && index < kCount && latched_[static_cast<unsigned>(index)]; }

private:
    std::array<bool, kCount> latched_{};
};
