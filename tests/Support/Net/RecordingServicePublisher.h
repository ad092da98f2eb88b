#pragma once
// A service publisher that records what reaches the network side: each announcement (after
// the publisher's own checks) and each withdrawal, in order.

#include "Platform/Net/ServicePublisher.h"

#include <string>
#include <vector>

namespace TestSupport {

class RecordingServicePublisher final : public Platform::ServicePublisher {
public:
    struct Call {
        std::string what; // "publish" or "withdraw"
        std::string type;
        int port = 0;
        std::string name;
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> calls;

protected:
    void announce(const std::string& type, int port, const std::string& name) override
    {
        calls.push_back({"publish", type, port, name});
    }
    void withdrawAnnouncement() override { calls.push_back({"withdraw", {}, 0, {}}); }
};

} // namespace TestSupport
