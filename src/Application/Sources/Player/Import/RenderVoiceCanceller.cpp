/*
 * Copies audio piece by piece from a repeating timer, so the run loop can serve other work between
 * chunks. copyFrom opens both files, prepares the canceller and starts the timer; timedCopyChunk
 * then reads, processes and writes until copied_ reaches total_. A copy ends as done, failed or
 * aborted, and the delegate hears which of done or failed applies.
 */
#include "Application/Sources/Player/Import/RenderVoiceCanceller.h"

#include <algorithm>
#include <filesystem>

RenderVoiceCanceller::~RenderVoiceCanceller()
{
    timer_.stop();
    terminateFileCopy();
}

bool RenderVoiceCanceller::copyFrom(const std::string& source, const std::string& destination, bool doVoiceCancel)
{
    enableCanceller_ = doVoiceCancel;
    uint32_t frames = 0;
    int channels = 0;
    if (!reader_.OpenRead(source.c_str(), &frames, &channels))
        return false;
    std::error_code ignored;
    std::filesystem::remove(destination, ignored);
    if (!writer_.OpenWrite(destination.c_str(), channels)) {
        reader_.Close();
        return false;
    }
    destinationPath_ = destination;
    canceller_.Initialize();
    canceller_.SetSampleRate(44100.0f);
    canceller_.SetMaxBufferSize(kCancellerBlock);
    channels_ = channels;
    buffer_.Allocate(kChunkFrames, channels);
    total_ = static_cast<int>(frames);
    copied_ = 0;
    timer_.start(0.01, true, [this] { timedCopyChunk(); });
    return true;
}

void RenderVoiceCanceller::timedCopyChunk()
{
    // A song of 250,000 frames takes three ticks: 102,400, 102,400 and 45,200. An empty song gives
    // 0, skips reading and writing, and is done on the first tick.
    const int n = std::min(total_ - copied_, kChunkFrames);
    buffer_.frames = n;
    buffer_.channels = channels_;
    if (n > 0 && reader_.Read(buffer_) != 1) {
        fail();
        return;
    }
    if (enableCanceller_ && channels_ > 1) {
        // Blocks stay within the size given to SetMaxBufferSize. A full chunk is exactly 400
        // blocks, while 45,200 frames end with a short one of 144. Input and output point at the
        // same samples, so the buffer is changed in place.
        for (int start = 0; start < n; start += kCancellerBlock) {
            const int block = std::min(kCancellerBlock, n - start);
            float* io[2] = {buffer_.data[0] + start, buffer_.data[1] + start};
            const float* in[2] = {io[0], io[1]};
            canceller_.Process(in, io, block);
        }
    }
    if (n > 0 && writer_.Write(buffer_) != 1) { // a full disk fails the copy as a read error does
        fail();
        return;
    }
    copied_ += n;
    if (total_ > 0 && delegate_)
        delegate_->renderVoiceCancellerProgress(static_cast<float>(copied_) / static_cast<float>(total_));
    if (copied_ == total_) {
        // Closes the files before the delegate is told, because it may hand the finished file on
        // at once, as ToRecorderTask does.
        terminateFileCopy();
        if (delegate_)
            delegate_->renderVoiceCancellerDone();
    }
}

void RenderVoiceCanceller::fail()
{
    terminateFileCopy();
    std::error_code ignored;
    std::filesystem::remove(destinationPath_, ignored);
    if (delegate_)
        delegate_->renderVoiceCancellerFailed();
}

void RenderVoiceCanceller::terminateFileCopy()
{
    timer_.stop();
    reader_.Close();
    writer_.Close();
    canceller_.Deinitialize();
}

void RenderVoiceCanceller::abort()
{
    timer_.stop();
    // Sent even when no copy is running, so a caller that wants silence detaches its delegate
    // first.
    if (delegate_)
        delegate_->renderVoiceCancellerFailed();
    reader_.Close();
    writer_.Close();
    if (!destinationPath_.empty()) {
        std::error_code ignored;
        std::filesystem::remove(destinationPath_, ignored);
    }
}
