#pragma once
// One rig preset: per section the model's product code and its control positions, a valid
// flag (1 for a stored slot) and a name.

#include "Application/Sources/Engine/EngineTables.h"
#include "Application/Sources/Engine/PositionList.h"

#include <array>
#include <string>

struct DspEnginePreset {
    struct FxSections {
        std::string code; // "empty" for an empty stomp slot, "" when the section never held a model
        PositionList positions;
    };

    std::array<FxSections, EngineTables::kSectionCount> sections;
    int valid = 0;
    std::string name;

    void Clear()
    {
        for (auto& s : sections) {
            s.code.clear();
            s.positions.Clear();
        }
        valid = 0;
        name.clear();
    }
};
