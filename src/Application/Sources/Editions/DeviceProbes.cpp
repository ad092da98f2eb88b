/*
 * Answers capability questions from a few strings and one flag copied in at construction. The
 * device constructor only unpacks the device and hands its values to the string constructor, and
 * no check goes back to the device afterwards. Hardware rules are lists of excluded prefixes, so a
 * machine that matches none of them, such as "Linux", counts as capable. Edition rules compare the
 * whole identifier.
 */
#include "Application/Sources/Editions/DeviceProbes.h"

#include "MTK/Nxux/LocaleFreeNumbers.h"

#include <array>

DeviceProbes::DeviceProbes(const Platform::DeviceInfo& device, std::string edition)
    : DeviceProbes(device.MachineIdentifier(), device.ModelIdentifier(), device.SystemVersion(),
                   device.Idiom() == Platform::DeviceIdiom::Pad, std::move(edition), device.IdentifierForVendor())
{
}

DeviceProbes::DeviceProbes(std::string machine, std::string model, std::string systemVersion, bool pad,
                           std::string edition, std::string vendorIdentifier)
    : machine_(std::move(machine)), model_(std::move(model)), systemVersion_(std::move(systemVersion)),
      edition_(std::move(edition)), vendorIdentifier_(std::move(vendorIdentifier)), pad_(pad)
{
}

// Searching backwards from position 0 can only match at the very start, so "iPod1" matches
// "iPod1,1" but not a name that has it further in.
bool DeviceProbes::MachineStartsWithAny(std::initializer_list<const char*> prefixes) const
{
    for (const char* prefix : prefixes) {
        if (machine_.rfind(prefix, 0) == 0)
            return true;
    }
    return false;
}

// The version is compared as a number because as text "10.0" would sort below both "3.2" and
// "6.0".
double DeviceProbes::SystemVersionNumber() const { return Nxux::ParseDouble(systemVersion_.c_str()); }

bool DeviceProbes::isBrandedEdition(const std::string& edition)
{
    // A new branded edition has to be added here by its full identifier. Until then
    // deviceSupportsStudio and applicationSupportsCadencer treat it as unbranded.
    static constexpr std::array<const char*, 10> kBranded = {
        "tonewelldravelfull",  "tonewelldravelfree",     "tonewelldravelpadfull",    "tonewelldravelpadfree",
        "tonewellcorvanefull", "tonewellcorvanepadfull", "tonewellveshuvaskeldfull", "tonewellveshuvaskeldpadfull",
        "tonewellbrekkafull",  "tonewellbrekkapadfull"};
    for (const char* branded : kBranded) {
        // The std::string on the left makes this compare characters rather than pointers.
        if (edition == branded)
            return true;
    }
    return false;
}

bool DeviceProbes::machineSupportsM4AEncoding() const
{
    // The bare name "iPhone" is tested for equality because as a prefix it would exclude every
    // iPhone.
    return !(machine_ == "iPhone" || MachineStartsWithAny({"iPhone1", "iPod1", "iPod2", "iPod3"}));
}

bool DeviceProbes::machineHasBuiltInMic() const { return !MachineStartsWithAny({"iPod1", "iPod2", "iPod3"}); }

bool DeviceProbes::osSupportsFileSharing() const { return SystemVersionNumber() >= 3.2; }

bool DeviceProbes::deviceSupportsStudio() const
{
    // The edition is tested first, so a branded edition has no studio on any machine.
    if (isBrandedEdition(edition_))
        return false;
    return !MachineStartsWithAny({"iPod1", "iPod2", "iPod3", "iPod4", "iPhone1", "iPhone2", "iPad1"});
}

bool DeviceProbes::deviceSupportsTunerProcessing() const
{
    // A pad passes whatever its machine identifier, so "iPad1" is accepted here although the
    // studio check refuses it.
    if (pad_)
        return true;
    return !MachineStartsWithAny({"iPod1", "iPod2", "iPod3", "iPod4", "iPhone1", "iPhone2", "iPhone3"});
}

bool DeviceProbes::applicationSupportsCadencer() const { return !isBrandedEdition(edition_); }

std::string DeviceProbes::getUserIdentifier() const
{
    // Below 6.0 a supplied vendor identifier is dropped, so devices on those systems all share the
    // result "_".
    return "_" + (SystemVersionNumber() >= 6.0 ? vendorIdentifier_ : std::string());
}
