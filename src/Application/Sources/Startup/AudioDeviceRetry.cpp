/*
 * Reports a failed audio device once, on the stream and in an alert, then retries on a repeating
 * timer until tryPlay_ succeeds.
 */
#include "Application/Sources/Startup/AudioDeviceRetry.h"

#include <ostream>

std::string AudioDeviceRetry::message(const std::string& reason)
{
    return "The audio device cannot open" + (reason.empty() ? std::string() : ": " + reason) +
           ". Tonewell runs without sound and keeps trying the device.";
}

void AudioDeviceRetry::start(const std::string& reason, UXDeferredAlert& alerts, std::ostream& err)
{
    // The timer's callback writes through this pointer later, so the stream must outlive the
    // retries.
    err_ = &err;
    err << "tonewell: the audio device cannot open" << (reason.empty() ? "" : ": " + reason)
        << "; the interface runs without sound and the device is tried again every " << kRetrySeconds << " seconds\n";
    alerts.showWithMessage(message(reason));
    timer_.start(kRetrySeconds, true, [this] {
        // A failed try leaves the repeating timer running.
        if (!tryPlay_())
            return;
        timer_.stop();
        *err_ << "tonewell: the audio device is open\n";
    });
}
