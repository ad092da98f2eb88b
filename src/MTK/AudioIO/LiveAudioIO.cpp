/*
 * Plays through one JUCE device, with this object as the callback that hands each hardware block
 * to RenderDevice. OpenDevice settles type, names, rate and buffer; StartDevice registers the
 * callback, and JUCE then calls audioDeviceAboutToStart, which prepares the render path. A stop
 * this object did not cause, or a device error, travels through ReportLossLater to the message
 * thread, where a timer starts calling Play if audio was running. ownChanges_ tells the two kinds
 * of stop apart, so code that closes or stops the device must hold an OwnChange.
 */
#include "MTK/AudioIO/LiveAudioIO.h"

#include "MTK/AudioIO/JackAudioDevice.h"

#include <algorithm>

namespace {
// The notice in StartReconnecting spells this interval out as text, so the two must change
// together.
constexpr double kReconnectSeconds = 2.0;

// Counts instead of setting a flag because the scopes nest: OpenDevice holds one while CloseDevice
// takes another (1, 2, 1, 0). A flag would be cleared by the inner scope while the outer one is
// still at work.
class OwnChange {
public:
    explicit OwnChange(std::atomic<int>& counter) : counter_(counter) { counter_.fetch_add(1); }
    ~OwnChange() { counter_.fetch_sub(1); }

private:
    std::atomic<int>& counter_;
};
} // namespace

LiveAudioIO::LiveAudioIO(int inputs, int outputs, const AudioIOConfig& config)
    : AudioIO(inputs, outputs, config), faultWake_([this] { ServiceRenderFault(); }),
      reconnect_([this] { TryReconnect(); }, kReconnectSeconds)
{
    // Set before Initialize, so that a loss reported from then on has a weak reference to reach
    // this object by.
    self_ = this;
    Initialize();
}

LiveAudioIO::~LiveAudioIO()
{
    // Has to run here: once the base destructor is reached, virtual calls no longer arrive at this
    // class's overrides.
    Stop();
    CloseDevice();
    log_.Add("AudioIO Close");
}

void LiveAudioIO::CloseDevice()
{
    if (!device_)
        return;
    OwnChange own(ownChanges_);
    device_->close();
    device_.reset();
    registered_ = false;
}

namespace {
// Any other name gives null, which OpenDevice turns into an error message.
std::unique_ptr<juce::AudioIODeviceType> CreateType(const juce::String& name)
{
    if (name == "JACK")
        return std::make_unique<JackAudioDeviceType>();
    if (name == "ALSA")
        return std::unique_ptr<juce::AudioIODeviceType>(juce::AudioIODeviceType::createAudioIODeviceType_ALSA());
    return nullptr;
}

// 44,100 Hz when the device offers it (nothing to convert), else the nearest rate above.
double ChooseRate(juce::AudioIODevice& device)
{
    const auto rates = device.getAvailableSampleRates();
    if (rates.isEmpty() || rates.contains(RenderPipeline::kInternalRate))
        return RenderPipeline::kInternalRate;
    // Expects an ascending list. From 48000 and 96000 the scan goes from 96000 down to 48000; if
    // every rate is below the internal one, the last entry stands.
    double best = rates.getLast();
    for (const double rate : rates)
        if (rate >= RenderPipeline::kInternalRate && rate < best)
            best = rate;
    return best;
}

// The buffer asked for, or the smallest the device offers above it.
int ChooseBuffer(juce::AudioIODevice& device, int wanted)
{
    const auto sizes = device.getAvailableBufferSizes();
    if (sizes.isEmpty() || sizes.contains(wanted))
        return wanted;
    // The first size that fits is the smallest in an ascending list: 200 asked from 128, 256, 512
    // gives 256. A request above them all falls through to the device's default.
    for (const int size : sizes)
        if (size >= wanted)
            return size;
    return device.getDefaultBufferSize();
}
} // namespace

juce::String LiveAudioIO::ChooseDeviceType()
{
    if (!config_.live.deviceType.empty())
        return juce::String(config_.live.deviceType);
    // With a JACK server gone, the probe below would settle on ALSA and playback would move to
    // another device. A configured type still comes first.
    if (reconnect_.isRunning())
        return openedType_;
    // JACK when a server runs (it owns the card then), else the card itself.
    if (auto jack = CreateType("JACK")) {
        jack->scanForDevices();
        if (!jack->getDeviceNames(false).isEmpty())
            return "JACK";
    }
    return "ALSA";
}

