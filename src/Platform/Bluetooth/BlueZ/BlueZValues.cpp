/*
 * Turns the loosely typed values of D-Bus messages into C++ values, and builds array arguments for
 * calls. A reader peels off variant wrappers with Unwrapped and checks the type before it calls a
 * GLib getter, because the getters require a value of the matching type. Readers hold their
 * references in Variant, so an early return releases them, and they return copies that outlive the
 * message. ReadUuids and ReadManufacturerData build on ReadStrings and ReadBytes.
 */
#include "Platform/Bluetooth/BlueZ/BlueZValues.h"

namespace Platform::Bluetooth::BlueZ {

namespace {

// Strips "v" wrappers.
Variant Unwrapped(GVariant* value)
{
    Variant held = Variant::Borrow(value);
    // Wrappers can nest: a boolean inside two variants takes two passes. Null ends the loop at
    // once and gives an empty Variant.
    while (held && g_variant_is_of_type(held.get(), G_VARIANT_TYPE_VARIANT))
        held = Variant(g_variant_get_variant(held.get()));
    return held;
}

bool Is(const Variant& value, const GVariantType* type) { return value && g_variant_is_of_type(value.get(), type); }

std::optional<Bytes> BytesOf(GVariant* value)
{
    gsize length = 0;
    // With an element size of 1, length is a byte count. An empty array gives empty Bytes, not
    // none.
    const auto* data = static_cast<const std::uint8_t*>(g_variant_get_fixed_array(value, &length, 1));
    return Bytes(data, data + length);
}

} // namespace

std::optional<bool> ReadBool(GVariant* value)
{
    const Variant held = Unwrapped(value);
    if (!Is(held, G_VARIANT_TYPE_BOOLEAN))
        return std::nullopt;
    return g_variant_get_boolean(held.get()) != FALSE;
}

std::optional<int> ReadInt16(GVariant* value)
{
    const Variant held = Unwrapped(value);
    if (!Is(held, G_VARIANT_TYPE_INT16))
        return std::nullopt;
    return g_variant_get_int16(held.get());
}

std::optional<std::string> ReadString(GVariant* value)
{
    const Variant held = Unwrapped(value);
    // Object paths pass too, as the same GLib getter reads both types.
    if (!Is(held, G_VARIANT_TYPE_STRING) && !Is(held, G_VARIANT_TYPE_OBJECT_PATH))
        return std::nullopt;
    return std::string(g_variant_get_string(held.get(), nullptr));
}

std::optional<std::vector<std::string>> ReadStrings(GVariant* value)
{
    const Variant held = Unwrapped(value);
    if (!Is(held, G_VARIANT_TYPE_STRING_ARRAY))
        return std::nullopt;
    std::vector<std::string> strings;
    const gsize count = g_variant_n_children(held.get());
    for (gsize i = 0; i < count; ++i) {
        // The child is a new reference, dropped at the end of the pass once its text has been
        // copied.
        const Variant child(g_variant_get_child_value(held.get(), i));
        strings.emplace_back(g_variant_get_string(child.get(), nullptr));
    }
    return strings;
}

std::optional<Bytes> ReadBytes(GVariant* value)
{
    const Variant held = Unwrapped(value);
    if (!Is(held, G_VARIANT_TYPE_BYTESTRING))
        return std::nullopt;
    return BytesOf(held.get());
}

std::optional<std::vector<Uuid>> ReadUuids(GVariant* value)
{
    auto strings = ReadStrings(value);
    if (!strings)
        return std::nullopt;
    std::vector<Uuid> uuids;
    // If no entry parses, the result is an empty list; none is kept for a value that is not a
    // string array.
    for (const auto& text : *strings)
        if (auto uuid = Uuid::Parse(text))
            uuids.push_back(*uuid);
    return uuids;
}

std::optional<Bytes> ReadManufacturerData(GVariant* value)
{
    const Variant held = Unwrapped(value);
    if (!Is(held, G_VARIANT_TYPE("a{qv}")) || g_variant_n_children(held.get()) == 0)
        return std::nullopt;
    // Child 0 of a dictionary entry is its key and child 1 its value, still wrapped, which
    // ReadBytes unwraps.
    const Variant entry(g_variant_get_child_value(held.get(), 0));
    const Variant company(g_variant_get_child_value(entry.get(), 0));
    const Variant data(g_variant_get_child_value(entry.get(), 1));
    auto bytes = ReadBytes(data.get());
    if (!bytes)
        return std::nullopt;
    const guint16 id = g_variant_get_uint16(company.get());
    // An id of 0x1234 becomes 0x34, 0x12, followed by the data bytes.
    Bytes advertised{static_cast<std::uint8_t>(id & 0xFF), static_cast<std::uint8_t>(id >> 8)};
    advertised.insert(advertised.end(), bytes->begin(), bytes->end());
    return advertised;
}

Variant Lookup(GVariant* dictionary, const char* key)
{
    // The type is checked first because the GLib lookup accepts only dictionaries. A missing key
    // also gives an empty Variant.
    if (!dictionary || !g_variant_is_of_type(dictionary, G_VARIANT_TYPE_VARDICT))
        return {};
    return Unwrapped(g_variant_lookup_value(dictionary, key, nullptr));
}

GVariant* BytesArgument(const Bytes& bytes)
{
    // GLib copies the bytes, so the vector need not outlive the result, which is a floating
    // reference for its consumer to take.
    return g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, bytes.data(), bytes.size(), 1);
}

GVariant* StringsArgument(const std::vector<std::string>& strings)
{
    GVariantBuilder builder;
    // Naming the array type here lets an empty list still build a valid empty array.
    g_variant_builder_init(&builder, G_VARIANT_TYPE_STRING_ARRAY);
    for (const auto& text : strings)
        g_variant_builder_add(&builder, "s", text.c_str());
    return g_variant_builder_end(&builder);
}

} // namespace Platform::Bluetooth::BlueZ
