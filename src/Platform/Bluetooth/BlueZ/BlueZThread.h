#pragma once
// The radio's own thread: a GLib main context that every D-Bus call, reply and signal of
// the central runs on, one at a time. Work posted from any thread runs there in the order
// posted; stopping runs the context until the work already cancelled has been told.

#include <glib.h>

#include <atomic>
#include <functional>
#include <thread>

namespace Platform::Bluetooth::BlueZ {

class BlueZThread {
public:
    // The thread starts by running `begin` on the context, and ends by running `end` there.
    BlueZThread(std::function<void()> begin, std::function<void()> end);
    ~BlueZThread() { stop(); }
    BlueZThread(const BlueZThread&) = delete;
    BlueZThread& operator=(const BlueZThread&) = delete;

    GMainContext* context() const { return context_; }
    bool isCurrent() const { return std::this_thread::get_id() == worker_.get_id(); }
    // Any thread; the work runs later on the radio's thread, even when posted from it.
    void post(std::function<void()> work);
    // Any thread but the radio's own: ends the loop after the work in hand and joins.
    void stop();

private:
    void run(const std::function<void()>& begin, const std::function<void()>& end);

    GMainContext* context_;
    GMainLoop* loop_;
    std::atomic<bool> stopped_{false};
    std::thread worker_;
};

} // namespace Platform::Bluetooth::BlueZ
