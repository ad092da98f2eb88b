#pragma once
// The machine's network interfaces and the address the program shows as its Wi-Fi address
// (where a phone on the same network reaches it). The list comes from getifaddrs and
// "wireless" from /sys/class/net/<name>/wireless (or phy80211); both can be replaced, so
// tests describe any machine.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

struct NetworkInterface {
    std::string name;
    bool up = false;
    bool loopback = false;
    std::optional<std::string> ipv4; // the first IPv4 address, dotted
};

class NetworkInterfaces {
public:
    using Lister = std::function<std::vector<NetworkInterface>()>;

    // The system's: getifaddrs and /sys/class/net.
    NetworkInterfaces();
    NetworkInterfaces(Lister lister, std::filesystem::path sysClassNet);

    std::vector<NetworkInterface> list() const { return lister_(); }
    bool isWireless(const std::string& name) const;
    // The first IPv4 address of the interface named `preferred` (the setting
    // "wifiInterface") when it has one; else of the first up wireless interface; else of
    // the first up interface that is not the loopback; else none.
    std::optional<std::string> wifiAddress(const std::string& preferred) const;

    static std::vector<NetworkInterface> SystemList();

private:
    Lister lister_;
    std::filesystem::path sysClassNet_;
};

} // namespace Platform
