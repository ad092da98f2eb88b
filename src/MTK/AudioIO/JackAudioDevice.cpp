/*
 * Presents the clients of a JACK server to JUCE as audio devices, all working through one shared
 * session. A scan reduces port names to client names, a device registers ports of its own, and
 * open connects them to the chosen clients before attaching the device to the session. From then
 * on Cycle gathers the buffers of connected ports and passes them to the callback that start
 * installed. The callback pointer and the calling_ count form a handshake between Cycle and stop,
 * while the connection masks are atomics recomputed when the graph changes.
 */
#include "MTK/AudioIO/JackAudioDevice.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

namespace {
using Platform::Jack::JackSession;

// jack_get_ports returns a null-terminated array that the caller must release with jack_free, or
// null when nothing matches, which is why the loops test the pointer first. Copying is deleted so
// that one array is not released twice.
struct PortList {
    explicit PortList(const char** list) : names(list) {}
    ~PortList() { jack_free(names); }
    PortList(const PortList&) = delete;
    PortList& operator=(const PortList&) = delete;
    const char** names;
};

// JACK's full port names have the form client:port, so "system:capture_1" gives "system".
juce::String ClientOf(const char* port)
{
    return juce::String::fromUTF8(port).upToFirstOccurrenceOf(":", false, false);
}

// The ports of one client the other way round from ours: its outputs feed our inputs.
std::vector<std::string> PortsOf(jack_client_t* client, const juce::String& owner, bool itsInputs)
{
    std::vector<std::string> found;
    // An empty name means no client was chosen for this direction, so there is nothing to connect.
    if (!client || owner.isEmpty())
        return found;
    const PortList ports(jack_get_ports(client, nullptr, nullptr, itsInputs ? JackPortIsInput : JackPortIsOutput));
    for (const char** p = ports.names; p && *p; ++p)
        if (ClientOf(*p) == owner)
            found.emplace_back(*p);
    return found;
}

// Bit i of the mask becomes bit i of JUCE's channel set: mask 3 gives channels 0 and 1.
juce::BigInteger Bits(unsigned mask)
{
    juce::BigInteger bits;
    for (int i = 0; i < JackAudioDevice::kChannels; ++i)
        if (mask & (1u << i))
            bits.setBit(i);
    return bits;
}
} // namespace

// ---------------------------------------------------------------- type

JackAudioDeviceType::JackAudioDeviceType() : juce::AudioIODeviceType("JACK") {}

void JackAudioDeviceType::scanForDevices()
{
    inputNames_.clear();
    outputNames_.clear();
    session_ = JackSession::Acquire(kClientName);
    // Both lists are already cleared, so without a session the type shows no devices rather than
    // those of an earlier scan.
    if (!session_)
        return;
    for (const bool inputs : {false, true}) {
        const PortList ports(
            jack_get_ports(session_->Client(), nullptr, nullptr, inputs ? JackPortIsInput : JackPortIsOutput));
        // Directions cross over here: a client with JACK input ports receives sound, so it is an
        // output device for us. A client with several ports is listed once, and our own client is
        // left out.
        auto& names = inputs ? outputNames_ : inputNames_;
        for (const char** p = ports.names; p && *p; ++p)
            if (const juce::String owner = ClientOf(*p); owner != juce::String(session_->Name()))
                names.addIfNotAlreadyThere(owner);
    }
}

juce::StringArray JackAudioDeviceType::getDeviceNames(bool wantInputNames) const
{
    return wantInputNames ? inputNames_ : outputNames_;
}

int JackAudioDeviceType::getIndexOfDevice(juce::AudioIODevice* device, bool asInput) const
{
    if (auto* jack = dynamic_cast<JackAudioDevice*>(device))
        return asInput ? inputNames_.indexOf(jack->inputName) : outputNames_.indexOf(jack->outputName);
    return -1;
}

juce::AudioIODevice* JackAudioDeviceType::createDevice(const juce::String& outputDeviceName,
                                                       const juce::String& inputDeviceName)
{
    // One known name is enough, which allows a device with only one direction; null comes back
    // when neither is listed.
    if (!session_ || session_->Gone() ||
        (inputNames_.indexOf(inputDeviceName) < 0 && outputNames_.indexOf(outputDeviceName) < 0))
        return nullptr;
    return new JackAudioDevice(session_, inputDeviceName, outputDeviceName);
}

// ---------------------------------------------------------------- device

