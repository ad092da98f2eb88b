#pragma once
// Renders the studio faster than real time on its own thread ("BounceThread") and writes
// the output of graph nodes to audio files: the output meter node for a mixdown, a track
// for freezing it. While it runs the graph renders offline, so the engine's real-time call
// is silent, and the transport is driven from the bounce start.
//
// The bounce is set up and started on the main thread, where re-preparing the graph
// rebuilds its render sequence at once, so the first offline block finds one (JUCE's graph
// would otherwise wait for it while this thread holds the message-manager lock the rebuild
// needs). Each block is rendered under that lock. When the bounce ends on this thread, the
// graph's return to the real-time block size is posted to the main thread.
//
// The lock lives as long as the bouncer, not one block: the main thread still signals a
// lock after handing it over, so a lock on this thread's stack could be gone by then.

#include "DAW/AudioFileWriting.h"
#include "DAW/ThreadedBouncerListener.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace Vorn::DAW {

class Engine;

class ThreadedBouncer : private juce::Thread, private juce::Thread::Listener {
public:
    explicit ThreadedBouncer(Engine& engine);
    ~ThreadedBouncer() override;

    void setListener(ThreadedBouncerListener* listener) { listener_ = listener; }
    // Fast: blocks of 44,096 frames, and one bounced node renders alone; otherwise blocks
    // of 1,024 frames through the whole graph.
    void setFastMode(bool fast);
    // -1 stands for the left or right locator. Set before every bounce: the start adds
    // the five-second tail to the stored end.
    void setBouncerPoints(int start, int end);
    // The node to bounce and where its output goes, replacing those of an earlier bounce.
    void addNodeToBounce(unsigned int uid, const juce::File& file, int bitsPerSample, const juce::String& extension);
    // Called from another thread, the start is posted to the main thread.
    void startBouncing();
    // Main thread: ends the bounce at once; the listener hears an error.
    void abort();
    // Ends the bounce and restores the studio; a second call does nothing.
    void finishBouncing();

    bool isBouncing() const { return isThreadRunning(); }
    std::int64_t getTotalFrames() const { return total_; }
    int getBlockSize() const { return blockSize_; }

private:
    struct Target {
        unsigned int uid = 0;
        juce::File file;
        AudioFileFormat format;
    };

    void run() override;
    // False once the thread is told to exit, which also ends a wait for the lock.
    bool lockMessageThread();
    void exitSignalSent() override;
    void doBouncing();
    void reportError();
    void restoreRealtimeBlockSize();

    Engine& engine_;
    juce::MessageManager::Lock messageThreadLock_;
    std::vector<Target> targets_;
    std::vector<std::unique_ptr<AudioFileWriting>> writers_;
    juce::AudioSampleBuffer renderBuffer_{2, 512};
    juce::MidiBuffer midi_;
    int blockSize_ = 65536;
    std::int64_t rendered_ = 0;
    std::int64_t total_ = 0;
    ThreadedBouncerListener* listener_ = nullptr;
    std::atomic<bool> aborted_{false};
    std::atomic<bool> finished_{true};
    int savedBlockSize_ = 512;
    int startPoint_ = -1;
    int endPoint_ = -1;
    int savedLeft_ = 0;
    int savedRight_ = 0;
    int savedPosition_ = 0;
    bool savedLooping_ = false;
    bool fastMode_ = false;
    // Lets a re-preparation posted to the main thread find out that the bouncer is gone.
    std::shared_ptr<ThreadedBouncer*> self_;
};

} // namespace Vorn::DAW
