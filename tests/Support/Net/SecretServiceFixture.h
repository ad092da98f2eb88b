#pragma once
// A Secret Service of the test's own: a private session bus (dbus-daemon) and an unlocked
// keyring (gnome-keyring-daemon) in a temporary home, the test process pointed at that bus.
// Both are stopped by their pids when the fixture goes. `reason()` says why there is none
// (a program missing), for the test to skip with.

#include "Support/TempFolder.h"

#include <string>
#include <sys/types.h>

namespace TestSupport {

class SecretServiceFixture {
public:
    SecretServiceFixture();
    ~SecretServiceFixture();
    SecretServiceFixture(const SecretServiceFixture&) = delete;
    SecretServiceFixture& operator=(const SecretServiceFixture&) = delete;

    bool running() const { return reason_.empty(); }
    const std::string& reason() const { return reason_; }

private:
    TempFolder folder_;
    pid_t bus_ = -1;
    pid_t keyring_ = -1;
    std::string reason_;
    std::string previousAddress_;
    bool hadAddress_ = false;
};

} // namespace TestSupport
