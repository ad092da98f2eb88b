#pragma once
// The one row of the empty stomp slot, in table order: the switch that keeps the slot bypassed.

namespace EmptyStompRows {
enum Row : int {
    kBypass,
};
} // namespace EmptyStompRows
