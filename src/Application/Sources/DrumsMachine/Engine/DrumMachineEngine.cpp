/*
 * Mixes placed groove parts into audio blocks at the transport's position, and a looping preview
 * that keeps a position of its own. A new song is prepared aside with BatchBegin, BatchAdd and
 * BatchEnd, then swapped in under the spin lock that block processing also takes. Parts that play
 * the same file hand their loaded stream to the new song, so a rebuild need not reopen it. Old
 * songs, parts and previews are detached under the lock but deleted after it is released. Export
 * plays the same parts through file readers of its own.
 */
#include "Application/Sources/DrumsMachine/Engine/DrumMachineEngine.h"

#include <algorithm>
#include <map>
#include <vector>

#include "Application/Sources/DrumsMachine/Engine/DrumMachineEngineSong.h"
#include "Application/Sources/DrumsMachine/Engine/DrumMachineStretch.h"
#include "MTK/LAF/LAF_AudioEAFReader.h"
#include "MTK/LAF/LAF_AudioEAFWriter.h"
#include "MTK/LAF/LAF_AudioStream.h"

using Guard = Platform::SpinLockGuard;

DrumMachineEngine::DrumMachineEngine() : current_(std::make_unique<DMESong>()) {}

// Taking the lock lets a block being mixed finish first. The swapped-out parts are deleted at the
// end of the destructor's body, before the members, so they go before the samples they point to.
DrumMachineEngine::~DrumMachineEngine()
{
    std::vector<std::unique_ptr<DMEPart>> parts;
    {
        Guard guard(lock_);
        parts.swap(current_->parts);
        previewPart_ = nullptr;
        previewActive_ = false;
    }
}

void DrumMachineEngine::BatchBegin()
{
    batch_ = std::make_unique<DMESong>();
    // A batch that was begun and never ended may have left marks behind, which would keep those
    // streams from being reused.
    for (auto& part : current_->parts)
        part->taken = false;
}

// Each current part can give its stream away once. If a groove sounds twice in the old song and
// three times in the new one, two parts inherit streams and the third opens its own.
void DrumMachineEngine::BatchAdd(const std::string& path, int start, int offset, int length, uint32_t reference)
{
    if (!batch_)
        BatchBegin();
    DMEPart* from = nullptr;
    for (auto& part : current_->parts)
        if (!part->taken && part->sample->Path() == path) {
            from = part.get();
            break;
        }
    std::unique_ptr<DMEPart> part;
    if (from) {
        // The groove goes on playing from the stream it has loaded.
        from->taken = true;
        // The stream itself stays with the old part until BatchEnd, because the render thread may
        // still be playing from it.
        part = std::make_unique<DMEPart>(from->sample, start, offset, length, reference);
        part->takenFrom = from;
    } else {
        DMESample* sample = current_->FindSample(path);
        if (!sample)
            sample = batch_->FindSample(path);
        if (!sample) {
            // New samples wait in batchSamples until BatchEnd. Parts hold plain pointers to them,
            // which stay valid when the lists move because each sample is allocated separately.
            batch_->batchSamples.push_back(std::make_unique<DMESample>(path));
            sample = batch_->batchSamples.back().get();
        }
        part = std::make_unique<DMEPart>(sample, start, offset, length, reference);
        part->OpenStream();
    }
    // SetBounceMode reaches only the parts of the current song, so a new part has to pick up the
    // mode here.
    part->bounce = bounce_;
    batch_->parts.push_back(std::move(part));
}

void DrumMachineEngine::BatchEnd()
{
    // Without a batch the current song stays. To install an empty song, BatchBegin must therefore
    // be called even though no BatchAdd follows.
    if (!batch_)
        return;
    // Every opened sample now belongs to the new song; the render thread never reads these
    // lists, only the parts' pointers into them.
    auto& samples = batch_->samples;
    samples = std::move(current_->samples);
    current_->samples.clear();
    for (auto& sample : batch_->batchSamples)
        samples.push_back(std::move(sample));
    batch_->batchSamples.clear();

    std::unique_ptr<DMESong> old;
    {
        // Streams and songs change hands within one hold of the lock, so no block can meet an old
        // part whose stream has already gone.
        Guard guard(lock_);
        for (auto& part : batch_->parts) {
            if (!part->takenFrom)
                continue;
            part->stream = std::move(part->takenFrom->stream);
            part->takenFrom = nullptr;
            // The inherited stream is told the new part's offset, which may differ from that of
            // the part it came from.
            if (part->stream)
                part->stream->SetHotPosition(static_cast<unsigned long>(part->offset), 0);
        }
        previewPart_ = nullptr;
        previewActive_ = false;
        old = std::move(current_);
        current_ = std::move(batch_);
        // Worked out again from the last known position, so the reference fits the new song even
        // if no further block is processed.
        playingReference_.store(ReferenceAt(transportPosition_.load(std::memory_order_relaxed)),
                                std::memory_order_relaxed);
    }
    // Outside the lock: deleting a stream waits for the feeder, which may be reading a file.
    old.reset();
    preview_.reset();
    // Samples no part uses can go only now, since the old song's parts pointed at them until they
    // were deleted above.
    std::erase_if(current_->samples, [this](const std::unique_ptr<DMESample>& sample) {
        return std::none_of(current_->parts.begin(), current_->parts.end(),
                            [&](const std::unique_ptr<DMEPart>& part) { return part->sample == sample.get(); });
    });
}

