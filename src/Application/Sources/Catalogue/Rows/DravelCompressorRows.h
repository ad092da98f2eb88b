#pragma once
// The rows of the stomp "dcompressor", in table order. Its catalogue table, its bindings and
// its panel name them from here.

namespace DravelCompressorRows {
enum Row : int {
    kCompType,
    kBypass,
};
} // namespace DravelCompressorRows