JackAudioDevice::JackAudioDevice(std::shared_ptr<JackSession> session, const juce::String& inputName_,
                                 const juce::String& outputName_)
    : juce::AudioIODevice(outputName_.isEmpty() ? inputName_ : outputName_, "JACK"), inputName(inputName_),
      outputName(outputName_), session_(std::move(session))
{
    jack_client_t* client = session_->Client();
    for (int i = 0; i < kChannels; ++i) {
        const auto at = static_cast<std::size_t>(i);
        // Input ports exist only when an input client was named, but output ports are registered
        // regardless. jack_port_register returns null on failure, hence the null tests wherever
        // the ports are used.
        if (inputName.isNotEmpty())
            inPorts_[at] = jack_port_register(client, ("in_" + std::to_string(i + 1)).c_str(), JACK_DEFAULT_AUDIO_TYPE,
                                              JackPortIsInput, 0);
        outPorts_[at] = jack_port_register(client, ("out_" + std::to_string(i + 1)).c_str(), JACK_DEFAULT_AUDIO_TYPE,
                                           JackPortIsOutput, 0);
    }
}

JackAudioDevice::~JackAudioDevice()
{
    // Stops the callback and detaches from the session before the ports that Cycle reads are
    // unregistered.
    close();
    if (!Alive())
        return;
    for (auto* port : inPorts_)
        if (port)
            jack_port_unregister(session_->Client(), port);
    for (auto* port : outPorts_)
        if (port)
            jack_port_unregister(session_->Client(), port);
}

juce::StringArray JackAudioDevice::getOutputChannelNames()
{
    juce::StringArray names;
    for (int i = 0; i < kChannels; ++i)
        names.add("out_" + juce::String(i + 1));
    return names;
}

juce::StringArray JackAudioDevice::getInputChannelNames()
{
    juce::StringArray names;
    if (inputName.isNotEmpty())
        for (int i = 0; i < kChannels; ++i)
            names.add("in_" + juce::String(i + 1));
    return names;
}

// The server sets one rate for all its clients, so the list holds just that rate, or nothing when
// the client is not alive. The buffer sizes below follow the same pattern.
juce::Array<double> JackAudioDevice::getAvailableSampleRates()
{
    juce::Array<double> rates;
    if (Alive())
        rates.add(jack_get_sample_rate(session_->Client()));
    return rates;
}

juce::Array<int> JackAudioDevice::getAvailableBufferSizes()
{
    juce::Array<int> sizes;
    if (Alive())
        sizes.add(static_cast<int>(jack_get_buffer_size(session_->Client())));
    return sizes;
}

int JackAudioDevice::getCurrentBufferSizeSamples()
{
    return Alive() ? static_cast<int>(jack_get_buffer_size(session_->Client())) : 0;
}

double JackAudioDevice::getCurrentSampleRate() { return Alive() ? jack_get_sample_rate(session_->Client()) : 0.0; }

// The requested rate and buffer size go unused because the server decides both. An empty string
// returned means success.
juce::String JackAudioDevice::open(const juce::BigInteger& inputChannels, const juce::BigInteger& outputChannels,
                                   double, int)
{
    close();
    if (!Alive()) {
        lastError_ = "No JACK client running";
        return lastError_;
    }
    lastError_.clear();
    jack_client_t* client = session_->Client();
    // Our inputs take the input client's outputs in order, our outputs feed the output client's inputs.
    const auto sources = PortsOf(client, inputName, false);
    const auto destinations = PortsOf(client, outputName, true);
    // Ports pair up by position. A source client with a single output port feeds in_1 and leaves
    // in_2 unconnected, which is not an error.
    for (int i = 0; i < kChannels; ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (inPorts_[at] && inputChannels[i] && at < sources.size())
            jack_connect(client, sources[at].c_str(), jack_port_name(inPorts_[at]));
        if (outPorts_[at] && outputChannels[i] && at < destinations.size())
            jack_connect(client, jack_port_name(outPorts_[at]), destinations[at].c_str());
    }
    open_ = true;
    // Runs after the connections are made, since it reads their state, and before Attach, so that
    // the masks are current when the session receives this device.
    UpdateActivePorts();
    session_->Attach(JackSession::Place::audio, this);
    attached_ = true;
    return lastError_;
}

void JackAudioDevice::close()
{
    stop();
    open_ = false;
    // A repeated close, or one on a device never opened, ends here.
    if (!attached_)
        return;
    // Also after the server went away: the session outlives this device.
    session_->Attach(JackSession::Place::audio, nullptr);
    attached_ = false;
    // As a client that leaves the server's graph: its connections go with it.
    if (Alive())
        for (auto* port : inPorts_)
            if (port)
                jack_port_disconnect(session_->Client(), port);
    if (Alive())
        for (auto* port : outPorts_)
            if (port)
                jack_port_disconnect(session_->Client(), port);
}

