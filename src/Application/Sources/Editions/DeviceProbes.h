#pragma once
// The device capability checks the application asks before offering a feature. The tests
// are prefix tests on the machine identifier (on Linux "Linux", which no phone prefix
// matches) and whole-identifier tests on the edition.

#include "Platform/Device/DeviceInfo.h"

#include <string>

class DeviceProbes {
public:
    DeviceProbes(const Platform::DeviceInfo& device, std::string edition);
    // For tests of the rules: any machine identifier and system version.
    DeviceProbes(std::string machine, std::string model, std::string systemVersion, bool pad, std::string edition,
                 std::string vendorIdentifier = {});

    const std::string& readHwMachine() const { return machine_; }
    const std::string& readHWModelID() const { return model_; }
    bool machineSupportsM4AEncoding() const;
    bool machineHasBuiltInMic() const;
    bool osSupportsFileSharing() const; // system version 3.2 or later
    bool deviceSupportsStudio() const;
    bool deviceSupportsTunerProcessing() const;
    bool applicationSupportsCadencer() const;
    // "_" followed by the identifier-for-vendor on system version 6 or later, else "_".
    std::string getUserIdentifier() const;

    // Whether the edition belongs to one of the four branded families.
    static bool isBrandedEdition(const std::string& edition);

private:
    bool MachineStartsWithAny(std::initializer_list<const char*> prefixes) const;
    double SystemVersionNumber() const;

    std::string machine_, model_, systemVersion_, edition_, vendorIdentifier_;
    bool pad_;
};