void DrumMachineEngine::PartsClearAll()
{
    std::vector<std::unique_ptr<DMEPart>> parts;
    {
        Guard guard(lock_);
        parts.swap(current_->parts);
        playingReference_.store(0, std::memory_order_relaxed);
    }
    // A batch under way keeps the streams it was promised.
    if (batch_)
        for (auto& part : batch_->parts)
            if (part->takenFrom) {
                // Without this the batch would be left pointing at parts that are deleted when
                // this method returns.
                part->stream = std::move(part->takenFrom->stream);
                part->takenFrom = nullptr;
                if (part->stream)
                    part->stream->SetHotPosition(static_cast<unsigned long>(part->offset), 0);
            }
    // The parts (and their streams) are deleted here, after the lock.
}

void DrumMachineEngine::SetTransportPosition(int frame)
{
    Guard guard(lock_);
    transportPosition_.store(frame, std::memory_order_relaxed);
    playingReference_.store(ReferenceAt(frame), std::memory_order_relaxed);
}

// Call with the lock held. The range is half open: a part from 0 with an End() of 100 counts at
// frame 99 but not at 100. Where parts overlap the last in the list wins, and 0 means none.
uint32_t DrumMachineEngine::ReferenceAt(int position) const
{
    uint32_t reference = 0;
    for (const auto& part : current_->parts)
        if (part->reference != 0 && position >= part->start && position < part->End())
            reference = part->reference;
    return reference;
}

void DrumMachineEngine::DropPreview()
{
    // The pointer is cleared under the lock first, so the render thread has let go of the part
    // before its stream is deleted.
    if (previewPart_) {
        Guard guard(lock_);
        previewPart_ = nullptr;
        previewActive_ = false;
    }
    preview_.reset();
}

void DrumMachineEngine::PlayPreview(const std::string& path)
{
    DropPreview();
    // An empty path just ends the preview, and previewStarted_ is not called.
    if (path.empty())
        return;
    preview_ = std::make_unique<DMESong>();
    preview_->samples.push_back(std::make_unique<DMESample>(path));
    DMESample* sample = preview_->samples.back().get();
    preview_->parts.push_back(std::make_unique<DMEPart>(sample, 0, 0, sample->Frames(), 0));
    DMEPart* part = preview_->parts.back().get();
    part->OpenStream();
    {
        Guard guard(lock_);
        previewPart_ = part;
        // ProcessPreviewBlock counts this negative position up to 0 in silence before the first
        // read. Later rounds restart at 0, without the lead-in.
        previewPosition_ = -kPreviewLeadInFrames;
        previewActive_ = true;
    }
    // Called with the lock released, so the callback may itself use methods that take it.
    if (previewStarted_ != nullptr)
        previewStarted_();
}

void DrumMachineEngine::SetBounceMode(bool on)
{
    Guard guard(lock_);
    bounce_ = on;
    for (auto& part : current_->parts)
        part->bounce = on;
}

int64_t DrumMachineEngine::GetTotalFramesDuration()
{
    Guard guard(lock_);
    int64_t total = 0;
    // The total is the furthest end, not the sum: parts of 100 frames at 0 and at 50 give 150. An
    // empty song gives 0.
    for (const auto& part : current_->parts)
        total = std::max<int64_t>(total, static_cast<int64_t>(part->start) + part->length);
    return total;
}

