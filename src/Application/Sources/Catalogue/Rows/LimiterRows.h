#pragma once
// The rows of the stomp "limiter", in table order. Its catalogue table, its bindings and
// its panel name them from here.

namespace LimiterRows {
enum Row : int {
    kLimit,
    kOut,
    kBypass,
};
} // namespace LimiterRows
