#pragma once
// The settings the network and desktop services read:
//   "httpPlainHosts"   hosts to which plain http is allowed (an array of texts, or one text
//                      of names separated by commas or spaces); none by default
//   "extraCaFile"      a file of certificate authorities trusted beside the system's
//   "wifiInterface"    the interface whose address is the Wi-Fi address
//   "storeUrlSchemes"  schemes besides http and https that links may open (a store's)
// Secrets are never settings: they live in the credential store.

#include "Platform/Defaults/UserDefaults.h"

#include <string>
#include <vector>

namespace Platform {

struct NetSettings {
    std::vector<std::string> httpPlainHosts;
    std::string extraCaFile;
    std::string wifiInterface;
    std::vector<std::string> storeUrlSchemes;

    static NetSettings FromDefaults(const UserDefaults& defaults);
};

} // namespace Platform
