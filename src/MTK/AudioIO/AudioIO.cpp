/*
 * Opens, starts and stops an audio device, tracks its route and block size, and renders its blocks
 * through a delegate. The device's callback enters at RenderDevice, which hands the buffers and
 * this object to the pipeline; ProcessBlock then chooses the input, calls the delegate and guards
 * the result. PrepareRender has to come before rendering. The control side and the callback share
 * atomics: the delegate, the routing adaptor, the mute, the load meter and the fault state. After
 * a non-finite block the output stays silent until ServiceRenderFault has run, so the control side
 * must keep calling it.
 */
#include "MTK/AudioIO/AudioIO.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstring>
#include <iostream>
#include <thread>

#include "MTK/InterAppAudio/AudiobusIOBase.h"
#include "Platform/Denormals/ScopedNoDenormals.h"

namespace {
// Zero bytes are 0.0f, so a byte fill will do.
void Clear(float* p, int frames) noexcept { std::memset(p, 0, sizeof(float) * static_cast<size_t>(frames)); }
// All ones for an infinity or a NaN (all its exponent bits set: one more carries into the
// sign bit), else zero. Integer arithmetic only: the loops below, four samples at a time
// (a block is a multiple of four frames), have no branch and run as vector code.
uint32_t NonFiniteMask(float x) noexcept
{
    // An infinity, 0x7f800000, becomes 0x80000000 after the addition; the shift leaves 1 and 0 - 1
    // is all ones. For 1.0f, 0x3f800000 becomes 0x40000000 and the shift leaves 0. The sign bit is
    // masked off first so that it cannot pass for the carry.
    return 0u - (((std::bit_cast<uint32_t>(x) & 0x7f800000u) + 0x00800000u) >> 31);
}

// The device boundary: a sample that is not a number (or is infinite) enters as silence.
void CopyFinite(float* __restrict to, const float* __restrict from, int frames) noexcept
{
    // Works in whole groups, so frames must be a multiple of four, and the two buffers must not
    // overlap.
    for (int i = 0; i < frames; i += 4)
        for (int k = i; k < i + 4; ++k)
            to[k] = std::bit_cast<float>(std::bit_cast<uint32_t>(from[k]) & ~NonFiniteMask(from[k]));
}

// The block is read to its end rather than left at the first non-finite sample: such a
// block is the rare one.
bool AllFinite(const float* p, int frames) noexcept
{
    // One accumulator for each position in the group keeps the four lanes independent; they are
    // joined once at the end.
    uint32_t any[4] = {};
    for (int i = 0; i < frames; i += 4)
        for (int k = 0; k < 4; ++k)
            any[k] |= NonFiniteMask(p[i + k]);
    return (any[0] | any[1] | any[2] | any[3]) == 0;
}

// 7 gives "07" and 12 stays "12"; longer numbers keep all their digits.
std::string TwoDigits(int value)
{
    if (value == 0)
        return "00";
    return (value < 10 ? "0" : "") + std::to_string(value);
}
} // namespace

// The work buffers get their largest size here, so rendering a block never has to grow them. The
// routing input holds two interleaved channels, hence twice the frames.
AudioIO::AudioIO(int inputs, int outputs, const AudioIOConfig& config)
    : config_(config), inputs_(inputs), outputs_(outputs), in1_(kMaxFrames), in2_(kMaxFrames),
      routingInput_(2 * kMaxFrames), routingSplit1_(kMaxFrames), routingSplit2_(kMaxFrames)
{
    // The preferred size is what was asked for, the other what is in use; they part when the
    // device grants something else.
    preferredBufferFrames_ = bufferFrames_ = std::clamp(config.bufferFrames, 4, kMaxFrames);
}

AudioIO::~AudioIO() = default;

void AudioIO::Initialize()
{
    std::string error;
    // A failed open is not final: the error is kept for GetLastError, and Play tries to open the
    // device again.
    if (!OpenDevice(error)) {
        SetLastError(error);
        log_.Add("AudioIO Open FAILED: %s", error.c_str());
    }
    CheckBufferSize();
    log_.Add("AVAudioSession Initialized");
    log_.Add("AudioIO Open");
}

void AudioIO::SetLastError(const std::string& error) { lastError_ = error; }
std::string AudioIO::GetLastError() { return lastError_; }

