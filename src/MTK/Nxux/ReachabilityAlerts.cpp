/*
 * Answers whether a network is up by reading small text files under the interfaces folder, and
 * shows an alert when none fits. Both reachability methods scan through AnyInterface and differ
 * only in the extra test they hand it. Nothing is cached, so a repeated check sees the current
 * state.
 */
#include "MTK/Nxux/ReachabilityAlerts.h"

#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// A file that is missing or empty gives an empty word. That counts as not up and as not Ethernet,
// but it does pass the test against type 772.
std::string ReadWord(const fs::path& file)
{
    std::ifstream in(file);
    std::string word;
    in >> word;
    return word;
}

// "up", or "unknown" with a carrier (some drivers never report "up").
bool InterfaceUp(const fs::path& interface)
{
    const std::string state = ReadWord(interface / "operstate");
    return state == "up" || (state == "unknown" && ReadWord(interface / "carrier") == "1");
}

template <class Accept>
bool AnyInterface(const fs::path& root, Accept accept)
{
    std::error_code error;
    // With the error code, a missing or unreadable folder ends the loop instead of throwing, and
    // the answer is false.
    for (auto it = fs::directory_iterator(root, error); !error && it != fs::directory_iterator(); it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name != "lo" && ReadWord(it->path() / "type") != "772" && InterfaceUp(it->path()) &&
            accept(name, it->path()))
            return true;
    }
    return false;
}

} // namespace

bool SystemNetworkReachability::internetReachable() const
{
    return AnyInterface(interfaces_, [](const std::string&, const fs::path&) { return true; });
}

bool SystemNetworkReachability::localNetworkReachable() const
{
    return AnyInterface(interfaces_, [](const std::string& name, const fs::path& interface) {
        // Searching backwards from position 0 can match only at the start: "wwan0" gives 0 and is
        // turned down, while "wlan0" goes on to the type test.
        return name.rfind("wwan", 0) != 0 && ReadWord(interface / "type") == "1";
    });
}

bool ReachabilityAlerts::isConnetedToAnyNetworkAlertIfNot()
{
    if (network_.internetReachable())
        return true;
    alertAnyNetworkNotConnected();
    return false;
}

bool ReachabilityAlerts::isConnetedToWiFiNetworkAlertIfNot()
{
    if (network_.localNetworkReachable())
        return true;
    alertWifiNotConnected();
    return false;
}

void ReachabilityAlerts::alertAnyNetworkNotConnected()
{
    alerts_.Show({"", "You are not connected to a network. Please connect and retry.", {"Cancel"}});
}

void ReachabilityAlerts::alertWifiNotConnected()
{
    alerts_.Show({"", "You are not connected to a Wi-Fi network. Please connect and retry.", {"Cancel"}});
}
