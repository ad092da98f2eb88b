#pragma once
// The foot controller's vendor protocol: the service and its nine characteristics, and
// every byte layout between the system and the board (byte 0 first on the air, 16-bit
// fields high byte first). Decoders read a value shorter than its layout as if the missing
// bytes were 0, and never read beyond it.

#include "Platform/Bluetooth/BluetoothTypes.h"
#include "Platform/Bluetooth/BluetoothUuid.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace StompdeckProtocol {

using Platform::Bluetooth::Bytes;
using Platform::Bluetooth::Uuid;

inline constexpr const char* kStompdeckServiceUUIDString = "6B872736-F93E-4176-B3B1-143636CABB00";
inline constexpr const char* kSwitchesCharacteristicUUIDString = "6B872736-F93E-4176-B3B1-143636CABB01";
inline constexpr const char* kLedsCharacteristicUUIDString = "6B872736-F93E-4176-B3B1-143636CABB02";
inline constexpr const char* kExtSwitchesCharacteristicUUIDString = "6B872736-F93E-4176-B3B1-143636CABB03";
inline constexpr const char* kConnParametersCharacteristicUUIDString = "6B872736-F93E-4176-B3B1-143636CABB04";
inline constexpr const char* kBacklightCharacteristicUUIDString = "6B872736-F93E-4176-B3B1-143636CABB05";
inline constexpr const char* kLedsStatusCharacteristicUUIDString = "6B872736-F93E-4176-B3B1-143636CABB06";
inline constexpr const char* kSynchCharacteristicUUIDString = "6B872736-F93E-4176-B3B1-143636CABB07";
inline constexpr const char* kRenameCharacteristicUUIDString = "6B872736-F93E-4176-B3B1-143636CABB08";
inline constexpr const char* kValidationCharacteristicUUIDString = "6B872736-F93E-4176-B3B1-143636CABB09";

// The characteristics by number, as the last byte of their identifiers gives it.
enum class Characteristic : int {
    Switches = 1,
    Leds = 2,
    ExtSwitches = 3,
    ConnParameters = 4,
    Backlight = 5,
    LedsStatus = 6,
    Synch = 7,
    Rename = 8,
    Validation = 9,
};
inline constexpr int kCharacteristicCount = 9;

Uuid ServiceUuid();
Uuid CharacteristicUuid(Characteristic characteristic);
// Which of the nine the identifier is; none for any other.
std::optional<Characteristic> CharacteristicFor(const Uuid& uuid);

inline constexpr std::size_t kCodeSize = 20;
inline constexpr std::size_t kNameSize = 20;
inline constexpr std::size_t kConnParametersSize = 11;
inline constexpr std::uint8_t kPressed = 0xFF;
inline constexpr std::uint8_t kLedOn = 0xFF;
inline constexpr std::uint8_t kLedOff = 0x00;

// The byte at `index`, or 0 past the end of the value.
inline std::uint8_t ByteAt(const Bytes& value, std::size_t index) { return index < value.size() ? value[index] : 0; }

struct SwitchEvent {
    int index = 0;
    bool pressed = false;
    bool operator==(const SwitchEvent&) const = default;
};
SwitchEvent DecodeSwitchEvent(const Bytes& value);
Bytes EncodeSwitchEvent(int index, bool pressed);

struct InputEvent {
    int index = 0;
    int level = 0;
    bool operator==(const InputEvent&) const = default;
};
InputEvent DecodeInputEvent(const Bytes& value);
Bytes EncodeInputEvent(int index, std::uint8_t level);

// The low 8 bits of the index go out.
Bytes EncodeLedCommand(std::int32_t led, bool on);

struct ConnParameters {
    std::uint32_t minValue = 0;
    std::uint32_t maxValue = 0;
    std::uint32_t slaveValue = 0;
    std::uint32_t timeoutValue = 0;
    std::uint32_t deadbandValue = 0;
    std::uint32_t filterValue = 0;
    bool operator==(const ConnParameters&) const = default;
};
// What the system asks of every board once it is set up.
inline constexpr ConnParameters kPreferredConnParameters{8, 24, 0, 500, 0, 0};
// Each field from the low bits of its value: 16 bits, the filter 8.
Bytes EncodeConnParameters(const ConnParameters& parameters);
ConnParameters DecodeConnParameters(const Bytes& value);

struct LedsStatus {
    std::array<bool, 4> leds{};
    bool backlight = false;
    bool operator==(const LedsStatus&) const = default;
};
inline constexpr std::uint8_t kBacklightStatusBit = 0x10;
LedsStatus DecodeLedsStatus(const Bytes& value);

struct EventCounters {
    unsigned total = 0;
    unsigned switches = 0;
    unsigned extSwitches = 0;
    bool operator==(const EventCounters&) const = default;
};
EventCounters DecodeEventCounters(const Bytes& value);

// Twenty bytes: the UTF-8 text from byte 0, zeros after it. A longer text is cut to at
// most twenty bytes at a character boundary, never inside a character.
Bytes EncodeName(std::string_view name);
// The text up to the first zero byte.
std::string DecodeName(const Bytes& value);

// The board's challenge or the system's answer: exactly twenty bytes, missing ones 0.
using Code = std::array<std::uint8_t, kCodeSize>;
Code DecodeCode(const Bytes& value);
// The device key as its setting holds it: forty hex digits (either case; spaces and
// colons between byte pairs allowed). None for anything else, including an empty text.
std::optional<Code> ParseDeviceKey(std::string_view text);
// Each challenge byte combined by exclusive or with the key byte at the same position.
Code ValidationAnswer(const Code& challenge, const Code& key);

} // namespace StompdeckProtocol
