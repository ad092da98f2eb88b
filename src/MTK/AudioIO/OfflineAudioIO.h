#pragma once
// The offline device: the instrument comes from an audio file (mono or stereo, any rate the
// file reader converts, or refused when conversion is off) and the rendered stereo output
// goes to a WAV file (32-bit float, or 24 or 16 bits), block by block on a thread of its
// own. The output is as long as the input really is (where its data ends, whatever its
// header claims) plus the tail; the last block is padded with silence and cut back when
// written. A file that yields no audio fails with a reason. The output file is replaced
// only by a complete render (OfflineOutputFile); a path it must not write over is refused
// when the device opens. Nothing depends on timing, so two runs give the same bytes; paced
// mode only waits a block's duration between blocks.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include <juce_events/juce_events.h>

#include "MTK/AudioIO/AudioIO.h"
#include "MTK/AudioIO/OfflineOutputFile.h"

namespace LAF {
class AudioEAFReader;
}

class OfflineAudioIO : public AudioIO {
public:
    OfflineAudioIO(int inputs, int outputs, const AudioIOConfig& config);
    ~OfflineAudioIO() override;

    // Waits up to timeoutMs for the run to end; true when it has (finished or stopped).
    bool WaitUntilFinished(int timeoutMs);
    // True once a run wrote its whole output file.
    bool Succeeded() const;
    // Why the last run did not write its file, when it says (empty when stopped or fine).
    std::string Failure() const;
    // Why the last run did not finish, or else the device's own last error.
    std::string GetLastError() override;
    // For tests: a fault for the output file's writes (a full disk, say).
    void SetOutputWriteFault(OfflineOutputFile::WriteFault fault) { outputFault_ = std::move(fault); }

protected:
    bool OpenDevice(std::string& error) override;
    bool DeviceIsOpen() override;
    void RequestBufferFrames(int frames) override;
    int DeviceBufferFrames() override;
    int DeviceRate() override;
    int DeviceInputChannels() override;
    bool StartDevice(std::string& error) override;
    void StopDevice() override;

private:
    void RunRender();
    bool RenderAll();
    // Waits until the message thread has serviced a non-finite block; false when stopped first.
    bool AwaitFaultService();
    // Keeps the reason and returns false.
    bool FailRender(const std::string& reason);
    void Finish(bool success);
    std::string NoAudioError() const;

    std::unique_ptr<LAF::AudioEAFReader> reader_;
    int blockFrames_ = 256;
    std::thread thread_;
    std::atomic<bool> stopRequested_{false};
    mutable std::mutex mutex_;
    std::condition_variable finishedChanged_;
    bool finished_ = true;
    bool succeeded_ = false;
    std::string failure_;
    std::string openError_; // message thread
    OfflineOutputFile::WriteFault outputFault_;

    JUCE_DECLARE_WEAK_REFERENCEABLE(OfflineAudioIO)
    juce::WeakReference<OfflineAudioIO> self_;
};
