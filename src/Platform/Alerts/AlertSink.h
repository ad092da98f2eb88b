#pragma once
// Where alerts for the user go. The windowed program shows them; a headless run (offline
// rendering, CI, tests) keeps them in a list and may echo them to a stream, so nothing
// waits for a button press that nobody can give.

#include <iosfwd>
#include <mutex>
#include <string>
#include <vector>

namespace Platform {

struct Alert {
    std::string title;   // may be empty
    std::string message;
    std::vector<std::string> buttons;

    bool operator==(const Alert&) const = default;
};

class AlertSink {
public:
    virtual ~AlertSink() = default;
    virtual void Show(const Alert& alert) = 0;
};

// Records every alert; echoes each as one line ("alert: <title>: <message> [<buttons>]")
// to `echo` when one is given.
class HeadlessAlertSink final : public AlertSink {
public:
    explicit HeadlessAlertSink(std::ostream* echo = nullptr) : echo_(echo) {}

    void Show(const Alert& alert) override;
    std::vector<Alert> Shown() const;
    void Clear();

private:
    std::ostream* echo_;
    mutable std::mutex mutex_;
    std::vector<Alert> shown_;
};

} // namespace Platform
