#include "Platform/Net/NetworkInterfaces.h"

#include <algorithm>
#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace Platform {

namespace fs = std::filesystem;

NetworkInterfaces::NetworkInterfaces() : NetworkInterfaces(&NetworkInterfaces::SystemList, "/sys/class/net") {}

NetworkInterfaces::NetworkInterfaces(Lister lister, fs::path sysClassNet)
    : lister_(std::move(lister)), sysClassNet_(std::move(sysClassNet))
{
}

std::vector<NetworkInterface> NetworkInterfaces::SystemList()
{
    std::vector<NetworkInterface> interfaces;
    ifaddrs* all = nullptr;
    if (::getifaddrs(&all) != 0)
        return interfaces;
    for (const ifaddrs* entry = all; entry != nullptr; entry = entry->ifa_next) {
        if (entry->ifa_name == nullptr)
            continue;
        auto it = std::find_if(interfaces.begin(), interfaces.end(),
                               [&](const NetworkInterface& i) { return i.name == entry->ifa_name; });
        if (it == interfaces.end()) {
            interfaces.push_back({entry->ifa_name, (entry->ifa_flags & IFF_UP) != 0,
                                  (entry->ifa_flags & IFF_LOOPBACK) != 0, std::nullopt});
            it = interfaces.end() - 1;
        }
        if (entry->ifa_addr != nullptr && entry->ifa_addr->sa_family == AF_INET && !it->ipv4) {
            char text[INET_ADDRSTRLEN] = {};
            const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
            if (::inet_ntop(AF_INET, &address->sin_addr, text, sizeof text) != nullptr)
                it->ipv4 = text;
        }
    }
    ::freeifaddrs(all);
    return interfaces;
}

bool NetworkInterfaces::isWireless(const std::string& name) const
{
    // Names come from the system or a setting: only a plain name is looked up.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos)
        return false;
    std::error_code error;
    return fs::exists(sysClassNet_ / name / "wireless", error) || fs::exists(sysClassNet_ / name / "phy80211", error);
}

std::optional<std::string> NetworkInterfaces::wifiAddress(const std::string& preferred) const
{
    const auto interfaces = list();
    const auto first = [&](const std::function<bool(const NetworkInterface&)>& matches) -> std::optional<std::string> {
        for (const auto& i : interfaces)
            if (i.ipv4 && matches(i))
                return i.ipv4;
        return std::nullopt;
    };
    if (!preferred.empty())
        if (auto address = first([&](const NetworkInterface& i) { return i.name == preferred; }))
            return address;
    if (auto address = first([&](const NetworkInterface& i) { return i.up && !i.loopback && isWireless(i.name); }))
        return address;
    return first([](const NetworkInterface& i) { return i.up && !i.loopback; });
}

} // namespace Platform
