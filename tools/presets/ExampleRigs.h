#pragma once
// The example rigs shipped in resources/presets, one file per rig.

#include "RigBuilder.h"

#include <span>

struct ExampleRig {
    const char* file; // name in resources/presets
    RigDescription rig;
};

std::span<const ExampleRig> ExampleRigs();
