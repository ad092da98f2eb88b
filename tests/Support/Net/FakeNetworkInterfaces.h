#pragma once
// A machine's interfaces described by a test: the list, and a /sys/class/net tree in a
// temporary folder where the wireless ones have their "wireless" folder.

#include "Platform/Net/NetworkInterfaces.h"
#include "Support/TempFolder.h"

#include <vector>

namespace TestSupport {

struct FakeInterface {
    Platform::NetworkInterface interface;
    bool wireless = false;
};

class FakeNetworkInterfaces {
public:
    explicit FakeNetworkInterfaces(std::vector<FakeInterface> interfaces)
    {
        for (const auto& fake : interfaces) {
            list_.push_back(fake.interface);
            std::filesystem::create_directories(sys_ / fake.interface.name);
            if (fake.wireless)
                std::filesystem::create_directories(sys_ / fake.interface.name / "wireless");
        }
    }
    Platform::NetworkInterfaces interfaces() const
    {
        return Platform::NetworkInterfaces([list = list_] { return list; }, sys_.Path());
    }

private:
    TempFolder sys_;
    std::vector<Platform::NetworkInterface> list_;
};

} // namespace TestSupport
