/*
 * Renders an input file through the render path into a WAV file, block by block on its own thread.
 * OpenDevice checks the input and the options and keeps the reader; StartDevice launches the
 * thread, which runs RenderAll and passes its result to Finish. The outcome is shared with other
 * threads under mutex_, while stopRequested_ ends the loop early. A pending render fault holds the
 * thread until the message thread has serviced it.
 */
#include "MTK/AudioIO/OfflineAudioIO.h"

#include <chrono>
#include <cmath>
#include <vector>

#include <juce_core/juce_core.h>

#include "MTK/AudioIO/OfflineOutputFile.h"
#include "MTK/AudioIO/WavFileWriter.h"
#include "MTK/LAF/LAF_AudioEAFReader.h"

OfflineAudioIO::OfflineAudioIO(int inputs, int outputs, const AudioIOConfig& config) : AudioIO(inputs, outputs, config)
{
    self_ = this;
    Initialize();
}

OfflineAudioIO::~OfflineAudioIO()
{
    // The render thread works on this object's members, so it has to end before they are
    // destroyed.
    Stop();
    log_.Add("AudioIO Close");
}

bool OfflineAudioIO::OpenDevice(std::string& error)
{
    // The input never changes: a file that could not be read is not tried (nor reported)
    // a second time.
    if (!openError_.empty()) {
        error = openError_;
        return false;
    }
    reader_ = std::make_unique<LAF::AudioEAFReader>();
    const auto& options = config_.offline;
    if (!reader_->Open(options.inputPath.c_str())) {
        error = openError_ = "cannot read the input file " + options.inputPath + ": " + reader_->LastError();
        reader_.reset();
        return false;
    }
    if (reader_->DurationFrames() == 0) {
        error = openError_ = NoAudioError();
        reader_.reset();
        return false;
    }
    if (reader_->FileSampleRate() != RenderPipeline::kInternalRate && !options.convertSampleRate) {
        // Unlike the two failures above, this refusal and those below leave openError_ empty, so
        // they are checked afresh at each attempt.
        error = "the input file runs at " + std::to_string(reader_->FileSampleRate()) + " Hz and conversion is off";
        reader_.reset();
        return false;
    }
    if (options.bitsPerSample != 16 && options.bitsPerSample != 24 && options.bitsPerSample != 32) {
        error = "output bits per sample must be 16, 24 or 32";
        reader_.reset();
        return false;
    }
    if (const std::string refused = OfflineOutputFile::RefusalReason(options.outputPath, options.inputPath);
        !refused.empty()) {
        error = "cannot write " + options.outputPath + ": " + refused;
        reader_.reset();
        return false;
    }
    if (reader_->FileSampleRate() != RenderPipeline::kInternalRate)
        log_.Add("AudioIO Input file rate %d Hz, converting to %d Hz", reader_->FileSampleRate(),
                 RenderPipeline::kInternalRate);
    RequestBufferFrames(config_.bufferFrames);
    return true;
}

bool OfflineAudioIO::DeviceIsOpen() { return reader_ != nullptr; }

// Rounds up, so 441 becomes 444; 0 is lifted to 4, and anything above kMaxFrames is cut to it.
void OfflineAudioIO::RequestBufferFrames(int frames)
{
    // Any block the system can render: a multiple of 4 up to the limit.
    blockFrames_ = std::clamp((frames + 3) / 4 * 4, 4, kMaxFrames);
}

int OfflineAudioIO::DeviceBufferFrames() { return blockFrames_; }
int OfflineAudioIO::DeviceRate() { return RenderPipeline::kInternalRate; }
int OfflineAudioIO::DeviceInputChannels() { return reader_ ? std::min(2, reader_->FileChannels()) : 0; }

bool OfflineAudioIO::StartDevice(std::string& error)
{
    if (!reader_) {
        error = "no input file";
        return false;
    }
    // A render that ended by itself leaves its thread joinable, and assigning a new thread over a
    // joinable one terminates the program.
    if (thread_.joinable())
        thread_.join();
    PrepareRender(RenderPipeline::kInternalRate, blockFrames_);
    {
        // The last run's result is cleared before the thread starts; otherwise WaitUntilFinished
        // would return at once with the old outcome.
        std::lock_guard<std::mutex> lock(mutex_);
        finished_ = false;
        succeeded_ = false;
        failure_.clear();
    }
    stopRequested_.store(false);
    thread_ = std::thread([this] { RunRender(); });
    return true;
}

void OfflineAudioIO::StopDevice()
{
    stopRequested_.store(true);
    if (thread_.joinable())
        thread_.join();
}

std::string OfflineAudioIO::NoAudioError() const
{
    return "the input file " + config_.offline.inputPath + " holds no audio";
}

std::string OfflineAudioIO::Failure() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return failure_;
}

std::string OfflineAudioIO::GetLastError()
{
    // A failure of the render itself takes precedence over the error the base class keeps.
    if (std::string failure = Failure(); !failure.empty())
        return failure;
    return AudioIO::GetLastError();
}

