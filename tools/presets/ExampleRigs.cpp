#include "ExampleRigs.h"

namespace {

// Stomps are listed in signal order; settings are --set addresses (5 the amp, 1 to 4 the
// slots; the amp's cabinet is 5:12).
const ExampleRig cExampleRigs[] = {
    {"clean.xml", {"clean", {"compressor", "chorus"}, {{5, 0, 0.6f}, {5, 5, 0.35f}, {2, 1, 0.4f}, {2, 2, 0.25f}}}},
    {"crunch.xml", {"crunch", {"overdrive"}, {{5, 0, 0.65f}, {1, 0, 0.55f}, {1, 1, 0.4f}, {1, 2, 0.7f}}}},
    {"lead.xml", {"lead", {"overdrive", "delay"}, {{1, 1, 0.3f}, {1, 2, 0.75f}, {2, 0, 0.3f}, {2, 2, 0.35f}}}},
    {"metal.xml", {"metal", {"corvanegate"}, {{5, 0, 0.85f}, {5, 2, 0.35f}, {5, 3, 0.6f}}}},
    {"bass.xml", {"bass", {"compressor"}, {{5, 0, 0.5f}, {5, 2, 0.55f}}}},
    {"pedalboard.xml",
     {"crunch",
      {"compressor", "overdrive", "phazer", "dtapeecho"},
      {{5, 0, 0.6f}, {2, 1, 0.45f}, {3, 0, 0.25f}, {4, 0, 0.3f}}}},
};

} // namespace

std::span<const ExampleRig> ExampleRigs() { return cExampleRigs; }
