#pragma once
// The factory preset libraries shipped in resources/, one file per edition and pack: a few
// categories of rigs built from the edition's own models at their factory values.

#include "RigBuilder.h"

#include <span>
#include <string>
#include <vector>

struct FactoryPreset {
    const char* name;
    RigDescription rig;
};

struct FactoryCategory {
    const char* name;
    std::vector<FactoryPreset> presets;
};

struct FactoryLibrary {
    const char* file; // name in resources/
    std::vector<FactoryCategory> categories;
};

std::span<const FactoryLibrary> FactoryLibraries();

// The library file's text: each rig as the engine's current-preset text, the way a
// library reads it back (line breaks already settled), every preset and category locked.
// Empty, with a line in `error`, when a rig cannot be built.
std::string FactoryLibraryText(const FactoryLibrary& library, RigBuilder& builder, std::string& error);
