#pragma once
// The two network checks that warn the user before a transfer: any network (internet
// services) and the local network (the Wi-Fi web server, FTP on the local network).

#include "Platform/Alerts/AlertSink.h"

#include <filesystem>

class NetworkReachability {
public:
    virtual ~NetworkReachability() = default;
    virtual bool internetReachable() const = 0;     // by any network
    virtual bool localNetworkReachable() const = 0; // the local Wi-Fi (or wired) network
};

// Reads the network interfaces under /sys/class/net (another root for tests). Any
// interface that is up, other than loopback, reaches the internet; only an up Ethernet-type
// interface (Wi-Fi or wired, not a mobile-broadband "wwan" one) reaches the local network.
class SystemNetworkReachability final : public NetworkReachability {
public:
    explicit SystemNetworkReachability(std::filesystem::path interfaces = "/sys/class/net")
        : interfaces_(std::move(interfaces))
    {
    }
    bool internetReachable() const override;
    bool localNetworkReachable() const override;

private:
    std::filesystem::path interfaces_;
};

class ReachabilityAlerts {
public:
    ReachabilityAlerts(const NetworkReachability& network, Platform::AlertSink& alerts)
        : network_(network), alerts_(alerts)
    {
    }

    // True when reachable; else shows the alert and returns false.
    bool isConnetedToAnyNetworkAlertIfNot();
    bool isConnetedToWiFiNetworkAlertIfNot();
    void alertAnyNetworkNotConnected();
    void alertWifiNotConnected();

private:
    const NetworkReachability& network_;
    Platform::AlertSink& alerts_;
};
