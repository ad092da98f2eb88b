#pragma once
// Lookups over the models' bindings (Bindings/ModelBinding.h) by plain catalogue index, for
// the engine and for tests that hold a model outside the chain.

#include "Application/Sources/Engine/Bindings/ModelBinding.h"

#include <optional>

namespace ModelBindings {

struct Row {
    RowKind kind = RowKind::StoreOnly;
    SetterFn apply = nullptr;
};

// The binding of row `row` of stomp `stomp`; StoreOnly where none is known.
Row StompRow(int stomp, int row);
// The model setter behind an amp row: Setter with its function, or StoreOnly for the rows
// that call no setter of the amp (its bypass, cabinet, microphone and stored rows).
Row AmpRow(int amp, int row);

// Tempo-synchronised stomps: the division row, which division table, and the setter taking
// (tempo, division, tuplet).
struct TempoBinding {
    int divisionRow;
    bool rateTable;
    TempoFn apply;
};
std::optional<TempoBinding> StompTempo(int stomp);

// The row of a tilt-steerable pedal's tilt switch; -1 for the other stomps.
int TiltSwitchRow(int stomp);

// Amp trims 0 to 2 (dB); false or none where the amp has no such trim or the proxy holds
// another model.
bool SetAmpTrim(int amp, Proxy* proxy, int trim, float value);
std::optional<float> AmpTrim(int amp, Proxy* proxy, int trim);

} // namespace ModelBindings
