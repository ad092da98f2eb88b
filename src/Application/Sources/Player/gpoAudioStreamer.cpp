/*
 * Serves a long source from a small set of block-sized records, so that CopyAudio never calls the
 * source itself. The loading side, FeedAudio and SetLoopPoint, fills records and publishes them in
 * table_, which maps each block to its record or to -1. CopyAudio looks blocks up there, plays
 * silence for those not loaded, and names in nextBlock_ the block it needs next, which FeedAudio
 * then loads. The release and acquire pairs on the table, the records and nextBlock_ order the
 * samples between the two sides.
 */
#include "Application/Sources/Player/gpoAudioStreamer.h"

#include <algorithm>

void gpoAudioStreamer::SetSource(gpoAudioSource* source)
{
    // Buffers and table are torn down without any handshake, so neither CopyAudio nor FeedAudio
    // may run during this call.
    for (auto& r : records_) {
        r.buffer.Free();
        r.block.store(-1, std::memory_order_relaxed);
    }
    table_.reset();
    source_ = source;
    channels_ = source ? source->GetChannels() : 0;
    totalFrames_ = source ? static_cast<uint64_t>(std::max(source->GetFramesDuration(), 0)) : 0;
    // Rounds up, so a source of two and a half blocks has three. An empty or null source has none,
    // and the other methods then return early.
    blockCount_ = static_cast<int>((totalFrames_ + kBlockFrames - 1) / kBlockFrames);
    if (blockCount_ == 0)
        return;
    for (auto& r : records_)
        r.buffer.AllocateAndUse(kBlockFrames, channels_);
    table_ = std::make_unique<std::atomic<int>[]>(static_cast<std::size_t>(blockCount_));
    // The entries must be -1 before any lookup, as 0 would name the first record.
    for (int b = 0; b < blockCount_; ++b)
        RecordOf(b).store(-1, std::memory_order_relaxed);
    nextBlock_.store(0, std::memory_order_relaxed);
    rotation_ = 0;
    // This already loads the first block, on the calling thread, so the table, the buffers and
    // nextBlock_ have to be ready by now.
    SetLoopPoint(0, totalFrames_);
    SetPosition(0);
}

bool gpoAudioStreamer::IsLoaded(int block) const
{
    return block >= 0 && block < blockCount_ && RecordOf(block).load(std::memory_order_acquire) >= 0;
}

int gpoAudioStreamer::RecordToReuse(int wanted)
{
    // Acquire: what the reader read before naming its next block is behind us.
    const int next = nextBlock_.load(std::memory_order_acquire);
    // The loop start stays loaded so that a jump back finds its audio. If it is block 0 and the
    // reader needs 5, then 0, 5 and 6 are kept and a record holding 4 can be reused.
    const int protectedBlocks[] = {BlockOf(loopStart_), next, (next + 1) % blockCount_};
    for (int tries = 0; tries < kRecords; ++tries) {
        const int r = static_cast<int>(rotation_++ % kRecords);
        const int held = records_[r].block.load(std::memory_order_relaxed);
        // An empty record, or one already marked with the wanted block, is taken at once.
        if (held < 0 || held == wanted ||
            std::find(std::begin(protectedBlocks), std::end(protectedBlocks), held) == std::end(protectedBlocks))
            return r;
    }
    return static_cast<int>(rotation_++ % kRecords); // unreachable: three blocks guard at most three records
}

void gpoAudioStreamer::LoadBlockSource(int record, int block)
{
    auto& r = records_[record];
    const int old = r.block.load(std::memory_order_relaxed);
    // Leave the table before the data is overwritten...
    if (old >= 0)
        RecordOf(old).store(-1, std::memory_order_release);
    r.block.store(-1, std::memory_order_release);
    const uint64_t first = static_cast<uint64_t>(block) * kBlockFrames;
    r.buffer.position = first;
    // The last block may be short: with two and a half blocks in total, block 2 asks for only half
    // a block. Old samples beyond it are not reached, because CopyAudio stops at totalFrames_.
    r.buffer.frames = static_cast<int32_t>(std::min<uint64_t>(kBlockFrames, totalFrames_ - first));
    // A failed read becomes silence and is still published as loaded, so it is not tried again
    // while the record keeps the block.
    if (source_->CopyAudio(r.buffer) != 1)
        r.buffer.Silence();
    r.buffer.frames = kBlockFrames;
    // ...and enter it only once the block is complete.
    r.block.store(block, std::memory_order_release);
    RecordOf(block).store(record, std::memory_order_release);
}

int gpoAudioStreamer::LoadIfMissing(int block)
{
    if (IsLoaded(block))
        return 0;
    LoadBlockSource(RecordToReuse(block), block);
    return 1;
}

void gpoAudioStreamer::SetLoopPoint(uint64_t start, uint64_t)
{
    // The end of the loop is not used; only the block at its start is held ready.
    loopStart_ = start;
    if (blockCount_ > 0)
        LoadIfMissing(BlockOf(start));
}

void gpoAudioStreamer::SetPosition(uint64_t frame)
{
    if (blockCount_ > 0)
        nextBlock_.store(BlockOf(frame), std::memory_order_relaxed);
}

// Loads at most one block per call and returns 1 if it did, so a caller can repeat until 0 says
// that the next two blocks are present.
int gpoAudioStreamer::FeedAudio()
{
    if (blockCount_ == 0)
        return 0;
    const int next = nextBlock_.load(std::memory_order_acquire) % blockCount_;
    if (LoadIfMissing(next))
        return 1;
    // After the last block reading wraps to the first: a loop over the whole song.
    return LoadIfMissing((next + 1) % blockCount_);
}

int gpoAudioStreamer::CopyAudio(gpoAudioData& data)
{
    if (blockCount_ == 0 || data.position >= totalFrames_ || data.frames <= 0)
        return 0;
    uint64_t count = static_cast<uint64_t>(data.frames);
    if (data.position + count > totalFrames_) {
        // With 1000 frames in total, a request for 256 at 900 gets 100 frames of audio, and the
        // other 156 stay silent from here.
        data.Silence();
        count = totalFrames_ - data.position;
    }
    const uint64_t end = data.position + count;
    int missing = -1;
    bool copied = false;
    gpoAudioData part;
    // The part walks through the caller's buffers while the caller's own pointers stay put.
    part.CopyReferences(data);
    for (uint64_t at = data.position; at < end;) {
        const int block = static_cast<int>(at / kBlockFrames);
        // Each pass ends at a block boundary. If blocks held 100 frames, a request for 100 at 250
        // would take 50 from offset 50 of block 2, then 50 from the start of block 3.
        const uint64_t blockEnd = std::min<uint64_t>(end, static_cast<uint64_t>(block + 1) * kBlockFrames);
        const int n = static_cast<int>(blockEnd - at);
        part.frames = n;
        const int record = RecordOf(block).load(std::memory_order_acquire);
        // The record must also name this block, since it may have been taken for another one after
        // the table was read.
        if (record >= 0 && records_[record].block.load(std::memory_order_acquire) == block) {
            part.CopyData(records_[record].buffer, static_cast<int>(at % kBlockFrames), n);
            copied = true;
        } else {
            part.Silence();
            // Only the first gap is remembered, as it is the earliest audio the loader should
            // supply.
            if (missing < 0)
                missing = block;
        }
        part.IncrementReferences(n);
        at = blockEnd;
    }
    // Reading continues in the block holding the next frame, or waits for a missing one.
    nextBlock_.store(missing >= 0 ? missing : BlockOf(end), std::memory_order_release);
    // One loaded part is enough for 1, even when other parts were silent.
    return copied ? 1 : 0;
}
