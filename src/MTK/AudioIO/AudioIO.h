#pragma once
// What every kind of audio device shares: the buffer-size and route checks, the input mute,
// the split of the hardware input into the delegate's two inputs, the log, the host
// answers (no inter-app host exists on Linux), and the render path through RenderPipeline.
// The kinds (live, offline, null) supply the hardware: opening, starting, stopping, the
// granted buffer, the rate and the channel count.

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "MTK/AudioIO/AudioIOBase.h"
#include "MTK/AudioIO/AudioPlatformTypes.h"
#include "MTK/AudioIO/DeviceLog.h"
#include "MTK/AudioIO/RenderPipeline.h"

class AudiobusIOBase;

class AudioIO : public AudioIOBase, protected RenderPipeline::Stage {
public:
    static constexpr const char* kNoRoute = "NoAudioRouteDetected";
    static constexpr int kMaxFrames = RenderPipeline::kMaxBlockFrames;

    AudioIO(int inputs, int outputs, const AudioIOConfig& config);
    ~AudioIO() override;

    void SetSampleRate(float rate) override;
    int GetSampleRate() override;
    void SetBufferFrames(int frames) override;
    int GetBufferFrames() override;
    int GetMaxBufferFrames() override;
    bool Play() override;
    bool Stop() override;
    bool CanStop() override;
    bool IsRunning() override;
    void Unmute() override;
    void SetAudioActiveInBackground(bool active) override;
    void GetInputRoute(std::string& route) override;
    void GetOutputRoute(std::string& route) override;
    int GetNumInputChannels() override;
    void SetPreferredInputChannel(int channel) override;
    void SetInterAppAudioDescriptions(void* descriptions, int count) override;
    bool IsInterAppConnected() override;
    bool CanRecord() override;
    bool IsHostPlaying() override;
    bool IsHostRecording() override;
    int SendStateToRemoteHost(int event) override;
    void* GetAudioUnitIcon() override;
    std::string GetPlayTimeString() override;
    int GotoHost() override;
    float GetHostTempo() override;
    void SetAudiobusIO(void* adaptor) override;
    bool IsAudiobusConnected() override;
    void* GetAudioUnit() override;
    float GetStreamFormatSampleRate() override;
    float GetCPULoad() const override;
    float GetMaxCPULoad() const override;
    std::string GetSystemInformations() override;
    int GetInputLatencyFrames() override;
    int GetOutputLatencyFrames() override;
    std::string GetLastError() override;

    // "mm:ss" or " h:mm:ss", with ".mmm" when asked.
    static std::string FormattedTimeStringForFrameCount(unsigned long long frames, double sampleRate,
                                                        bool withMilliseconds);

    bool CheckRouteChanged(bool forced);
    void CheckBufferSize();
    // Render-thread blocks actually handed to the delegate, and frames in them.
    uint64_t RenderedBlocks() const noexcept { return renderedBlocks_.load(std::memory_order_relaxed); }
    uint64_t ShortfallFrames() const noexcept { return pipeline_.ShortfallFrames(); }
    const DeviceLog& Log() const noexcept { return log_; }

    // Message thread: when a rendered block was not finite, has the delegate reset its state
    // (the output stays silent until then) and tells the user once for each run of such
    // blocks. True when it did. The live and offline devices call it themselves.
    bool ServiceRenderFault();

protected:
    // Hardware hooks, all called on the message thread.
    // Opens the hardware (again); false with a reason when it cannot.
    virtual bool OpenDevice(std::string& error) = 0;
    virtual bool DeviceIsOpen() = 0;
    // Asks the hardware for a buffer; the hardware's answer comes from DeviceBufferFrames.
    virtual void RequestBufferFrames(int frames) = 0;
    virtual int DeviceBufferFrames() = 0;
    virtual int DeviceRate() = 0;
    virtual int DeviceInputChannels() = 0;
    // Latency of the hardware itself, in its own frames.
    virtual int DeviceInputLatency() { return 0; }
    virtual int DeviceOutputLatency() { return 0; }
    // Starts and stops the callbacks; once StopDevice returns no block is in progress.
    virtual bool StartDevice(std::string& error) = 0;
    virtual void StopDevice() = 0;

