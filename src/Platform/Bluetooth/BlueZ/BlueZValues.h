#pragma once
// Reading the daemon's D-Bus values: each reader checks the value's type and gives none for
// anything else, so a property of the wrong type is ignored instead of trusted.

#include "Platform/Bluetooth/BluetoothTypes.h"
#include "Platform/Bluetooth/BluetoothUuid.h"

#include <gio/gio.h>

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Platform::Bluetooth::BlueZ {

// The largest attribute value the protocol allows; longer ones are refused.
inline constexpr std::size_t kMaxAttributeValue = 512;

// Owns one reference to a value.
class Variant {
public:
    Variant() = default;
    // Adopts a reference the caller owns (a floating one is made normal).
    explicit Variant(GVariant* owned) : value_(owned ? g_variant_take_ref(owned) : nullptr) {}
    // Adds a reference to a value someone else owns.
    static Variant Borrow(GVariant* value) { return Variant(value ? g_variant_ref(value) : nullptr); }
    Variant(const Variant&) = delete;
    Variant& operator=(const Variant&) = delete;
    Variant(Variant&& other) noexcept : value_(other.value_) { other.value_ = nullptr; }
    Variant& operator=(Variant&& other) noexcept
    {
        std::swap(value_, other.value_);
        return *this;
    }
    ~Variant()
    {
        if (value_)
            g_variant_unref(value_);
    }
    GVariant* get() const { return value_; }
    explicit operator bool() const { return value_ != nullptr; }

private:
    GVariant* value_ = nullptr;
};

// Each reads a value that may still be wrapped in a variant ("v").
std::optional<bool> ReadBool(GVariant* value);
std::optional<int> ReadInt16(GVariant* value);
std::optional<std::string> ReadString(GVariant* value);
std::optional<std::vector<std::string>> ReadStrings(GVariant* value);
std::optional<Bytes> ReadBytes(GVariant* value);
// "UUIDs": entries that are not identifiers are left out.
std::optional<std::vector<Uuid>> ReadUuids(GVariant* value);
// "ManufacturerData" (a{qv}) as advertised: the first company's identifier, low byte first,
// then its data. None when the dictionary is empty or of another type.
std::optional<Bytes> ReadManufacturerData(GVariant* value);

// The value an interface's property dictionary (a{sv}) holds under the key, unwrapped.
Variant Lookup(GVariant* dictionary, const char* key);

// Arguments the daemon's calls take.
GVariant* BytesArgument(const Bytes& bytes);
GVariant* StringsArgument(const std::vector<std::string>& strings);

} // namespace Platform::Bluetooth::BlueZ