bool LiveAudioIO::OpenDevice(std::string& error)
{
    OwnChange own(ownChanges_);
    CloseDevice();
    // Cleared after the old device is closed, so that nothing it reported on the way out marks the
    // new one as lost; DeviceIsOpen would stay false otherwise.
    lossReported_.store(false);

    const juce::String typeName = ChooseDeviceType();
    type_ = CreateType(typeName);
    if (!type_) {
        error = "no audio device type " + typeName.toStdString();
        return false;
    }
    type_->scanForDevices();
    const auto outputs = type_->getDeviceNames(false);
    const auto inputs = type_->getDeviceNames(true);
    // A configured name is passed on without a look at the scanned list. max() turns a default
    // index of -1 into the first entry.
    const juce::String outputName = !config_.live.outputDevice.empty() ? juce::String(config_.live.outputDevice)
                                    : outputs.isEmpty()                ? juce::String()
                                                        : outputs[std::max(0, type_->getDefaultDeviceIndex(false))];
    // The test for no inputs comes first, so an output-only setup ignores even a configured input
    // device.
    const juce::String inputName = inputs_ == 0                        ? juce::String()
                                   : !config_.live.inputDevice.empty() ? juce::String(config_.live.inputDevice)
                                   : inputs.isEmpty()                  ? juce::String()
                                                      : inputs[std::max(0, type_->getDefaultDeviceIndex(true))];
    if (outputName.isEmpty()) {
        error = typeName.toStdString() + ": no output device found";
        return false;
    }
    device_.reset(type_->createDevice(outputName, inputName));
    if (!device_) {
        error = typeName.toStdString() + ": the device did not open";
        return false;
    }
    // The hardware side is stereo both ways; the render path picks the instrument channel.
    inputChannels_.clear();
    outputChannels_.clear();
    if (inputs_ > 0)
        inputChannels_.setRange(0, 2, true);
    outputChannels_.setRange(0, 2, true);

    const juce::String failure = OpenAt(GetBufferFrames());
    if (failure.isNotEmpty()) {
        error = typeName.toStdString() + ": " + failure.toStdString();
        device_.reset();
        return false;
    }
    // Recorded on success alone, so failed attempts leave the earlier type for ChooseDeviceType to
    // return to.
    openedType_ = typeName;
    return true;
}

juce::String LiveAudioIO::OpenAt(int bufferFrames)
{
    const juce::String failure =
        device_->open(inputChannels_, outputChannels_, ChooseRate(*device_), ChooseBuffer(*device_, bufferFrames));
    if (failure.isNotEmpty())
        return failure;
    // An empty message from open() is not taken as proof; the device must also say it is open.
    return device_->isOpen() ? juce::String() : juce::String("the device did not open");
}

bool LiveAudioIO::DeviceIsOpen()
{
    auto* device = Device();
    // A reported loss counts as closed even if JUCE still calls the device open, until OpenDevice
    // clears the flag.
    return device && device->isOpen() && !lossReported_.load();
}

void LiveAudioIO::RequestBufferFrames(int frames)
{
    if (!device_)
        return;
    OwnChange own(ownChanges_);
    // Read before the close, because registered_ is reset below and would no longer tell whether
    // to start again.
    const bool wasRunning = registered_;
    device_->close(); // stops the callback first
    registered_ = false;
    const juce::String failure = OpenAt(frames);
    if (failure.isNotEmpty()) {
        // Reported directly, since audioDeviceStopped ignores stops while the OwnChange is alive.
        ReportLossLater("the audio device did not reopen at " + std::to_string(frames) +
                        " frames: " + failure.toStdString());
        return;
    }
    if (wasRunning) {
        device_->start(this); // calls audioDeviceAboutToStart on this thread
        registered_ = true;
    }
}

int LiveAudioIO::DeviceBufferFrames()
{
    auto* device = Device();
    return device ? device->getCurrentBufferSizeSamples() : 0;
}

int LiveAudioIO::DeviceRate()
{
    auto* device = Device();
    return device ? static_cast<int>(device->getCurrentSampleRate()) : 0;
}

