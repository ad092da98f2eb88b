#pragma once
// The rows of the stomp "compressor", in table order. Its catalogue table, its bindings and
// its panel name them from here.

namespace DynaCompRows {
enum Row : int {
    kOutput,
    kSensitivity,
    kBypass,
};
} // namespace DynaCompRows