void AudioIO::SetSampleRate(float rate)
{
    if (rate == static_cast<float>(sampleRate_))
        return;
    // The whole system renders at 44,100 Hz; other hardware rates are converted instead.
    log_.Add("AudioIO SetSampleRate %d refused, the system runs at %d Hz", static_cast<int>(rate),
             RenderPipeline::kInternalRate);
}

int AudioIO::GetSampleRate() { return static_cast<int>(sampleRate_); }
int AudioIO::GetBufferFrames() { return bufferFrames_; }
int AudioIO::GetMaxBufferFrames() { return kMaxFrames; }

void AudioIO::SetBufferFrames(int frames)
{
    frames = std::clamp(frames, 4, kMaxFrames); // what any block of the system may be
    // Both are set before the device is asked, so that CheckBufferSize below compares the grant
    // with the new request. With no device open these two fields are all that changes.
    bufferFrames_ = preferredBufferFrames_ = frames;
    if (DeviceIsOpen())
        RequestBufferFrames(frames);
    const double rate = DeviceRate() > 0 ? DeviceRate() : sampleRate_;
    log_.Add("AudioIO Setup, Setting BufferSize To: %2.f", frames / rate);
    log_.Add("AudioIO Setup, BufferSize set FAILED, Current BufferSize: %2.f", DeviceBufferFrames() / rate);
    CheckBufferSize();
    CheckRouteChanged(false);
}

void AudioIO::CheckBufferSize()
{
    if (!DeviceIsOpen())
        return; // no hardware, nothing granted: the request stands
    const int current = DeviceBufferFrames();
    // A request for 128 frames granted as 256 sets the size in use to 256 and tells the delegate.
    // The request stays 128, so each later call that still finds 256 logs and tells it again.
    if (current <= 0 || (current == preferredBufferFrames_ && current == bufferFrames_))
        return;
    log_.Add("AudioIO BufferSize Mismatch, desired: %2.f, current: %2.f ", static_cast<double>(preferredBufferFrames_),
             static_cast<double>(current));
    bufferFrames_ = current;
    if (auto* d = delegate.load(std::memory_order_acquire))
        d->OnBufferSizeChanged(this);
}

// Compares the routes of the moment with the stored ones; true means that the input was muted and
// any delegate was told.
bool AudioIO::CheckRouteChanged(bool forced)
{
    const std::string input = CurrentInputRoute();
    const std::string output = CurrentOutputRoute();
    const bool changed = input != inputRoute_ || output != outputRoute_;
    if (!changed && !forced)
        return false;
    // Stored before the delegate is called, so that a check made from inside its handler finds
    // nothing new and does not come round again.
    StoreRoutes(input, output);
    // From here ProcessBlock feeds silence until the next Unmute, after a forced check as well as
    // after a real change.
    inputUnmuted_.store(false, std::memory_order_relaxed);
    log_.Add("AudioRoute Input changed to <%s> (forced %d)", input.c_str(), forced ? 1 : 0);
    log_.Add("AudioRoute Output changed to <%s> (forced %d)", output.c_str(), forced ? 1 : 0);
    if (auto* d = delegate.load(std::memory_order_acquire)) {
        if (changed)
            d->OnAudioRouteChanged(this);
        else
            d->OnAudioPlayWithoutRouteChange();
    }
    return true;
}

void AudioIO::StoreRoutes(const std::string& input, const std::string& output)
{
    inputRoute_ = input;
    outputRoute_ = output;
}

bool AudioIO::Play()
{
    // A second Play while running changes nothing and leaves the last error as it was.
    if (running_.load())
        return false;
    std::string error;
    if (!DeviceIsOpen()) {
        if (!OpenDevice(error)) {
            SetLastError(error);
            log_.Add("AudioIO Play FAILED: %s", error.c_str());
            // With the device closed both routes read as none, so this records the loss and tells
            // the delegate if a route was still stored.
            CheckRouteChanged(false);
            return false;
        }
        // The hardware is back: its route is new, so the input waits for the next unmute.
        CheckBufferSize();
        CheckRouteChanged(false);
    }
    running_.store(true); // before the start: a device may finish its run at once
    if (!StartDevice(error)) {
        // Taken back on failure; otherwise the next Play would be refused as already running.
        running_.store(false);
        SetLastError(error);
        log_.Add("AudioIO Play FAILED: %s", error.c_str());
        return false;
    }
    SetLastError({});
    log_.Add("AudioIO Play");
    return true;
}

