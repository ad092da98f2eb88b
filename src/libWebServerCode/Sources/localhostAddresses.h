#pragma once
// The address a browser on the same network types to reach the upload server: the machine's
// Wi-Fi address (the interface the "wifiInterface" setting names when it has an address, else
// the first wireless one, else the first other interface that is up and not the loopback).

#include "Platform/Net/NetworkInterfaces.h"

#include <optional>
#include <string>

namespace localhostAddresses {

std::optional<std::string> getWiFiIPAddress(const Platform::NetworkInterfaces& interfaces,
                                            const std::string& preferredInterface);

} // namespace localhostAddresses
