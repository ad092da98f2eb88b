#pragma once
// What each row of each model does when its position changes: which setter of the model it
// calls (reached through the section's proxy, so a section holding another model is
// skipped), or which engine action it stands for (bypass, tempo division, tilt switch).
// Also the models' tempo setters, tilt-driven pedals, live panel readouts and amp trims.
//
// Each model's bindings are written next to the others in ModelBindings*.cpp; a model that
// has none (not built yet) only stores its positions.

#include "Dorvek/FX/TWMO/Engine/DorvekWrapper.h"
#include "Dorvek/TK/TK_BPM.h"

#include <optional>

namespace ModelBindings {

using Vorn::Dorvek::FX::TWMO::Engine::Proxy;
using Vorn::Dorvek::FX::TWMO::Engine::ProxyImpl;

enum class RowKind : unsigned char {
    StoreOnly,       // the position is stored and remembered, nothing is called
    Setter,          // calls the model's setter with the mapped value
    Bypass,          // bypasses the section when the mapped value is not 0
    TempoDivision,   // re-applies the tempo to the section
    SetterThenTempo, // calls the setter, then re-applies the tempo
    TiltSwitch,      // asks the application engine to start or stop the motion sensor
};

using SetterFn = void (*)(Proxy* proxy, float value);

struct Row {
    RowKind kind = RowKind::StoreOnly;
    SetterFn apply = nullptr;
};

// The binding of row `row` of stomp `stomp` (or amp `amp`); StoreOnly where none is known.
Row StompRow(int stomp, int row);
Row AmpRow(int amp, int row);

// Tempo-synchronised stomps: the division row, which division table, and the setter taking
// (tempo, division, tuplet).
struct TempoBinding {
    int divisionRow;
    bool rateTable; // the reversed (rate) table instead of the delay-time table
    void (*apply)(Proxy* proxy, float bpm, Vorn::Dorvek::TK::BPM::TimeDivision, Vorn::Dorvek::TK::BPM::Tuplet);
};
std::optional<TempoBinding> StompTempo(int stomp);

// Tilt-steerable pedals: the row of their tilt switch, and what a tilt does to them.
struct TiltBinding {
    int switchRow;
    void (*apply)(Proxy* proxy, float tilt);
};
std::optional<TiltBinding> StompTilt(int stomp);
// The row of the tilt switch even when the pedal's model has no binding yet.
int TiltSwitchRow(int stomp); // -1 for stomps that are not tilt-steerable

// The live value a stomp panel animates; 0 for a section of another class.
float StompReadout(int stomp, Proxy* proxy);

// Amp trims 0 to 2 of amps 18 to 25 (dB); false where the amp has no such trim.
bool SetAmpTrim(int amp, Proxy* proxy, int trim, float value);
std::optional<float> AmpTrim(int amp, Proxy* proxy, int trim);

// Downcast of a section's proxy; null when the section holds another model or none.
template <class T>
T* As(Proxy* proxy)
{
    auto* impl = dynamic_cast<ProxyImpl<T>*>(proxy);
    return impl ? impl->Model() : nullptr;
}

} // namespace ModelBindings