bool AudioIO::Stop()
{
    // The flag falls only after the device has stopped, so a Play that comes in between is
    // refused. Stopping when nothing runs still calls StopDevice and returns true.
    StopDevice();
    running_.store(false);
    log_.Add("AudioIO Stop");
    return true;
}

void AudioIO::DeviceLost(const std::string& reason)
{
    // The exchange lets just one caller see true, so the device is not stopped twice when losses
    // are reported together, nor when it was not running.
    if (running_.exchange(false))
        StopDevice();
    SetLastError(reason);
    log_.Add("AudioIO Device lost: %s", reason.c_str());
    log_.Add("AudioRoute Changed, previous route input <%s>, output <%s>", inputRoute_.c_str(), outputRoute_.c_str());
    // With the stored routes emptied, the next check that finds a device sees a change and mutes
    // the input again. The lines above log the old names first, while they still exist.
    StoreRoutes(kNoRoute, kNoRoute);
    if (auto* d = delegate.load(std::memory_order_acquire))
        d->OnAudioRouteChanged(this);
    log_.Add("AudioRoute Changed, current Input route %s", inputRoute_.c_str());
    log_.Add("AudioRoute Changed, current Output route %s", outputRoute_.c_str());
}

// Stopping is allowed only with the program out of the foreground and no background audio asked
// for.
bool AudioIO::CanStop() { return !activeInBackground_ && !inForeground_; }
bool AudioIO::IsRunning() { return running_.load(); }

// Opens the input until the next route change or forced check; repeated calls do nothing.
void AudioIO::Unmute()
{
    if (inputUnmuted_.load())
        return;
    inputUnmuted_.store(true);
    log_.Add("User unmuted");
}

void AudioIO::SetAudioActiveInBackground(bool active) { activeInBackground_ = active; }
std::string AudioIO::CurrentInputRoute()
{
    // A route is named only if the device is open, inputs were asked for and the hardware has
    // some; CheckRouteChanged relies on this to notice a device that went away.
    return DeviceIsOpen() && inputs_ > 0 && DeviceInputChannels() > 0 ? config_.inputRoute : kNoRoute;
}

std::string AudioIO::CurrentOutputRoute() { return DeviceIsOpen() && outputs_ > 0 ? config_.outputRoute : kNoRoute; }
void AudioIO::GetInputRoute(std::string& route) { route = CurrentInputRoute(); }
void AudioIO::GetOutputRoute(std::string& route) { route = CurrentOutputRoute(); }
int AudioIO::GetNumInputChannels() { return DeviceIsOpen() ? DeviceInputChannels() : 0; }
// A channel above 0 makes ProcessBlock pass both hardware channels on, even with one input
// configured. It takes effect at the next block.
void AudioIO::SetPreferredInputChannel(int channel)
{
    preferredInputChannel_.store(channel, std::memory_order_relaxed);
}

// No inter-app host exists on Linux: nothing to publish, never hosted.
void AudioIO::SetInterAppAudioDescriptions(void*, int) {}
bool AudioIO::IsInterAppConnected() { return false; }
bool AudioIO::CanRecord() { return false; }
bool AudioIO::IsHostPlaying() { return false; }
bool AudioIO::IsHostRecording() { return false; }
int AudioIO::SendStateToRemoteHost(int) { return 0; }
void* AudioIO::GetAudioUnitIcon() { return nullptr; }
// Zero frames read as "00:00".
std::string AudioIO::GetPlayTimeString() { return FormattedTimeStringForFrameCount(0, sampleRate_, false); }
int AudioIO::GotoHost() { return -1; }
float AudioIO::GetHostTempo() { return -1.0f; }
void* AudioIO::GetAudioUnit() { return nullptr; }

// The pointer must have been an AudiobusIOBase pointer before it became void*, since the cast back
// adjusts nothing. Null detaches the adaptor.
void AudioIO::SetAudiobusIO(void* adaptor)
{
    auto* routing = static_cast<AudiobusIOBase*>(adaptor);
    if (routing) {
        routingFormat_ = AudioStreamBasicDescription::InterleavedFloat(sampleRate_, static_cast<uint32_t>(outputs_));
        routing->setupStreamFormat(routingFormat_);
    }
    // Published after the format is set up, so a render thread that loads the pointer finds the
    // adaptor ready. A block already under way may still use the old one, which must therefore
    // outlive it.
    routingAdaptor_.store(routing, std::memory_order_release);
}