bool OfflineAudioIO::WaitUntilFinished(int timeoutMs)
{
    std::unique_lock<std::mutex> lock(mutex_);
    // The wait releases the mutex, so Finish can take it. A timeout gives false, and a render
    // already finished gives true at once.
    return finishedChanged_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return finished_; });
}

bool OfflineAudioIO::Succeeded() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return succeeded_;
}

void OfflineAudioIO::RunRender()
{
    juce::Thread::setCurrentThreadName("Offline Render Thread");
    // RenderAll's writer and output file are destroyed before Finish announces the result.
    Finish(RenderAll());
}

bool OfflineAudioIO::RenderAll()
{
    const auto& options = config_.offline;
    OfflineOutputFile output(outputFault_);
    WavFileWriter writer(output, RenderPipeline::kInternalRate, 2, options.bitsPerSample);
    if (!output.Open(options.outputPath, options.inputPath))
        return FailRender(output.Error());
    if (!writer.Begin())
        return FailRender(writer.Error());

    const int block = blockFrames_;
    const auto blockLength = static_cast<unsigned long>(block);
    // Half a second gives 22050 frames; a negative tail counts as none.
    const auto tail =
        static_cast<unsigned long>(std::lround(std::max(0.0, options.tailSeconds) * RenderPipeline::kInternalRate));
    reader_->SetMaxFrames(block);
    std::vector<float> inL(static_cast<size_t>(block)), inR(static_cast<size_t>(block));
    std::vector<float> outL(static_cast<size_t>(block)), outR(static_cast<size_t>(block));
    float* inputs[2] = {inL.data(), inR.data()};
    float* outputs[2] = {outL.data(), outR.data()};
    const auto start = std::chrono::steady_clock::now();

    // The file's length is what the reader finds, not what the header claims: a read that
    // meets the real end shortens it, and the render stops there (plus the tail).
    for (unsigned long pos = 0; pos < reader_->DurationFrames() + tail; pos += blockLength) {
        // A stop returns false without a reason, so Succeeded is false while Failure stays empty.
        if (stopRequested_.load())
            return false;
        const unsigned long inputFrames = reader_->DurationFrames();
        // With 1000 input frames and blocks of 512, the second block takes 488 from the file. In
        // the tail it is 0, and silence is rendered.
        const unsigned long fromFile = pos < inputFrames ? std::min(blockLength, inputFrames - pos) : 0;
        // Cleared for each block, or samples of the previous one would remain behind a short read.
        std::fill(inL.begin(), inL.end(), 0.0f);
        std::fill(inR.begin(), inR.end(), 0.0f);
        if (fromFile > 0 && !reader_->Read(inputs, pos, fromFile, false))
            return FailRender("the input file " + options.inputPath + " could not be read to its end");
        if (reader_->DurationFrames() == 0)
            return FailRender(NoAudioError());
        // Worked out again after the read, which may have shortened the duration.
        const unsigned long total = reader_->DurationFrames() + tail;
        if (pos >= total)
            break; // the data ended right at this block
        RenderDevice(inputs, 2, outputs, 2, block);
        if (RenderFaultPending() && !AwaitFaultService())
            return false;
        // A full block is rendered, but the file gets just what remains: 488 frames at position
        // 512 of 1000.
        const int keep = static_cast<int>(std::min(blockLength, total - pos));
        if (!writer.Write(outputs, keep))
            return FailRender(writer.Error());
        // Each deadline counts from the fixed start, so a late wake-up does not add to the next:
        // frame 22050 is due half a second in.
        if (options.realTime)
            std::this_thread::sleep_until(start + std::chrono::duration<double>(static_cast<double>(pos + blockLength) /
                                                                                RenderPipeline::kInternalRate));
    }
    if (!writer.Finish())
        return FailRender(writer.Error());
    // The commit comes after every block and the writer's end have succeeded; earlier exits leave
    // without it.
    return output.Commit() || FailRender(output.Error());
}

// Returns false so that callers can record the reason and leave in one statement.
bool OfflineAudioIO::FailRender(const std::string& reason)
{
    std::lock_guard<std::mutex> lock(mutex_);
    failure_ = reason;
    return false;
}

bool OfflineAudioIO::AwaitFaultService()
{
    // The block just written was silenced; the delegate is reset on the message thread
    // before the next one, so a render gives the same bytes every time.
    juce::MessageManager::callAsync([self = self_] {
        if (auto* device = self.get())
            device->ServiceRenderFault();
    });
    while (RenderFaultPending()) {
        // StopDevice may be blocking the message thread in join(), and the posted service could
        // then not run; this check lets the wait end.
        if (stopRequested_.load())
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void OfflineAudioIO::Finish(bool success)
{
    // Cleared before finished_ is published, so a woken waiter does not find the device still
    // marked as running.
    running_.store(false);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        finished_ = true;
        succeeded_ = success;
    }
    finishedChanged_.notify_all();
    if (config_.offline.onFinished) {
        // Posted instead of called here: a handler that stopped the device from this thread would
        // make the thread join itself.
        juce::MessageManager::callAsync([self = self_, success] {
            if (auto* device = self.get())
                if (device->config_.offline.onFinished)
                    device->config_.offline.onFinished(success);
        });
    }
}
