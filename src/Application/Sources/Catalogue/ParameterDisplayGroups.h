#pragma once

// The display groups of the amp and stomp models, looked up by model index.
//
// The engine bridge builds every group once while it is constructed and keeps it for the whole
// run. An index outside the model space gives a group with that index and no rows, so callers
// check the index against the count before reading a row.

#include "Application/Sources/Catalogue/ParameterInfo.h"

#include <span>

// The rows of amp 0 to 25, in parameter-index order.
tParameterDisplayGroup GetAmpParameterDisplayGroup(int modelIndex);

// The rows of stomp 0 to 44, in parameter-index order.
tParameterDisplayGroup GetStompParameterDisplayGroup(int modelIndex);

// The constant tables behind the groups, without a copy: empty outside the model space.
// Safe to read from any thread; the rows never change.
std::span<const tParameterInfo> AmpParameterRows(int modelIndex);
std::span<const tParameterInfo> StompParameterRows(int modelIndex);
