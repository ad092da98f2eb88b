#pragma once
// The main thread's run loop: every timer, delayed call, display tick and animation of the
// program runs on it, in time order, calls due at the same time first in first out.
//
// Its clock is a driver: the real one follows the steady clock and wakes through the JUCE
// message loop; a VirtualClock's stands still until a test advances it, so tests never
// sleep. RunLoop::main() is the real loop unless a VirtualClock is installed.
//
// Scheduling and cancelling belong to the main thread; postFromAnyThread (and performAfter
// called off the main thread) hands work over from any thread.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

namespace Platform {

class RunLoop : public std::enable_shared_from_this<RunLoop> {
public:
    using Call = std::function<void()>;
    using EntryId = std::uint64_t;
    // Repeating entries fire at most this often, so a zero interval cannot hang the loop.
    static constexpr double kMinimumRepeatSeconds = 1e-4;

    class Driver {
    public:
        virtual ~Driver() = default;
        virtual double now() const = 0;
        virtual bool isMainThread() const = 0;
        // The earliest entry is now due at this time (or nothing is scheduled).
        virtual void rearm(std::optional<double> earliest) = 0;
        // Work was posted from another thread.
        virtual void wakeForPosts() = 0;
    };

    explicit RunLoop(std::unique_ptr<Driver> driver);
    ~RunLoop();
    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;

    // The installed loop (a VirtualClock's) or the real main loop.
    static RunLoop& main();
    // Used by VirtualClock; nullptr restores the real loop.
    static void install(RunLoop* loop);
    static RunLoop* installed();

    double now() const { return driver_->now(); }
    bool isMainThread() const { return driver_->isMainThread(); }

    // Main thread. Runs `call` after the delay, then every `repeatSeconds` when positive.
    EntryId schedule(double delaySeconds, double repeatSeconds, Call call, const void* owner = nullptr, int tag = 0);
    // Main thread; also from inside the entry's own call (a repeat then stops).
    void cancel(EntryId id);
    bool isScheduled(EntryId id) const;

    // A one-shot that cancelPerforms can find by owner and tag. From another thread the
    // delay starts once the main thread has received it.
    void performAfter(double delaySeconds, const void* owner, int tag, Call call);
    void performAfter(double delaySeconds, Call call) { performAfter(delaySeconds, nullptr, 0, std::move(call)); }
    // Main thread: drops the owner's pending performs with that tag, or all of them.
    void cancelPerforms(const void* owner, int tag);
    void cancelPerforms(const void* owner);

    // Any thread: runs on the main thread, in the order posted, before the next due entry.
    void postFromAnyThread(Call call);

    // Driver side, main thread.
    std::optional<double> earliestDue() const;
    // Runs posted work, then the earliest entry if it is due by `time`; false when none was.
    bool runEarliestDueBy(double time);
    void runPosted();

private:
    struct Entry {
        EntryId id = 0;
        double anchor = 0; // time of the first fire
        std::uint64_t fires = 0;
        double repeat = 0;
        Call call;
        const void* owner = nullptr;
        int tag = 0;
        bool perform = false;
    };
    using Key = std::pair<double, std::uint64_t>; // due time, order of arrival

    void insert(Entry entry, double due);
    void rearm();
    template <typename Match>
    void cancelWhere(Match match);

    std::unique_ptr<Driver> driver_;
    std::map<Key, Entry> queue_;
    std::unordered_map<EntryId, Key> index_;
    struct Running {
        EntryId id;
        bool repeats;
        bool cancelled;
    };
    std::vector<Running> running_;
    std::uint64_t sequence_ = 0;
    EntryId nextId_ = 1;

    std::mutex postedMutex_;
    std::vector<Call> posted_;
};

} // namespace Platform
