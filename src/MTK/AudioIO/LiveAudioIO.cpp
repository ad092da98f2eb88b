#include "MTK/AudioIO/LiveAudioIO.h"

#include <algorithm>

namespace {
constexpr double kReconnectSeconds = 2.0;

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
    self_ = this;
    Initialize();
}

LiveAudioIO::~LiveAudioIO()
{
    Stop();
    if (manager_) {
        OwnChange own(ownChanges_);
        manager_->closeAudioDevice();
        manager_.reset();
    }
    log_.Add("AudioIO Close");
}

juce::AudioIODevice* LiveAudioIO::Device() const { return manager_ ? manager_->getCurrentAudioDevice() : nullptr; }

juce::String LiveAudioIO::ChooseDeviceType()
{
    if (!config_.live.deviceType.empty())
        return juce::String(config_.live.deviceType);
    if (reconnect_.isRunning())
        return openedType_;
    // JACK when a server runs (it owns the card then), else the card itself.
    for (auto* type : manager_->getAvailableDeviceTypes()) {
        if (type->getTypeName() == "JACK") {
            type->scanForDevices();
            if (!type->getDeviceNames(false).isEmpty())
                return "JACK";
        }
    }
    return "ALSA";
}

bool LiveAudioIO::OpenDevice(std::string& error)
{
    OwnChange own(ownChanges_);
    if (manager_)
        manager_->closeAudioDevice();
    manager_ = std::make_unique<juce::AudioDeviceManager>();
    lossReported_.store(false);
    registered_ = false;

    const juce::String typeName = ChooseDeviceType();
    juce::AudioIODeviceType* type = nullptr;
    for (auto* t : manager_->getAvailableDeviceTypes())
        if (t->getTypeName() == typeName)
            type = t;
    if (!type) {
        error = "no audio device type " + typeName.toStdString();
        return false;
    }
    type->scanForDevices();
    manager_->setCurrentAudioDeviceType(typeName, false);

    juce::AudioDeviceManager::AudioDeviceSetup setup = manager_->getAudioDeviceSetup();
    const auto outputs = type->getDeviceNames(false);
    const auto inputs = type->getDeviceNames(true);
    setup.outputDeviceName = !config_.live.outputDevice.empty() ? juce::String(config_.live.outputDevice)
                             : outputs.isEmpty() ? juce::String() : outputs[std::max(0, type->getDefaultDeviceIndex(false))];
    setup.inputDeviceName = inputs_ == 0 ? juce::String()
                            : !config_.live.inputDevice.empty() ? juce::String(config_.live.inputDevice)
                            : inputs.isEmpty() ? juce::String() : inputs[std::max(0, type->getDefaultDeviceIndex(true))];
    if (setup.outputDeviceName.isEmpty()) {
        error = typeName.toStdString() + ": no output device found";
        return false;
    }
    setup.sampleRate = RenderPipeline::kInternalRate;
    setup.bufferSize = GetBufferFrames();
    setup.useDefaultInputChannels = setup.useDefaultOutputChannels = false;
    setup.inputChannels.clear();
    setup.outputChannels.clear();
    // The hardware side is stereo both ways; the render path picks the instrument channel.
    if (inputs_ > 0)
        setup.inputChannels.setRange(0, 2, true);
    setup.outputChannels.setRange(0, 2, true);

    const juce::String failure = manager_->setAudioDeviceSetup(setup, true);
    if (failure.isNotEmpty() || !Device()) {
        error = typeName.toStdString() + ": " + (failure.isNotEmpty() ? failure.toStdString() : "the device did not open");
        manager_.reset();
        return false;
    }
    openedType_ = typeName;
    return true;
}

bool LiveAudioIO::DeviceIsOpen()
{
    auto* device = Device();
    return device && device->isOpen() && !lossReported_.load();
}

void LiveAudioIO::RequestBufferFrames(int frames)
{
    if (!manager_)
        return;
    OwnChange own(ownChanges_);
    auto setup = manager_->getAudioDeviceSetup();
    setup.bufferSize = frames;
    manager_->setAudioDeviceSetup(setup, true);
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
    manager_->addAudioCallback(this); // calls audioDeviceAboutToStart on this thread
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
    reconnect_.stop();
    if (!manager_ || !registered_)
        return;
    OwnChange own(ownChanges_);
    // Returns once no callback is in progress.
    manager_->removeAudioCallback(this);
    registered_ = false;
}

void LiveAudioIO::RenderFaultRaised() noexcept { faultWake_.wake(); }

void LiveAudioIO::audioDeviceIOCallbackWithContext(const float* const* inputs, int numInputs, float* const* outputs,
                                                   int numOutputs, int frames, const juce::AudioIODeviceCallbackContext&)
{
    RenderDevice(inputs, numInputs, outputs, numOutputs, frames);
}

void LiveAudioIO::audioDeviceAboutToStart(juce::AudioIODevice* device)
{
    // Called before callbacks begin (or resume after a restart): audio is stopped here.
    prepared_ = PrepareRender(static_cast<int>(device->getCurrentSampleRate()), device->getCurrentBufferSizeSamples());
}

void LiveAudioIO::audioDeviceStopped()
{
    if (ownChanges_.load() != 0)
        return;
    // JACK restarts its callback by itself when port connections change; a device that
    // still knows its rate is only restarting. One whose server went away answers 0.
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
    reconnect_.stop();
    Notify(DeviceDescription() + " is back; playing again");
}
