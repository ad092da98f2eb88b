#pragma once
// The small values the Bluetooth LE central role speaks in: bytes, errors, radio states,
// advertisement fields and connection options.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Platform::Bluetooth {

using Bytes = std::vector<std::uint8_t>;

struct Error {
    int code = 0;
    std::string message;
    bool operator==(const Error&) const = default;
};
using OptionalError = std::optional<Error>;

// Numbered as the radio reports them.
enum class RadioState : std::int32_t {
    Unknown = 0,
    Resetting = 1,
    Unsupported = 2,
    Unauthorized = 3,
    PoweredOff = 4,
    PoweredOn = 5,
};

struct AdvertisementData {
    std::optional<std::string> localName;
    std::optional<Bytes> manufacturerData;
};

enum class WriteType { WithResponse, WithoutResponse };

// Keys of the connection options. They ask the system to alert the user; this platform has
// no such alerts, so the backends accept and ignore them.
inline constexpr const char* kConnectOptionNotifyOnConnection = "NotifyOnConnection";
inline constexpr const char* kConnectOptionNotifyOnDisconnection = "NotifyOnDisconnection";
inline constexpr const char* kConnectOptionNotifyOnNotification = "NotifyOnNotification";
using ConnectionOptions = std::map<std::string, bool>;

// Property bits of a characteristic.
namespace Property {
inline constexpr std::uint32_t kBroadcast = 0x01;
inline constexpr std::uint32_t kRead = 0x02;
inline constexpr std::uint32_t kWriteWithoutResponse = 0x04;
inline constexpr std::uint32_t kWrite = 0x08;
inline constexpr std::uint32_t kNotify = 0x10;
inline constexpr std::uint32_t kIndicate = 0x20;
inline constexpr std::uint32_t kAuthenticatedSignedWrites = 0x40;
inline constexpr std::uint32_t kExtendedProperties = 0x80;
inline constexpr std::uint32_t kNotifyEncryptionRequired = 0x100;
inline constexpr std::uint32_t kIndicateEncryptionRequired = 0x200;
} // namespace Property

} // namespace Platform::Bluetooth
