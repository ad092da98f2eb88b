/*
 * Leaves the choice of address to the platform's interface list and passes on its result, an empty
 * one included.
 */
#include "libWebServerCode/Sources/localhostAddresses.h"

namespace localhostAddresses {

std::optional<std::string> getWiFiIPAddress(const Platform::NetworkInterfaces& interfaces,
                                            const std::string& preferredInterface)
{
    return interfaces.wifiAddress(preferredInterface);
}

} // namespace localhostAddresses