void JackAudioDevice::start(juce::AudioIODeviceCallback* callback)
{
    if (!open_ || callback == callback_.load())
        return;
    // The new callback is prepared before it is published, because a cycle may call it as soon as
    // it is stored. The old one hears audioDeviceStopped only after TakeCallback has withdrawn it.
    if (callback)
        callback->audioDeviceAboutToStart(this);
    juce::AudioIODeviceCallback* old = TakeCallback();
    callback_.store(callback, std::memory_order_seq_cst);
    if (old)
        old->audioDeviceStopped();
}

void JackAudioDevice::stop()
{
    if (auto* old = TakeCallback())
        old->audioDeviceStopped();
}

juce::AudioIODeviceCallback* JackAudioDevice::TakeCallback()
{
    // Clears the pointer first and then waits for the count to reach zero. Cycle does the reverse,
    // raising the count before loading the pointer. With sequentially consistent order, either
    // Cycle sees null or this loop sees the raised count; weaker orders could let both miss.
    auto* old = callback_.exchange(nullptr, std::memory_order_seq_cst);
    // The Alive test ends the wait once the client is gone, when a cycle might never finish.
    while (calling_.load(std::memory_order_seq_cst) != 0 && Alive())
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    return old;
}

void JackAudioDevice::Cycle(jack_nframes_t frames) noexcept
{
    const unsigned in = activeIn_.load(std::memory_order_relaxed);
    const unsigned out = activeOut_.load(std::memory_order_relaxed);
    int ins = 0, outs = 0;
    // Buffers are packed without gaps: if only the second input is connected (mask 2), its buffer
    // lands in inChans_[0] and ins is 1.
    for (std::size_t i = 0; i < kChannels; ++i) {
        if (in & (1u << i))
            if (auto* buffer = static_cast<float*>(jack_port_get_buffer(inPorts_[i], frames)))
                inChans_[static_cast<std::size_t>(ins++)] = buffer;
        if (out & (1u << i))
            if (auto* buffer = static_cast<float*>(jack_port_get_buffer(outPorts_[i], frames)))
                outChans_[static_cast<std::size_t>(outs++)] = buffer;
    }
    calling_.fetch_add(1, std::memory_order_seq_cst);
    if (auto* callback = callback_.load(std::memory_order_seq_cst)) {
        // With no port connected, the callback is skipped for this cycle.
        if (ins + outs > 0)
            callback->audioDeviceIOCallbackWithContext(inChans_.data(), ins, outChans_.data(), outs,
                                                       static_cast<int>(frames), {});
    } else {
        // JACK does not clear output buffers for a client, so silence must be written while no
        // callback is installed.
        for (int c = 0; c < outs; ++c)
            std::fill_n(outChans_[static_cast<std::size_t>(c)], frames, 0.0f);
    }
    calling_.fetch_sub(1, std::memory_order_seq_cst);
}

// Builds one bit per connected port, so a port that is registered but unconnected stays out of the
// callback's channels.
void JackAudioDevice::UpdateActivePorts()
{
    unsigned in = 0, out = 0;
    for (std::size_t i = 0; i < kChannels; ++i) {
        if (inPorts_[i] && jack_port_connected(inPorts_[i]) > 0)
            in |= 1u << i;
        if (outPorts_[i] && jack_port_connected(outPorts_[i]) > 0)
            out |= 1u << i;
    }
    activeIn_.store(in, std::memory_order_relaxed);
    activeOut_.store(out, std::memory_order_relaxed);
}

void JackAudioDevice::GraphChanged()
{
    if (Alive())
        UpdateActivePorts();
}

void JackAudioDevice::ServerGone()
{
    // As a device closed under its callback: the callback hears it stop, and the rate reads 0.
    open_ = false;
    // attached_ stays set, so a later close still detaches this device from the session.
    stop();
}

// These report the ports connected now, not the channels requested in open.
juce::BigInteger JackAudioDevice::getActiveOutputChannels() const { return Bits(activeOut_.load()); }
juce::BigInteger JackAudioDevice::getActiveInputChannels() const { return Bits(activeIn_.load()); }

namespace {
// Takes the longest path over the registered ports: maxima of 256 and 512 frames give 512, and no
// ports give 0.
int MaxLatency(const std::array<jack_port_t*, JackAudioDevice::kChannels>& ports, jack_latency_callback_mode_t mode)
{
    jack_nframes_t latency = 0;
    for (auto* port : ports)
        if (port) {
            jack_latency_range_t range{};
            jack_port_get_latency_range(port, mode, &range);
            latency = std::max(latency, range.max);
        }
    return static_cast<int>(latency);
}
} // namespace

int JackAudioDevice::getOutputLatencyInSamples() { return Alive() ? MaxLatency(outPorts_, JackPlaybackLatency) : 0; }

int JackAudioDevice::getInputLatencyInSamples() { return Alive() ? MaxLatency(inPorts_, JackCaptureLatency) : 0; }