bool DrumMachineEngine::RenderOnFile(const std::string& path)
{
    LAF::AudioEAFWriter writer;
    writer.SetMaxFrames(kMaxBlockFrames);
    if (!writer.Open(path.c_str()))
        return false;
    const int64_t total = GetTotalFramesDuration();
    // Readers and buffers of its own: nothing here touches what the render thread uses.
    std::map<DMESample*, std::unique_ptr<LAF::AudioEAFReader>> readers;
    // Parts that play the same sample share one reader.
    for (const auto& part : current_->parts) {
        auto& reader = readers[part->sample];
        if (!reader) {
            reader = std::make_unique<LAF::AudioEAFReader>();
            reader->Open(part->sample->Path().c_str());
            reader->SetMaxFrames(kMaxBlockFrames);
        }
    }
    struct Scratch {
        float channels[2][kMaxBlockFrames];
    };
    std::vector<float> left(kMaxBlockFrames), right(kMaxBlockFrames);
    const auto scratch = std::make_unique<Scratch>();
    bool ok = true;
    for (int64_t position = 0; position < total && ok; position += kMaxBlockFrames) {
        // Cleared for each block, so a gap between parts comes out silent instead of repeating the
        // block before.
        std::fill(left.begin(), left.end(), 0.0f);
        std::fill(right.begin(), right.end(), 0.0f);
        float* channels[2] = {left.data(), right.data()};
        for (const auto& part : current_->parts)
            part->CopySamples(channels, kMaxBlockFrames, static_cast<int>(position), scratch->channels,
                              readers[part->sample].get());
        // The last block is written whole, so a song of two and a half blocks fills three, the
        // rest being silence.
        ok = writer.Write(channels, kMaxBlockFrames);
    }
    // The file only counts once it is complete at its name.
    return writer.Close() && ok;
}

int64_t DrumMachineEngine::GetFramesLength(const std::string& path)
{
    return static_cast<int64_t>(LAF::AudioEAFReader::GetDurationFramesForPath(path.c_str()));
}

bool DrumMachineEngine::Stretch(const std::string& input, const std::string& output, float ratio)
{
    return DrumMachineStretch().SyncStretch(input, output, ratio).finished;
}

void DrumMachineEngine::Process(float* const* channels, int frames, int position)
{
    // scratch_ serves one block at a time, so longer requests are cut up. With a block size of
    // 512, 1200 frames would go as 512, 512 and 176, the position moving along with them.
    for (int done = 0; done < frames; done += kMaxBlockFrames) {
        float* piece[2] = {channels[0] + done, channels[1] + done};
        ProcessBlock(piece, std::min(kMaxBlockFrames, frames - done), position + done);
    }
}

void DrumMachineEngine::ProcessBlock(float* const* channels, int frames, int position)
{
    Guard guard(lock_);
    uint32_t reference = 0;
    // CopySamples stands first in the condition so that parts with reference 0 are mixed too. When
    // no part with a reference sounds, the stored value falls back to 0.
    for (auto& part : current_->parts)
        if (part->CopySamples(channels, frames, position, scratch_) && part->reference != 0)
            reference = part->reference;
    playingReference_.store(reference, std::memory_order_relaxed);
    transportPosition_.store(position, std::memory_order_relaxed);
}

void DrumMachineEngine::ProcessPreview(float* left, float* right, int frames)
{
    for (int done = 0; done < frames; done += kMaxBlockFrames)
        ProcessPreviewBlock(left + done, right + done, std::min(kMaxBlockFrames, frames - done));
}

bool DrumMachineEngine::PreviewIsIdle()
{
    Guard guard(lock_);
    return !previewActive_ || !previewPart_ || previewPart_->length <= 0;
}

void DrumMachineEngine::ProcessPreviewBlock(float* left, float* right, int frames)
{
    Guard guard(lock_);
    // The length test also protects the loop below: with a length of 0 each read would count 0
    // frames and the loop would never end.
    if (!previewActive_ || !previewPart_ || previewPart_->length <= 0)
        return;
    const int length = previewPart_->length;
    int position = previewPosition_ >= length ? 0 : previewPosition_;
    int written = 0;
    // From position -300, a block of 512 leaves its first 300 frames as they are and reads the
    // other 212 from frame 0.
    if (position < 0) { // the lead-in: silence, and the stream is not asked
        const int silent = std::min(frames, -position);
        written += silent;
        position += silent;
    }
    while (written < frames) {
        // Each read stops at the groove's end. With a length of 1000, a block of 256 from position
        // 900 reads 100 frames, then 156 from the start, and the next block goes on at 156.
        const int count = std::min(frames - written, length - position);
        float* read[2] = {scratch_[0], scratch_[1]};
        previewPart_->stream->Read(read, static_cast<unsigned long>(position), static_cast<unsigned long>(count),
                                   false);
        for (int i = 0; i < count; ++i) {
            left[written + i] += scratch_[0][i];
            right[written + i] += scratch_[1][i];
        }
        written += count;
        position += count;
        if (position >= length)
            position = 0;
    }
    previewPosition_ = position;
}
