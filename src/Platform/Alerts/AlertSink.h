#pragma once
// Where alerts for the user go. The windowed program shows them; a headless run (offline
// rendering, CI, tests) keeps them in a list and may echo them to a stream, so nothing
// waits for a button press that nobody can give.

#include <functional>
#include <iosfwd>
#include <mutex>
#include <string>
#include <vector>

namespace Platform {

struct Alert {
    std::string title; // may be empty
    std::string message;
    std::vector<std::string> buttons;

    bool operator==(const Alert&) const = default;
};

class AlertSink {
public:
    // The index of the button the user pressed (0 = the first).
    using Answer = std::function<void(int buttonIndex)>;

    virtual ~AlertSink() = default;
    // The answer comes when a button is pressed, if ever; a sink nobody answers drops it.
    virtual void Show(const Alert& alert, Answer answer) = 0;
    void Show(const Alert& alert) { Show(alert, {}); }
};

// Records every alert; echoes each as one line ("alert: <title>: <message> [<buttons>]")
// to `echo` when one is given.
class HeadlessAlertSink final : public AlertSink {
public:
    explicit HeadlessAlertSink(std::ostream* echo = nullptr) : echo_(echo) {}

    using AlertSink::Show;
    void Show(const Alert& alert, Answer answer) override;
    std::vector<Alert> Shown() const;
    void Clear();

private:
    std::ostream* echo_;
    mutable std::mutex mutex_;
    std::vector<Alert> shown_;
};

} // namespace Platform
