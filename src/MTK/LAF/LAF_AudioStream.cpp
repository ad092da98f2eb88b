/*
 * Plays a file from blocks kept in memory, so that Read copies samples without touching the file.
 * Read publishes the block it needs next and signals the feed condition; FeedLoad, run by the
 * feeding thread, loads that block and its neighbour in the play direction. Hot positions pin
 * their blocks, so jumps to them find data ready. Bind must come first, since it sets up the
 * blocks and the lengths. SharedStreamFeeder is one thread that serves the streams added to it.
 */
#include "MTK/LAF/LAF_AudioStream.h"

#include <algorithm>
#include <cstring>

#include "Platform/Sync/OSSpinLock.h"

namespace LAF {

AudioStream::AudioStream() = default;

AudioStream::~AudioStream()
{
    // Remove waits for the feeder's lock, so a load in progress on this stream ends before its
    // members go.
    if (feeder_)
        feeder_->Remove(this);
}

int AudioStream::NumChannels() { return reader_ ? reader_->NumChannels() : 2; }

void AudioStream::Bind(AudioFileReader* reader, ThreadCondition* condition, bool small, bool noHotPositions)
{
    Bind(reader, condition, small ? 5120 : 40960, small ? 3 : 5, noHotPositions ? 0 : 6);
}

// Replaces the blocks without a lock, so neither Read nor FeedLoad may run on this stream
// meanwhile. The reader is not owned and has to outlive its use here.
void AudioStream::Bind(AudioFileReader* reader, ThreadCondition* condition, int blockFrames, int buffers,
                       int hotPositions)
{
    reader_ = reader;
    hotPositions_ = std::max(0, hotPositions);
    hotBlocks_ = std::make_unique<std::atomic<long>[]>(static_cast<size_t>(hotPositions_));
    // -1 marks a position that is not set.
    for (int i = 0; i < hotPositions_; ++i)
        hotBlocks_[static_cast<size_t>(i)].store(-1);
    blockFrames_ = std::max(4, blockFrames);
    blocks_.clear();
    // One extra buffer for each hot position, so pinned blocks do not use up the streaming ones.
    for (int i = 0; i < std::max(1, buffers) + hotPositions_; ++i) {
        blocks_.push_back(std::make_unique<StreamBuffer>());
        blocks_.back()->SetMaxFrames(blockFrames_);
    }
    if (reader_)
        reader_->SetMaxFrames(blockFrames_);
    requestedBlock_.store(0);
    // Differs from the requested block 0, so the first FeedLoad loads the start of the file.
    fedBlock_ = -1;
    requestedReverse_.store(false);
    feedReverse_ = false;
    lastBuffer_ = -1;
    frames_ = reader_ ? reader_->DurationFrames() : 0;
    // Rounds up: 100000 frames in blocks of 40960 make 3 blocks, the last one partly filled.
    blockCount_ = static_cast<long>((frames_ + static_cast<unsigned long>(blockFrames_) - 1) /
                                    static_cast<unsigned long>(blockFrames_));
    feedCondition_.store(condition, std::memory_order_release);
}

void AudioStream::SetHotPosition(unsigned long frame, int n)
{
    if (n < 0 || n >= hotPositions_ || blockFrames_ == 0)
        return;
    hotBlocks_[static_cast<size_t>(n)].store(static_cast<long>(frame / static_cast<unsigned long>(blockFrames_)),
                                             std::memory_order_release);
    // Set after the block number, so a feeder that sees the flag also sees the new position.
    hotChanged_.store(true, std::memory_order_release);
    if (auto* condition = feedCondition_.load(std::memory_order_acquire))
        condition->Signal();
}

void AudioStream::AddToSharedStreamFeed()
{
    inSharedFeed_ = true;
    SharedStreamFeeder::Shared().Add(this);
}

void AudioStream::UseFeedCondition(ThreadCondition* condition)
{
    feedCondition_.store(condition, std::memory_order_release);
}

// Returns false, with silence, when the range runs past the end. True does not mean that every
// frame was loaded: missing ones are silent.
bool AudioStream::Read(float** channels, unsigned long position, unsigned long frames, bool reverse)
{
    std::memset(channels[0], 0, sizeof(float) * frames);
    std::memset(channels[1], 0, sizeof(float) * frames);
    if (position + frames > frames_ || blocks_.empty())
        return false;
    float* out[2] = {channels[0], channels[1]};
    unsigned long pos = position, remaining = frames;
    // Consecutive reads mostly stay in one block, so the last one used is tried first.
    if (lastBuffer_ >= 0)
        blocks_[static_cast<size_t>(lastBuffer_)]->CopyAndIncrement(out, pos, remaining);
    // Repeats the pass because the following block may sit in an earlier slot: a range that starts
    // in slot 3 and goes on in slot 1 needs two passes.
    while (remaining > 0) {
        bool copied = false;
        for (size_t i = 0; i < blocks_.size() && remaining > 0; ++i) {
            if (blocks_[i]->CopyAndIncrement(out, pos, remaining)) {
                lastBuffer_ = static_cast<int>(i);
                copied = true;
            }
        }
        if (!copied)
            break; // what no loaded block holds stays silent
    }
    // The copies have moved pos on, so this names the first block still missing, or the one where
    // the next forward read begins. At the end of the file it can equal blockCount_, which
    // HadToReadBlock turns away.
    const long block = static_cast<long>(pos / static_cast<unsigned long>(blockFrames_));
    requestedBlock_.store(block, std::memory_order_release);
    requestedReverse_.store(reverse, std::memory_order_release);
    auto* condition = feedCondition_.load(std::memory_order_acquire);
    // Signals when the request changes rather than on each read.
    if (condition && (block != signalledBlock_ || reverse != signalledReverse_)) {
        signalledBlock_ = block;
        signalledReverse_ = reverse;
        condition->Signal();
    }
    return true;
}

// Returns whether a requested block or its neighbour was read; loads for hot positions do not
// count.
bool AudioStream::FeedLoad()
{
    feedReverse_ = requestedReverse_.load(std::memory_order_acquire);
    bool read = false;
    const long requested = requestedBlock_.load(std::memory_order_acquire);
    if (requested != fedBlock_) {
        // Set before loading, because ChooseVictim measures distance from it.
        fedBlock_ = requested;
        const bool current = HadToReadBlock(fedBlock_);
        const bool next = HadToReadBlock(fedBlock_ + (feedReverse_ ? -1 : 1));
        // Kept as two separate calls so that the neighbour is loaded even when the current block
        // was read.
        read = current || next;
    }
    if (hotChanged_.exchange(false, std::memory_order_acq_rel))
        LoadHotPositions();
    return read;
}

int AudioStream::FindLoaded(long block) const
{
    for (size_t i = 0; i < blocks_.size(); ++i)
        if (blocks_[i]->Loaded() && blocks_[i]->BlockIndex() == block)
            return static_cast<int>(i);
    return -1;
}

// An empty buffer is preferred; hot ones are passed over, and -1 means that all are hot.
int AudioStream::ChooseVictim() const
{
    int first = -1;
    for (size_t i = 0; i < blocks_.size(); ++i) {
        if (blocks_[i]->hot)
            continue;
        if (first < 0)
            first = static_cast<int>(i);
        if (!blocks_[i]->Loaded())
            return static_cast<int>(i);
    }
    // Every free buffer is loaded: evict the block farthest behind the play direction
    // (ten times the weight of one as far ahead). The play block itself scores 0.
    int best = -1;
    long bestScore = 0;
    for (size_t i = 0; i < blocks_.size(); ++i) {
        if (blocks_[i]->hot)
            continue;
        const long d = blocks_[i]->BlockIndex() - fedBlock_;
        // Playing forward at block 10, block 8 scores 20 and block 13 scores 3, so block 8 goes
        // first.
        const long score = feedReverse_ ? (d > 0 ? 10 * d : -d) : (d < 0 ? -10 * d : d);
        if (score > bestScore) {
            bestScore = score;
            best = static_cast<int>(i);
        }
    }
    return best >= 0 ? best : first;
}

// The block must be below blockCount_, or frames_ - first would wrap around. EndLoad is given the
// result, so the buffer knows whether its samples are valid.
bool AudioStream::LoadInto(int buffer, long block, unsigned long frameCount)
{
    StreamBuffer& target = *blocks_[static_cast<size_t>(buffer)];
    const unsigned long first = static_cast<unsigned long>(block) * static_cast<unsigned long>(blockFrames_);
    target.BeginLoad(first, frameCount, block);
    // Only frames inside the file are read; the rest of the block is silence.
    const unsigned long inFile = std::min<unsigned long>(frameCount, frames_ - first);
    float* samples[2] = {target.Samples()[0], target.Samples()[1]};
    const bool ok = reader_ && reader_->Read(samples, first, inFile, false);
    if (ok && inFile < frameCount) {
        std::memset(samples[0] + inFile, 0, sizeof(float) * (frameCount - inFile));
        std::memset(samples[1] + inFile, 0, sizeof(float) * (frameCount - inFile));
    }
    target.EndLoad(ok);
    return ok;
}

// False covers a block outside the file, one already loaded, no free buffer and a failed read.
bool AudioStream::HadToReadBlock(long block)
{
    if (block < 0 || block >= blockCount_ || FindLoaded(block) >= 0)
        return false;
    const int victim = ChooseVictim();
    if (victim < 0)
        return false;
    const unsigned long first = static_cast<unsigned long>(block) * static_cast<unsigned long>(blockFrames_);
    const unsigned long count = std::min<unsigned long>(static_cast<unsigned long>(blockFrames_), frames_ - first);
    return LoadInto(victim, block, count);
}

void AudioStream::LoadHotPositions()
{
    for (int n = 0; n < hotPositions_; ++n) {
        const long h = hotBlocks_[static_cast<size_t>(n)].load(std::memory_order_acquire);
        if (h < 0 || h >= blockCount_)
            continue;
        const int loaded = FindLoaded(h);
        if (loaded >= 0) {
            blocks_[static_cast<size_t>(loaded)]->hot = true;
            continue;
        }
        const int victim = ChooseVictim();
        // Asks for a full block even at the end of the file, where LoadInto pads it. In a file of
        // 100000 frames, block 2 has 18080 real frames and 22880 silent ones.
        if (victim >= 0 && LoadInto(victim, h, static_cast<unsigned long>(blockFrames_)))
            blocks_[static_cast<size_t>(victim)]->hot = true;
    }
    // Unpins buffers whose block no hot position names any more; they become available for
    // streaming again. Several positions may share a block, so each is checked.
    for (auto& b : blocks_) {
        if (!b->hot)
            continue;
        bool stillHot = false;
        for (int n = 0; n < hotPositions_; ++n)
            stillHot =
                stillHot || hotBlocks_[static_cast<size_t>(n)].load(std::memory_order_acquire) == b->BlockIndex();
        b->hot = stillHot;
    }
}

SharedStreamFeeder& SharedStreamFeeder::Shared()
{
    static SharedStreamFeeder* feeder = new SharedStreamFeeder(); // never destroyed
    return *feeder;
}

SharedStreamFeeder::SharedStreamFeeder() { thread_.Start(this); }

// The signal wakes a thread blocked in Wait so that it can see the stop request; Stop comes after
// it.
SharedStreamFeeder::~SharedStreamFeeder()
{
    thread_.RequestStop();
    condition_.Signal();
    thread_.Stop();
}

// Points the stream at the shared condition. A later Bind would replace that with its own
// argument, so bind first.
void SharedStreamFeeder::Add(AudioStream* stream)
{
    Platform::SpinLockGuard guard(lock_);
    streams_.push_back(stream);
    stream->feeder_ = this;
    stream->UseFeedCondition(&condition_);
}

void SharedStreamFeeder::Remove(AudioStream* stream)
{
    Platform::SpinLockGuard guard(lock_);
    const auto it = std::find(streams_.begin(), streams_.end(), stream);
    if (it != streams_.end())
        streams_.erase(it);
    stream->feeder_ = nullptr;
}

// Holds the lock for a whole pass, file reads included, so Add and Remove wait until loading is
// done. That wait is what lets a stream be destroyed after Remove.
void SharedStreamFeeder::OnThreadRun()
{
    while (thread_.KeepRunning()) {
        condition_.Wait();
        Platform::SpinLockGuard guard(lock_);
        for (auto* stream : streams_)
            stream->FeedLoad();
    }
}

} // namespace LAF
