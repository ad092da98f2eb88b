/*
 * Builds the rename table on the first call and hands out that same constant table afterwards.
 */
#include "Application/Sources/DrumsMachine/Engine/DrumDisplayRenames.h"

const DrumDisplayRenames& displayRenamesRules()
{
    static const DrumDisplayRenames rules = [] {
        DrumDisplayRenames table = {
            {"BluesB", "Blues 2"}, {"FunkyB", "Funky 2"}, {"RockB", "Rock 2"}, {"MetalB", "Metal 2"}, {"PopB", "Pop 2"},
            {"MainA", "MAIN A"},   {"MainB", "MAIN B"},   {"FillA", "FILL A"}, {"FillB", "FILL B"},   {"VarA", "VAR A"},
            {"VarB", "VAR B"},     {"Intro", "INTRO"},    {"Outro", "OUTRO"},
        };
        // Adds "Groove1" as "Groove 1" up to "Groove8" as "Groove 8"; "Groove9" gets no rule.
        for (int n = 1; n <= 8; ++n)
            table.emplace("Groove" + std::to_string(n), "Groove " + std::to_string(n));
        return table;
    }();
    return rules;
}
