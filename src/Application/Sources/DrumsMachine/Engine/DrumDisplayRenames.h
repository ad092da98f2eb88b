#pragma once
// How components of groove file names are shown: "RockB" as "Rock 2", "MainA" as "MAIN A".
// Components without a rule are shown as they are.

#include <map>
#include <string>

using DrumDisplayRenames = std::map<std::string, std::string, std::less<>>;

const DrumDisplayRenames& displayRenamesRules();