bool AudioIO::IsAudiobusConnected()
{
    auto* routing = routingAdaptor_.load(std::memory_order_acquire);
    return routing && routing->audiobusConnected();
}

// The hardware's own rate if it has one, else the rate of the system.
float AudioIO::GetStreamFormatSampleRate() { return static_cast<float>(DeviceRate() > 0 ? DeviceRate() : sampleRate_); }
float AudioIO::GetCPULoad() const
{
    WatchLoad();
    return cpuLoad_.load(std::memory_order_relaxed);
}

float AudioIO::GetMaxCPULoad() const
{
    WatchLoad();
    return maxCpuLoad_.load(std::memory_order_relaxed);
}

// Metering runs only while somebody reads it: each read refills a budget of frames that
// RenderDevice uses up. A read that finds the budget empty during playback sleeps until a block
// has been measured or the wait runs out, so it must not be made from the audio callback.
void AudioIO::WatchLoad() const
{
    if (loadWatchFrames_.exchange(kLoadWatchFrames, std::memory_order_relaxed) > 0 ||
        !running_.load(std::memory_order_acquire))
        return;
    // The meter was off: what it holds is old, so the first reading waits for a block.
    constexpr auto kLongestWait = std::chrono::milliseconds(60); // a block of the largest size, and slack
    // The acquire pairs with the release in RenderDevice: once the count has moved, the load
    // stored before it can be read.
    const uint64_t seen = meteredCallbacks_.load(std::memory_order_acquire);
    const auto until = std::chrono::steady_clock::now() + kLongestWait;
    while (meteredCallbacks_.load(std::memory_order_acquire) == seen && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
}
std::string AudioIO::GetSystemInformations() { return log_.Text(); }

int AudioIO::GetInputLatencyFrames()
{
    // The hardware's latency counts in device frames and is brought to the internal rate before
    // the pipeline's own is added: 480 frames at 48,000 Hz become 441 at 44,100 Hz. With no device
    // rate the count is taken as it is.
    const int rate = DeviceRate() > 0 ? DeviceRate() : RenderPipeline::kInternalRate;
    return static_cast<int>(
               std::lround(static_cast<double>(DeviceInputLatency()) * RenderPipeline::kInternalRate / rate)) +
           pipeline_.InputLatencyFrames();
}

int AudioIO::GetOutputLatencyFrames()
{
    // The same conversion for the output side, rounded to the nearest frame: 256 at 96,000 Hz are
    // 117.6, so 118.
    const int rate = DeviceRate() > 0 ? DeviceRate() : RenderPipeline::kInternalRate;
    return static_cast<int>(
               std::lround(static_cast<double>(DeviceOutputLatency()) * RenderPipeline::kInternalRate / rate)) +
           pipeline_.OutputLatencyFrames();
}

bool AudioIO::PrepareRender(int deviceRate, int deviceBlockFrames)
{
    const bool ok = pipeline_.Prepare(deviceRate, deviceBlockFrames);
    // Preparing again at the rate logged last adds no second line.
    if (deviceRate != RenderPipeline::kInternalRate && deviceRate != loggedDeviceRate_) {
        loggedDeviceRate_ = deviceRate;
        if (ok)
            log_.Add("AudioIO Device rate %d Hz, converting to and from %d Hz", deviceRate,
                     RenderPipeline::kInternalRate);
        else
            log_.Add("AudioIO Device rate %d Hz cannot be converted, output is silent", deviceRate);
    }
    // The sample time counts from the last prepare. The render side changes the stamp without a
    // lock, so preparing and rendering must not overlap.
    timeStamp_ = {};
    return ok;
}

void AudioIO::RenderDevice(const float* const* inputs, int numInputs, float* const* outputs, int numOutputs,
                           int frames) noexcept
{
    Platform::ScopedNoDenormals noDenormals;
    // ProcessBlock adds each block's length to this, which places later blocks of the same
    // callback in time.
    framesIntoCallback_ = 0;
    int64_t watch = loadWatchFrames_.load(std::memory_order_relaxed);
    // With the budget used up, the callback is rendered without reading the clock for the meter.
    if (watch <= 0) {
        callbackStartNs_ = 0; // read by the first block that needs it
        pipeline_.Render(inputs, numInputs, outputs, numOutputs, frames, *this);
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    // The blocks of this callback are stamped from its start, one clock read fewer each.
    callbackStartNs_ = static_cast<uint64_t>(std::chrono::nanoseconds(start.time_since_epoch()).count());
    pipeline_.Render(inputs, numInputs, outputs, numOutputs, frames, *this);
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const int rate = pipeline_.DeviceRate() > 0 ? pipeline_.DeviceRate() : RenderPipeline::kInternalRate;
    // The time spent as a share of the time the frames last: 1 ms for 128 frames at 48,000 Hz is
    // 0.001·48000 / 128 = 0.375, and above 1 the callback is too slow. The lower limit of one
    // frame avoids a division by zero.
    const float load = static_cast<float>(took * rate / std::max(frames, 1));
    cpuLoad_.store(load, std::memory_order_relaxed);
    if (load > maxCpuLoad_.load(std::memory_order_relaxed))
        maxCpuLoad_.store(load, std::memory_order_relaxed);
    // A separate load and store is enough because one callback at a time does the counting. The
    // release makes the loads stored above visible to WatchLoad.
    meteredCallbacks_.store(meteredCallbacks_.load(std::memory_order_relaxed) + 1, std::memory_order_release);
    // A read meanwhile refilled the watch: it stands.
    loadWatchFrames_.compare_exchange_strong(watch, watch - frames, std::memory_order_relaxed);
}

void AudioIO::ProcessBlock(const float* hw1, const float* hw2, float* outL, float* outR, int frames) noexcept
{
    // Loaded once and used for the whole block. Without a delegate the block is silent, and
    // neither the sample time nor the block count moves on.
    auto* d = delegate.load(std::memory_order_acquire);
    if (!d) {
        Clear(outL, frames);
        Clear(outR, frames);
        return;
    }
    auto* routing = routingAdaptor_.load(std::memory_order_acquire);
    if (routing && routing->receiverPortConnected()) {
        // The routing host's audio replaces the hardware input.
        AudioBufferList list;
        // One buffer with both channels interleaved: 64 frames are 64·2·4 = 512 bytes.
        list.numberBuffers = 1;
        list.buffers[0] = {2, static_cast<uint32_t>(sizeof(float) * 2 * static_cast<size_t>(frames)),
                           routingInput_.data()};
        // When the block is due: the callback's start (read by its first block when the
        // load meter is off), plus the blocks before it in the callback.
        if (callbackStartNs_ == 0)
            callbackStartNs_ = static_cast<uint64_t>(
                std::chrono::nanoseconds(std::chrono::steady_clock::now().time_since_epoch()).count());
        // Multiplied before it is divided, so that whole nanoseconds are not lost: 441 frames into
        // the callback are 10,000,000 ns.
        timeStamp_.hostTime = callbackStartNs_ + static_cast<uint64_t>(framesIntoCallback_) * 1000000000u /
                                                     static_cast<uint64_t>(RenderPipeline::kInternalRate);
        routing->fillBufferFromReceiverPort(&list, static_cast<unsigned long>(frames), &timeStamp_);
        for (int i = 0; i < frames; ++i) {
            routingSplit1_[static_cast<size_t>(i)] = routingInput_[static_cast<size_t>(2 * i)];
            routingSplit2_[static_cast<size_t>(i)] = routingInput_[static_cast<size_t>(2 * i + 1)];
        }
        // From here the routed audio takes the hardware's path, so the mute, the input switch and
        // the filter for non-finite samples apply to it too.
        hw1 = routingSplit1_.data();
        hw2 = routingSplit2_.data();
    }
    const bool heard =
        inputs_ > 0 && inputEnabled_.load(std::memory_order_relaxed) && inputUnmuted_.load(std::memory_order_relaxed);
    // A closed input still drives the delegate, with silence, so echoes and tails can ring out and
    // time goes on.
    if (!heard) {
        Clear(in1_.data(), frames);
        Clear(in2_.data(), frames);
    } else if (preferredInputChannel_.load(std::memory_order_relaxed) > 0 || inputs_ == 2) {
        // With two inputs, or a preferred channel above the first, both channels keep their
        // places.
        CopyFinite(in1_.data(), hw1, frames);
        CopyFinite(in2_.data(), hw2, frames);
    } else {
        // The instrument always arrives as the second input.
        Clear(in1_.data(), frames);
        CopyFinite(in2_.data(), hw1, frames);
    }
    // The stamp still shows the block's first frame during this call; it moves on afterwards.
    d->OnSamples(in1_.data(), in2_.data(), outL, outR, frames, &timeStamp_);
    timeStamp_.sampleTime += frames;
    framesIntoCallback_ += frames;
    renderedBlocks_.fetch_add(1, std::memory_order_relaxed);
    // Comes after the counters, so time also passes for a block that is silenced.
    GuardOutput(outL, outR, frames);
}

void AudioIO::GuardOutput(float* outL, float* outR, int frames) noexcept
{
    // A NaN in a model's state would otherwise play on for good, and an infinity reaches
    // the card as full-scale DC: such a block becomes silence, and so does every block
    // until the message thread has reset the delegate.
    const bool finite = AllFinite(outL, frames) && AllFinite(outR, frames);
    // The state goes from clean to raised here, from raised to reset in ServiceRenderFault, and
    // back to clean at the first finite block after that.
    int state = renderFault_.load(std::memory_order_acquire);
    // A block that is still bad after a reset raises the fault again but is not counted as a new
    // run, so one lasting fault is announced once.
    if (!finite && state != kFaultRaised) {
        if (state == kFaultClean)
            faultRuns_.fetch_add(1, std::memory_order_relaxed);
        renderFault_.store(state = kFaultRaised, std::memory_order_release);
        RenderFaultRaised();
    } else if (finite && state == kFaultReset) {
        renderFault_.store(state = kFaultClean, std::memory_order_release);
    }
    // Tests the state and not the block: finite blocks are silenced too while the fault stands.
    if (state == kFaultRaised) {
        Clear(outL, frames);
        Clear(outR, frames);
    }
}

// The control side's half of the fault handling; false means there was nothing to do.
bool AudioIO::ServiceRenderFault()
{
    if (!RenderFaultPending())
        return false;
    const uint64_t runs = faultRuns_.load(std::memory_order_relaxed);
    // Tells the user only about runs not yet told; later resets within the same run go on quietly.
    if (runs != faultRunsTold_) {
        faultRunsTold_ = runs;
        Notify("the audio turned non-finite (NaN or infinity); it was silenced and the effects were reset");
    }
    if (auto* d = delegate.load(std::memory_order_acquire))
        d->OnRenderNotFinite();
    // Set only after the delegate's reset, because the next finite block is heard from this moment
    // on. GuardOutput leaves a raised state alone, so this store overwrites no change of its.
    renderFault_.store(kFaultReset, std::memory_order_release);
    return true;
}

// The line goes to the log in either case, then to the configured notice function or, without one,
// to standard error.
void AudioIO::Notify(const std::string& line)
{
    log_.Add("AudioIO %s", line.c_str());
    if (config_.notice)
        config_.notice(line);
    else
        std::cerr << "tonewell: " << line << "\n";
}

std::string AudioIO::FormattedTimeStringForFrameCount(unsigned long long frames, double sampleRate,
                                                      bool withMilliseconds)
{
    int hours = 0, minutes = 0, seconds = 0, millis = 0;
    // No frames or no rate leaves every part at zero, and a zero rate never becomes a divisor.
    if (frames != 0 && sampleRate != 0.0) {
        const double total = static_cast<double>(frames) / sampleRate;
        const auto whole = static_cast<unsigned long long>(total);
        hours = static_cast<int>(whole / 3600);
        minutes = static_cast<int>((whole % 3600) / 60);
        seconds = static_cast<int>(whole % 60);
        millis = static_cast<int>(std::lround((total - static_cast<double>(whole)) * 1000.0));
    }
    std::string text;
    // Hours appear only when there are some, padded with a space: 125 s gives "02:05", 3725 s
    // gives " 1:02:05".
    if (hours != 0) {
        char h[16];
        std::snprintf(h, sizeof h, "%2d", hours);
        text = std::string(h) + ":";
    }
    text += TwoDigits(minutes) + ":" + TwoDigits(seconds);
    if (withMilliseconds) {
        std::string ms = std::to_string(millis);
        // Pads to three digits, 7 to "007"; the size test keeps the unsigned subtraction from
        // wrapping round on longer text.
        text += "." + std::string(ms.size() < 3 ? 3 - ms.size() : 0, '0') + ms;
    }
    return text;
}
