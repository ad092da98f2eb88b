#pragma once
// The audio device's system-information log: each entry is formatted once, appended as plain
// text with a line feed, and never used as a format again. Guarded by a mutex, so it is
// written from the message thread and the device's own threads, never from the render
// thread (which must not lock).

#include <mutex>
#include <string>

class DeviceLog {
public:
    void Add(const char* format, ...) __attribute__((format(printf, 2, 3)));
    std::string Text() const;
    // True when the text holds the line (without its line feed) somewhere.
    bool Contains(const std::string& line) const;

private:
    mutable std::mutex mutex_;
    std::string text_;
};
