#pragma once
// What the model harness knows about each registered model beyond what it can find out by
// running it. Every amp and stomp id is run by the harness whether or not it has a row
// here; a row adds the checks its model allows. Add your model's row to the tables in
// ModelHarnessTable.cpp.

#include "Dorvek/FX/TWMO/Engine/DorvekWrapper.h"

namespace TestSupport::Harness {

struct ModelTraits {
    // The most the model's output may reach for any input; 0 when it gives no bound.
    float outputBound = 0.0f;
    // False for a model that outputs something from silence (a bias, a running LFO or
    // oscillator, noise).
    bool silentForSilence = true;
    // True when Reset returns the model to the state it was built in, so a signal played
    // after Reset repeats sample for sample; false lets the output differ in detail (an LFO
    // phase or a preset steady state that Reset treats differently) and checks its level.
    bool resetReplaysExactly = true;
    // Turns knobs away from their defaults through the section's proxy, so the harness can
    // check that Reset keeps them; null when no row has been written yet.
    void (*turnKnobs)(Vorn::Dorvek::FX::TWMO::Engine::Proxy& proxy) = nullptr;
};

// The row of an id, or the defaults above when it has none.
const ModelTraits& AmpTraits(int id);
const ModelTraits& StompTraits(int id);

} // namespace TestSupport::Harness
