#pragma once
// A Bluetooth identifier: 128 bits. The short 16- and 32-bit forms the standard services
// use are the same identifier inside the Bluetooth base (0000xxxx-0000-1000-8000-00805F9B34FB),
// so "180F" and its long form compare equal. Peripheral identifiers are UUIDs as well and
// keep their text form across runs.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Platform::Bluetooth {

class Uuid {
public:
    using Bytes = std::array<std::uint8_t, 16>;

    Uuid() = default;
    explicit Uuid(const Bytes& bytes) : bytes_(bytes) {}

    // "180F", "0000180F", or the 36-character form with dashes, in either case; none for
    // anything else.
    static std::optional<Uuid> Parse(std::string_view text);
    // A text that must parse (identifiers written in the code).
    static Uuid FromText(std::string_view text);

    // Upper-case 8-4-4-4-12 form, always the long one.
    std::string Text() const;
    const Bytes& bytes() const { return bytes_; }

    bool operator==(const Uuid&) const = default;
    auto operator<=>(const Uuid&) const = default;

private:
    Bytes bytes_{};
};

} // namespace Platform::Bluetooth