    // Finishes construction (a derived constructor calls it last): opens the hardware.
    void Initialize();
    // Called before the callbacks start (audio stopped): sizes the render path for the
    // hardware's rate and block, and logs a rate other than 44,100 Hz once.
    bool PrepareRender(int deviceRate, int deviceBlockFrames);
    // One hardware callback, on the render thread.
    void RenderDevice(const float* const* inputs, int numInputs, float* const* outputs, int numOutputs,
                      int frames) noexcept;
    // The hardware went away (on the message thread): stops, reports "NoAudioRouteDetected".
    void DeviceLost(const std::string& reason);
    void SetLastError(const std::string& error);
    // A line for the user, also kept in the log.
    void Notify(const std::string& line);
    // Render thread, once for each fault it raises (no allocating, no locking): a device
    // that services faults on the message thread wakes it here.
    virtual void RenderFaultRaised() noexcept {}
    // True from a block that was not finite until ServiceRenderFault has run.
    bool RenderFaultPending() const noexcept { return renderFault_.load(std::memory_order_acquire) == kFaultRaised; }

    void ProcessBlock(const float* hw1, const float* hw2, float* outL, float* outR, int frames) noexcept override;

    const AudioIOConfig config_;
    const int inputs_;
    const int outputs_;
    DeviceLog log_;
    std::atomic<bool> running_{false};

private:
    void GuardOutput(float* outL, float* outR, int frames) noexcept;
    void StoreRoutes(const std::string& input, const std::string& output);
    // The route names the open hardware stands for, or "NoAudioRouteDetected".
    std::string CurrentInputRoute();
    std::string CurrentOutputRoute();

    double sampleRate_ = 44100.0;
    int bufferFrames_ = 1024;
    int preferredBufferFrames_ = 1024;
    std::string inputRoute_, outputRoute_;
    bool activeInBackground_ = false;
    bool inForeground_ = true; // a desktop program has no background state
    int loggedDeviceRate_ = 0;
    std::string lastError_;

    std::atomic<bool> inputEnabled_{true};
    std::atomic<bool> inputUnmuted_{false};
    std::atomic<int> preferredInputChannel_{0};
    std::atomic<AudiobusIOBase*> routingAdaptor_{nullptr};
    AudioStreamBasicDescription routingFormat_;

    RenderPipeline pipeline_;
    std::vector<float> in1_, in2_, routingInput_, routingSplit1_, routingSplit2_;
    AudioTimeStamp timeStamp_;
    uint64_t callbackStartNs_ = 0; // render thread: the steady clock when the callback began, or 0 unread
    int framesIntoCallback_ = 0;   // render thread: frames of this callback's earlier blocks
    std::atomic<uint64_t> renderedBlocks_{0};

    // Non-finite output: clean, raised by the render thread (silence until serviced), or
    // reset by the message thread and waiting for the first finite block to end the run.
    static constexpr int kFaultClean = 0, kFaultRaised = 1, kFaultReset = 2;
    std::atomic<int> renderFault_{kFaultClean};
    std::atomic<uint64_t> faultRuns_{0}; // runs of non-finite blocks begun
    uint64_t faultRunsTold_ = 0;         // message thread
    std::atomic<float> cpuLoad_{0.0f}, maxCpuLoad_{0.0f};
    // Frames the load is still metered for, refilled by every read: an unread meter costs
    // no clock read per callback.
    static constexpr int64_t kLoadWatchFrames = 5 * RenderPipeline::kInternalRate;
    mutable std::atomic<int64_t> loadWatchFrames_{0};
    std::atomic<uint64_t> meteredCallbacks_{0};
    void WatchLoad() const;
};
