#pragma once
// Keeps a song in memory as a small ring of 32,768-frame blocks that the main thread loads
// ahead of the audio thread. The audio thread only reads: a block not loaded yet gives
// silence for its part and is named as the next one wanted; the main thread's FeedAudio
// then loads it, one block a call. A block is published only once it is complete, and the
// loader never reuses the record of the block being read, of the next one, or of the loop
// start (so a loop returns without a gap).

#include "Application/Sources/Player/gpoAudioBuffer.h"
#include "Application/Sources/Player/gpoAudioSource.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

class gpoAudioStreamer : public gpoAudioSource {
public:
    static constexpr int kBlockFrames = 32768;
    static constexpr int kRecords = 4;

    gpoAudioStreamer() = default;
    gpoAudioStreamer(const gpoAudioStreamer&) = delete;
    gpoAudioStreamer& operator=(const gpoAudioStreamer&) = delete;
    virtual ~gpoAudioStreamer() = default;

    int32_t GetFramesDuration() override { return static_cast<int32_t>(totalFrames_); }
    // Audio thread: never loads, never blocks; any number of frames.
    int CopyAudio(gpoAudioData& data) override;
    int GetChannels() override { return channels_; }
    // Main thread: loads the loop-start block at once when it is not resident. Blocks are
    // always loaded whole, so the loop end needs no care here.
    void SetLoopPoint(uint64_t start, uint64_t end) override;
    // Main thread: the block reading continues in becomes the next one wanted.
    void SetPosition(uint64_t frame) override;

    // Main thread, once: streams that source (not owned) and loads its first block.
    virtual void SetSource(gpoAudioSource* source);
    // Main thread: loads the next block wanted, or the one after it; 1 when it loaded one.
    virtual int FeedAudio();

    int BlockCount() const { return blockCount_; }
    bool IsLoaded(int block) const;

private:
    struct LoadBuffer {
        gpoAudioBuffer buffer;
        std::atomic<int> block{-1};
    };

    int BlockOf(uint64_t frame) const
    {
        return static_cast<int>((frame / kBlockFrames) % static_cast<uint64_t>(blockCount_));
    }
    int RecordToReuse(int wanted);
    void LoadBlockSource(int record, int block);
    int LoadIfMissing(int block);
    // The record holding a block (-1 when none); block is within [0, BlockCount()).
    std::atomic<int>& RecordOf(int block) const noexcept { return table_[static_cast<std::size_t>(block)]; }

    LoadBuffer records_[kRecords];
    std::unique_ptr<std::atomic<int>[]> table_;
    gpoAudioSource* source_ = nullptr;
    int channels_ = 0;
    int blockCount_ = 0;
    uint64_t totalFrames_ = 0;
    uint64_t loopStart_ = 0;
    std::atomic<int> nextBlock_{0};
    unsigned rotation_ = 0;
};
