#pragma once

// The display groups of the amp and stomp models, looked up by model index.
//
// The engine bridge builds every group once while it is constructed and keeps it for the whole
// run. An index outside the model space gives a group with that index and no rows, so callers
// check the index against the count before reading a row.
//
// What a caller may rely on:
// - a row's position in its group is the control's parameter index;
// - amps 0 to 11 hold their knobs at 0 to 9, the bypass at 10, "CabModel" at 11 and "MicModel"
//   at 12; the other amps place these three rows right after their own knobs, and amps 17, 24
//   and 25 continue with more knobs after "MicModel";
// - every stomp has one bypass row ("Empty none" for the empty slot, index 11), default 1 so a
//   stomp starts switched off; every amp's bypass row defaults to 0;
// - "CabModel", "MicModel", "Double Mode", "Choir Scale", "Choir Voice Selector", the three
//   "Choir VoiceN Interval" rows and "PitchFix Key" carry their value as the position (an index
//   or a step, not a 0 to 1 travel), and their DSP side passes it unchanged;
// - a hidden knob (a slot the model does not use) has an empty format and display range, reads
//   "" and sits at position 0.
//
// Typical use on a knob turn, from the group kept for the section's model:
//     const tParameterInfo& row = group.rows[parameterIndex];   // parameterIndex < rows.size()
//     model.SetSomething(EngineParameterMapper::UIToDspValue(&row, position));

#include "Application/Sources/Catalogue/ParameterInfo.h"

#include <span>

// The rows of amp 0 to 25, in parameter-index order; a new array owned by the caller.
tParameterDisplayGroup GetAmpParameterDisplayGroup(int modelIndex);

// The rows of stomp 0 to 44, in parameter-index order; a new array owned by the caller.
tParameterDisplayGroup GetStompParameterDisplayGroup(int modelIndex);

// The constant tables behind the groups, without a copy: empty outside the model space.
// Safe to read from any thread (the render thread included); the rows never change.
std::span<const tParameterInfo> AmpParameterRows(int modelIndex);
std::span<const tParameterInfo> StompParameterRows(int modelIndex);
