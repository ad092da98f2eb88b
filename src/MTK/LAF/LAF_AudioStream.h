#pragma once
// A file served to the render thread from blocks held in memory. The render thread only
// copies from loaded blocks (frames no loaded block holds read as silence) and tells the
// feeder thread which block it will need; the feeder loads that block, its neighbour in
// the play direction, and the "hot" blocks the owner pins (a loop's start, so that a jump
// back to it is served at once).

#include <atomic>
#include <memory>
#include <vector>

#include "MTK/LAF/LAF_AudioSource.h"
#include "MTK/LAF/LAF_StreamBuffer.h"
#include "MTK/LAF/LAF_Thread.h"

namespace LAF {

class SharedStreamFeeder;

class AudioStream : public AudioSource {
public:
    AudioStream();
    ~AudioStream() override;
    AudioStream(const AudioStream&) = delete;
    AudioStream& operator=(const AudioStream&) = delete;

    // Render thread: false with silence when the range passes the end; never waits.
    bool Read(float** channels, unsigned long position, unsigned long frames, bool reverse) override;
    unsigned long DurationFrames() override { return frames_; }
    int NumChannels() override;

    // 5,120-frame blocks and 3 buffers when small, else 40,960 and 5; 6 hot positions
    // unless noHotPositions.
    virtual void Bind(AudioFileReader* reader, ThreadCondition* condition, bool small, bool noHotPositions);
    // The reader is not owned and must outlive the stream. Allocates all block memory.
    virtual void Bind(AudioFileReader* reader, ThreadCondition* condition, int blockFrames, int buffers,
                      int hotPositions);

    // Pins the block holding frame as hot position n (0 to hotPositions - 1).
    void SetHotPosition(unsigned long frame, int n);
    void AddToSharedStreamFeed();
    void UseFeedCondition(ThreadCondition* condition);

    // Feeder thread: loads the play block and its neighbour, then the hot blocks; true
    // when a block was read for the play position.
    bool FeedLoad();
    bool HadToReadBlock(long block);
    void LoadHotPositions();

private:
    friend class SharedStreamFeeder;

    int ChooseVictim() const;
    int FindLoaded(long block) const;
    bool LoadInto(int buffer, long block, unsigned long frameCount);

    AudioFileReader* reader_ = nullptr;
    std::vector<std::unique_ptr<StreamBuffer>> blocks_;
    std::atomic<long> requestedBlock_{0};
    long fedBlock_ = -1;
    std::atomic<bool> requestedReverse_{false};
    bool feedReverse_ = false;
    int blockFrames_ = 0;
    int lastBuffer_ = -1;
    long blockCount_ = 0;
    std::atomic<ThreadCondition*> feedCondition_{nullptr};
    long signalledBlock_ = -1;
    bool signalledReverse_ = true;
    unsigned long frames_ = 0;
    std::unique_ptr<std::atomic<long>[]> hotBlocks_;
    int hotPositions_ = 0;
    std::atomic<bool> hotChanged_{false};
    bool inSharedFeed_ = false;
    SharedStreamFeeder* feeder_ = nullptr; // the feeder this stream joined, if any
};

// The one thread that loads the blocks of every stream added to it.
class SharedStreamFeeder : public ThreadDelegate {
public:
    // Created on first use with its thread running; lives for the rest of the run.
    static SharedStreamFeeder& Shared();

    SharedStreamFeeder();
    ~SharedStreamFeeder() override;

    void Add(AudioStream* stream);
    void Remove(AudioStream* stream);
    void OnThreadRun() override;

private:
    Thread thread_;
    ThreadCondition condition_;
    std::vector<AudioStream*> streams_;
    std::atomic<int32_t> lock_{0};
};

} // namespace LAF
