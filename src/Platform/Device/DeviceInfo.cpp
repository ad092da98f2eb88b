#include "Platform/Device/DeviceInfo.h"

#include <juce_core/juce_core.h>

#include <sys/utsname.h>

namespace Platform {

DeviceInfo::DeviceInfo(DeviceIdiom idiom, std::string vendorIdentifier)
    : idiom_(idiom), vendorIdentifier_(std::move(vendorIdentifier))
{
}

DeviceInfo DeviceInfo::FromSettings(UserDefaults& defaults)
{
    const auto idiom = defaults.StringForKey(kIdiomKey);
    auto vendor = defaults.StringForKey(kVendorIdentifierKey);
    if (!vendor || vendor->empty()) {
        vendor = juce::Uuid().toDashedString().toUpperCase().toStdString();
        defaults.SetString(kVendorIdentifierKey, *vendor);
    }
    return DeviceInfo(idiom && *idiom == "phone" ? DeviceIdiom::Phone : DeviceIdiom::Pad, *vendor);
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
    return idiom_ == DeviceIdiom::Pad ? ScreenSize{1024, 768} : ScreenSize{320, 568};
}

} // namespace Platform
