#pragma once
// Synthesised drum loops for the shipped groove library: kick, snare, hi-hat and crash hits
// on a 16th grid, rendered around the loop (a tail that runs past the end sounds again from
// the start), so a groove repeats without a step at its seam.

#include <cstdint>
#include <string>
#include <vector>

namespace GrooveSynth {

// One bar of 16 steps per voice: "x" a hit, "o" a soft hit, anything else a rest.
struct Bar {
    std::string kick, snare, hat;
};

struct Kit {
    float kickHz = 52.0f;    // where the kick's sweep settles
    float snareHz = 190.0f;  // the snare shell's tone
    float hatDecay = 0.035f; // seconds
    uint32_t seed = 1;
};

struct Stereo {
    std::vector<float> left, right;
};

// The bars played one after another over frames frames at bpm (the last bar repeats when the
// loop is longer than the bars).
Stereo RenderLoop(const std::vector<Bar>& bars, const Kit& kit, double bpm, int frames);
// One crash hit of the given length.
Stereo RenderCrash(const Kit& kit, int frames);

} // namespace GrooveSynth
