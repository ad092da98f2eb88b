#pragma once
// What the system knows about the device it runs on. On Linux the machine identifier is
// "Linux" (it matches no phone row, so every capability probe takes its default), the
// system version is "17.0" (every version gate of the application is open), the
// interface idiom is the tablet's unless a setting says phone, and the screen is the
// idiom's full screen: a phone is the 4-inch one unless it is named "phone35", the 3.5-inch
// phone. The identifier-for-vendor is a UUID made once and kept in the
// user defaults.

#include "Platform/Defaults/UserDefaults.h"

#include <optional>
#include <string>
#include <string_view>

namespace Platform {

enum class DeviceIdiom { Phone, Pad };

struct ScreenSize {
    float width = 0, height = 0;
};

class DeviceInfo {
public:
    // The settings keys read by FromSettings.
    static constexpr const char* kIdiomKey = "Tonewell_DeviceIdiom"; // "pad", "phone" or "phone35"
    static constexpr const char* kVendorIdentifierKey = "Tonewell_IdentifierForVendor";

    explicit DeviceInfo(DeviceIdiom idiom = DeviceIdiom::Pad, std::string vendorIdentifier = {},
                        bool smallPhone = false);
    // "pad", "phone" or "phone35"; nothing for any other name.
    static std::optional<DeviceInfo> Named(std::string_view model, std::string vendorIdentifier = {});
    std::string ModelName() const;
    // Idiom from the setting (anything but "phone" is the tablet); the vendor identifier
    // from the settings, made and stored (not synchronised) when absent.
    static DeviceInfo FromSettings(UserDefaults& defaults);

    // The "hw.machine" value: "Linux".
    std::string MachineIdentifier() const { return "Linux"; }
    // The "hw.model" value: the kernel's machine name (for example "x86_64").
    std::string ModelIdentifier() const;
    std::string SystemVersion() const { return "17.0"; }
    DeviceIdiom Idiom() const { return idiom_; }
    // Tablet: 1024 x 768 (landscape); phone: 320 x 568, the 4-inch screen, or 320 x 480.
    ScreenSize MainScreenBounds() const;
    const std::string& IdentifierForVendor() const { return vendorIdentifier_; }

private:
    DeviceIdiom idiom_;
    std::string vendorIdentifier_;
    bool smallPhone_;
};

} // namespace Platform
