/*
 * Describes the device as a tablet or one of two phone sizes, chosen by a stored setting, with an
 * identifier kept between runs. FromSettings reads both through the user defaults and uses Named
 * to turn the setting into a device; the screen size follows from the idiom and the small-phone
 * flag.
 */
#include "Platform/Device/DeviceInfo.h"

#include <juce_core/juce_core.h>

#include <sys/utsname.h>

namespace Platform {

// The small flag is dropped for a tablet, so it is set only together with the phone idiom.
DeviceInfo::DeviceInfo(DeviceIdiom idiom, std::string vendorIdentifier, bool smallPhone)
    : idiom_(idiom), vendorIdentifier_(std::move(vendorIdentifier)),
      smallPhone_(smallPhone && idiom == DeviceIdiom::Phone)
{
}

std::optional<DeviceInfo> DeviceInfo::Named(std::string_view model, std::string vendorIdentifier)
{
    if (model == "pad")
        return DeviceInfo(DeviceIdiom::Pad, std::move(vendorIdentifier));
    if (model == "phone")
        return DeviceInfo(DeviceIdiom::Phone, std::move(vendorIdentifier));
    if (model == "phone35")
        return DeviceInfo(DeviceIdiom::Phone, std::move(vendorIdentifier), true);
    return std::nullopt;
}

std::string DeviceInfo::ModelName() const
{
    // Gives back the name that Named accepts for the same device.
    return idiom_ == DeviceIdiom::Pad ? "pad" : smallPhone_ ? "phone35" : "phone";
}

DeviceInfo DeviceInfo::FromSettings(UserDefaults& defaults)
{
    const auto idiom = defaults.StringForKey(kIdiomKey);
    auto vendor = defaults.StringForKey(kVendorIdentifierKey);
    // An empty identifier counts as absent. The new one lasts beyond this run only if the caller
    // later synchronises the defaults.
    if (!vendor || vendor->empty()) {
        vendor = juce::Uuid().toDashedString().toUpperCase().toStdString();
        defaults.SetString(kVendorIdentifierKey, *vendor);
    }
    // Only the two phone names return here; "pad", an unknown name and no setting all end in the
    // tablet below, with the same identifier.
    if (idiom)
        if (auto named = Named(*idiom, *vendor); named && named->Idiom() == DeviceIdiom::Phone)
            return *named;
    return DeviceInfo(DeviceIdiom::Pad, *vendor);
}

std::string DeviceInfo::ModelIdentifier() const
{
    utsname name{};
    if (::uname(&name) != 0)
        return {};
    return name.machine;
}

ScreenSize DeviceInfo::MainScreenBounds() const
{
    if (idiom_ == DeviceIdiom::Pad)
        return {1024, 768};
    return {320, smallPhone_ ? 480.0f : 568.0f};
}

} // namespace Platform
