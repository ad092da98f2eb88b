#pragma once
// Hands a call from the Bluetooth thread to the main run loop and waits until it has run,
// so reports reach the main thread one at a time and in order. The main thread never waits
// here. Once released (the owner is shutting down) or when the main loop is gone, waiting
// calls return without running and later ones are not handed over: quitting never hangs
// on the Bluetooth thread.

#include "Platform/RunLoop/RunLoop.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Platform::Bluetooth {

class MainThreadHandOff {
public:
    // Hands over to the main loop as it is now.
    MainThreadHandOff();
    ~MainThreadHandOff() { release(); }
    MainThreadHandOff(const MainThreadHandOff&) = delete;
    MainThreadHandOff& operator=(const MainThreadHandOff&) = delete;

    // Any thread; on the main thread the call runs at once.
    void run(std::function<void()> call);
    // Any thread: frees every waiting caller and refuses further calls.
    void release();

private:
    struct Pending {
        std::mutex mutex;
        std::condition_variable finished;
        bool done = false;
        bool running = false;
        bool cancelled = false;
    };

    std::weak_ptr<RunLoop> loop_;
    std::mutex mutex_;
    std::vector<std::shared_ptr<Pending>> pending_;
    bool released_ = false;
};

} // namespace Platform::Bluetooth
