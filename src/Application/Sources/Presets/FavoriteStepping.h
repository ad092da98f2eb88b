#pragma once
// The previous and next preset commands over the favourite slots: from the lit slot
// (number 1 to 128, 0 for none) to the nearest filled slot in that direction, wrapping
// round the 128 slots and skipping empty ones; back to the lit slot when every other is
// empty. With none lit, slot index 0 when it is filled, else nothing. Indexes are 0-based.

#include <functional>
#include <optional>

std::optional<int> favoriteStepTarget(int lastSelected, bool forward, const std::function<bool(int index)>& filled);