int LiveAudioIO::DeviceInputChannels()
{
    auto* device = Device();
    return device ? std::min(2, device->getActiveInputChannels().countNumberOfSetBits()) : 0;
}

int LiveAudioIO::DeviceInputLatency()
{
    auto* device = Device();
    return device ? device->getInputLatencyInSamples() : 0;
}

int LiveAudioIO::DeviceOutputLatency()
{
    auto* device = Device();
    return device ? device->getOutputLatencyInSamples() : 0;
}

bool LiveAudioIO::StartDevice(std::string& error)
{
    if (!DeviceIsOpen()) {
        error = "the audio device is not open";
        return false;
    }
    prepared_ = false;
    device_->start(this); // calls audioDeviceAboutToStart on this thread
    // Set before prepared_ is checked: StopDevice returns early for an unregistered callback and
    // would leave the device running.
    registered_ = true;
    if (!prepared_) {
        StopDevice();
        error = "the device rate " + std::to_string(DeviceRate()) + " Hz cannot be converted";
        return false;
    }
    return true;
}

void LiveAudioIO::StopDevice()
{
    // Comes before the early return, so that a stop also ends the retries when there is no device
    // left to stop.
    reconnect_.stop();
    if (!device_ || !registered_)
        return;
    OwnChange own(ownChanges_);
    // Returns once no callback is in progress.
    device_->stop();
    registered_ = false;
}

void LiveAudioIO::RenderFaultRaised() noexcept { faultWake_.wake(); }

void LiveAudioIO::audioDeviceIOCallbackWithContext(const float* const* inputs, int numInputs, float* const* outputs,
                                                   int numOutputs, int frames,
                                                   const juce::AudioIODeviceCallbackContext&)
{
    RenderDevice(inputs, numInputs, outputs, numOutputs, frames);
}

// This callback cannot return a failure, so the result waits in prepared_, which StartDevice reads
// as soon as start() returns.
void LiveAudioIO::audioDeviceAboutToStart(juce::AudioIODevice* device)
{
    // Called before callbacks begin (or resume after a restart): audio is stopped here.
    prepared_ = PrepareRender(static_cast<int>(device->getCurrentSampleRate()), device->getCurrentBufferSizeSamples());
}

void LiveAudioIO::audioDeviceStopped()
{
    if (ownChanges_.load() != 0)
        return;
    // A device that still knows its rate was only stopped or restarted (JUCE's restart their
    // callback by themselves); one whose server went away answers 0.
    auto* device = Device();
    if (!device || device->getCurrentSampleRate() <= 0.0)
        ReportLossLater("the audio device stopped (server or hardware gone)");
}

void LiveAudioIO::audioDeviceError(const juce::String& message) { ReportLossLater(message.toStdString()); }

void LiveAudioIO::ReportLossLater(const std::string& reason)
{
    // JUCE reports from its own threads (a JACK server's shutdown); the log, the routes and
    // the delegate are handled on the message thread.
    if (lossReported_.exchange(true))
        return;
    // The message may run after this object is destroyed; the weak reference then gives null and
    // nothing happens. IsRunning is read before DeviceLost, whose handling could change the
    // answer.
    juce::MessageManager::callAsync([self = self_, reason] {
        if (auto* device = self.get()) {
            const bool wasPlaying = device->IsRunning();
            device->DeviceLost(reason);
            if (wasPlaying)
                device->StartReconnecting();
        }
    });
}

std::string LiveAudioIO::DeviceDescription() const
{
    return openedType_ == "JACK" ? "the JACK server" : "the audio device (" + openedType_.toStdString() + ")";
}

void LiveAudioIO::StartReconnecting()
{
    Notify(DeviceDescription() + " was lost; trying again every 2 s");
    reconnect_.run();
}

void LiveAudioIO::TryReconnect()
{
    // Play opens the device again (the same type, devices and channels) and reports the
    // route it finds; while nothing answers it fails quietly into the log.
    if (!Play())
        return;
    // Stopped after Play, not before, because ChooseDeviceType needs the timer running to keep to
    // the type that was lost.
    reconnect_.stop();
    Notify(DeviceDescription() + " is back; playing again");
}
