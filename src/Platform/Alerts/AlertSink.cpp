/*
 * Keeps alerts in a list under a mutex, which also covers the echo, so lines from several threads
 * do not mix. The answer callback is dropped uncalled, and Shown returns a copy taken under the
 * lock.
 */
#include "Platform/Alerts/AlertSink.h"

#include <ostream>

namespace Platform {

void HeadlessAlertSink::Show(const Alert& alert, Answer)
{
    std::lock_guard lock(mutex_);
    shown_.push_back(alert);
    if (echo_ == nullptr)
        return;
    *echo_ << "alert: ";
    if (!alert.title.empty())
        *echo_ << alert.title << ": ";
    *echo_ << alert.message << " [";
    for (size_t i = 0; i < alert.buttons.size(); ++i)
        *echo_ << (i ? ", " : "") << alert.buttons[i];
    *echo_ << "]\n";
}

std::vector<Alert> HeadlessAlertSink::Shown() const
{
    std::lock_guard lock(mutex_);
    return shown_;
}

void HeadlessAlertSink::Clear()
{
    std::lock_guard lock(mutex_);
    shown_.clear();
}

} // namespace Platform
