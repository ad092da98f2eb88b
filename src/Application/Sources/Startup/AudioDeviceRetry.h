#pragma once
// A windowed run whose audio device cannot open goes on without sound: the player is told
// what failed, in an alert and on the error stream, can look around and mend the setup,
// and the device is tried again every few seconds until it plays. Main thread only.

#include "MTK/Nxux/UXDeferredAlert.h"
#include "Platform/RunLoop/Timer.h"

#include <functional>
#include <iosfwd>
#include <string>

class AudioDeviceRetry {
public:
    static constexpr double kRetrySeconds = 2.0;

    // `tryPlay` starts the device and answers whether it plays now.
    explicit AudioDeviceRetry(std::function<bool()> tryPlay) : tryPlay_(std::move(tryPlay)) {}

    // The device failed at start, for the reason given (empty when unknown).
    void start(const std::string& reason, UXDeferredAlert& alerts, std::ostream& err);
    bool isRetrying() const { return timer_.isRunning(); }

    static std::string message(const std::string& reason);

private:
    std::function<bool()> tryPlay_;
    std::ostream* err_ = nullptr;
    Platform::Timer timer_;
};
