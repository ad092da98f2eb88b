#pragma once
// The recorder thread ("Audio Recorder Thread"): drains the take FIFO and does every file
// operation of a take, so the render thread never waits for a disk.
//
// Takes begin and end in two ways. The main thread opens a take with a file (open) and
// ends it (close), each at the stream position reached when it asks. The render thread
// marks starts and stops at punch points in the FIFO; the file for such a start is asked of
// the main thread (onStartRequest), which answers with answerStart: the take then begins at
// the marked position, whatever the answer took, and the samples wait in the FIFO.
//
// A gap in the stream (the FIFO overran) is written as silence and reported once through
// onOverrun, on this thread; a take that could not be completed, through onTakeFailed.
//
// The thread sleeps until it has work (see TakeFifo): nothing wakes it while nobody plays.

#include "DAW/TakeFifo.h"
#include "DAW/AudioFileWriting.h"

#include <juce_core/juce_core.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace Vorn::DAW {

class TakeWriter : private juce::Thread {
public:
    struct Callbacks {
        // A start was marked; answer it on the main thread with answerStart(id, ...).
        std::function<void(std::uint32_t id)> onStartRequest;
        // Samples that were written as silence because the FIFO was full.
        std::function<void(std::int64_t samples)> onOverrun;
        // A take whose file could not be completed (a write failed, the disk did not take it
        // whole, its folder went away); told once, when the take ends.
        std::function<void(const juce::File& take)> onTakeFailed;
    };

    TakeWriter(TakeFifo& fifo, Callbacks callbacks);
    ~TakeWriter() override;

    // Main thread. Each closes the take before it, at the position the stream has reached.
    void open(std::unique_ptr<AudioFileWriting> take);
    void close();
    // The answer to a marked start: the take for it, or null when nobody records.
    void answerStart(std::uint32_t id, std::unique_ptr<AudioFileWriting> take);
    // True while the start with that id waits for its answer.
    bool isAwaitingStart(std::uint32_t id) const { return awaitingStart_.load(std::memory_order_acquire) == id; }
    // Waits until everything asked before this call, every mark the FIFO held and every
    // sample pushed so far has been handled (stopped takes closed and in place). False when
    // the time ran out.
    bool waitUntilWritten(int timeoutMilliseconds);

    // Holds the disk side still, as a slow disk would: the FIFO keeps filling.
    void pause() { paused_.store(true); }
    void resume();

private:
    struct Request {
        enum class Kind { Open, Close, Answer, Sync };
        Kind kind = Kind::Sync;
        std::int64_t stamp = 0;
        std::uint32_t answerId = 0;
        std::unique_ptr<AudioFileWriting> take;
    };
    struct PendingStart {
        std::uint32_t id = 0;
        std::int64_t stamp = 0;
    };

    void run() override;
    std::uint64_t post(Request request);
    void handleAvailable();
    void handleRequest(Request& request);
    void handleMark(const TakeFifo::Mark& mark);
    // Consumes the stream up to the position: stored samples, then silence for samples the
    // render thread could not store.
    void advanceTo(std::int64_t position);
    void consumeStored(std::int64_t count);
    void writeSilence(std::int64_t count);
    void finishTake();
    void reportOverrun(std::int64_t samples);
    void cancelPendingStart();
    void complete();

    TakeFifo& fifo_;
    Callbacks callbacks_;

    mutable std::mutex mutex_;
    std::condition_variable handled_;
    std::deque<Request> requests_;
    std::uint64_t posted_ = 0;
    std::uint64_t completed_ = 0;
    std::atomic<bool> paused_{false};
    std::atomic<std::uint32_t> awaitingStart_{0};

    // Recorder thread only.
    std::deque<Request> taken_;
    std::int64_t consumed_ = 0;
    // The latest gap: stream positions the render thread could not store.
    std::int64_t gapStart_ = 0;
    std::int64_t gapEnd_ = 0;
    // Dropped samples up to here have been reported.
    std::int64_t reportedUpTo_ = 0;
    std::uint32_t nextStartId_ = 0;
    std::optional<TakeFifo::Mark> heldMark_;
    std::optional<PendingStart> pending_;
    std::unique_ptr<AudioFileWriting> take_;
    std::vector<float> silence_;
};

} // namespace Vorn::DAW
