/*
 * Mirrors the sources and destinations the MIDI services report as wrapper objects and passes
 * incoming packets to the input delegate. Initialize opens the services and builds the wrappers; a
 * later setup change drops the source and destination wrappers and builds them anew from the
 * current lists. sources_ is shared with the input thread and guarded by sourcesMutex_, while
 * ready_ holds back setup changes until the first wiring is complete.
 */
#include "MTK/CoreMIDI/CoreMIDIEngine.h"

#include <algorithm>

namespace {
constexpr const char* kClientName = "Vorn MIDI Client";
constexpr const char* kInputPortName = "Vorn MIDI Input Port";
constexpr const char* kOutputPortName = "Vorn MIDI Output Port";
constexpr std::string_view kMidiInterfacePrefix = "Kelvo MIDI";
constexpr std::string_view kPadControllerPrefix = "Kelvo PADS";
} // namespace

CoreMIDIEngine::CoreMIDIEngine(bool inputEnabled, bool outputEnabled, MIDIInputDelegate* inputDelegate,
                               std::string name, MIDISetupDelegate* setupDelegate,
                               std::unique_ptr<Platform::Midi::MidiServices> services)
    : inputEnabled_(inputEnabled), outputEnabled_(outputEnabled), inputDelegate_(inputDelegate), name_(std::move(name)),
      setupDelegate_(setupDelegate), services_(std::move(services))
{
}

CoreMIDIEngine::~CoreMIDIEngine() { Deinitialize(); }

void CoreMIDIEngine::Initialize()
{
    // Until this is set again at the end, OnSetupChanged does nothing, so a notification during
    // opening cannot connect sources that the loop below connects as well.
    ready_ = false;
    Platform::Midi::MidiClientSetup setup;
    setup.clientName = kClientName;
    setup.inputPortName = inputEnabled_ ? kInputPortName : "";
    setup.outputPortName = outputEnabled_ ? kOutputPortName : "";
    setup.destinationName = name_;
    // A machine without MIDI leaves the engine empty: nothing is ever delivered.
    open_ = services_->Open(setup, this);
    if (!open_)
        return;
    // Made only after Open, because its constructor asks the services for the engine's own
    // destination and may search the present endpoints for a free id.
    virtualDestination_ = std::make_unique<MIDIVirtualDestination>(this, *services_);
    ScanForDevices();
    ConnectAllMIDIDestinations();
    for (const auto& source : services_->Sources())
        ConnectMIDISource(source);
    ready_ = true;
}

void CoreMIDIEngine::Deinitialize()
{
    // Makes a second call harmless, which matters because the destructor calls this as well, and
    // covers services that did not open.
    if (!open_)
        return;
    ready_ = false;
    // Closing first stops the input thread, so no packet can meet a wrapper being deleted.
    services_->Close();
    open_ = false;
    virtualDestination_.reset();
    const std::lock_guard lock(sourcesMutex_);
    sources_.clear();
    destinations_.clear();
}

void CoreMIDIEngine::ConnectMIDISource(const Platform::Midi::MidiEndpoint& source)
{
    if (!inputEnabled_)
        return;
    {
        // The wrapper joins the list before the source is connected, so its first packet already
        // finds it. The lock ends before the service call, so a packet arriving meanwhile need not
        // wait for that call to return.
        const std::lock_guard lock(sourcesMutex_);
        sources_.push_back(std::make_unique<MIDISource>(this, source));
    }
    services_->ConnectSource(source.id);
}

void CoreMIDIEngine::ConnectAllMIDIDestinations()
{
    if (!outputEnabled_)
        return;
    for (const auto& destination : services_->Destinations())
        destinations_.push_back(std::make_unique<MIDIDestination>(this, destination));
}

void CoreMIDIEngine::DisconnectAllMIDISources()
{
    // A source that went away with its device is forgotten all the same.
    const std::lock_guard lock(sourcesMutex_);
    for (const auto& source : sources_)
        services_->DisconnectSource(source->Endpoint());
    sources_.clear();
}

void CoreMIDIEngine::DisconnectAllMIDIDestinations() { destinations_.clear(); }

void CoreMIDIEngine::OnSetupChangedNotification()
{
    // Both lists are emptied first because the connect methods only append; without this each
    // setup change would add a second wrapper for every endpoint still present.
    DisconnectAllMIDIDestinations();
    DisconnectAllMIDISources();
    // The sequencer drops an unplugged device instead of marking it offline, so a setup
    // without the interface clears its flag.
    bool midiInterface = false, padController = false;
    // A flag ends up true when at least one matching device is online: with two interfaces, one of
    // them offline, it is true whatever their order. The prefixes are compared with case.
    for (const auto& device : services_->Devices()) {
        const std::string name = MIDIConnection::KeptName(device.name);
        if (name.starts_with(kMidiInterfacePrefix))
            midiInterface = midiInterface || !device.offline;
        else if (name.starts_with(kPadControllerPrefix))
            padController = padController || !device.offline;
    }
    // Relaxed order is enough because each flag stands alone and no other data is published
    // through it.
    kelvoMidiConnected_.store(midiInterface, std::memory_order_relaxed);
    kelvoPadsConnected_.store(padController, std::memory_order_relaxed);
    for (const auto& source : services_->Sources())
        ConnectMIDISource(source);
    ConnectAllMIDIDestinations();
    // Told last, so the delegate finds the new wrappers and flags in place.
    if (setupDelegate_)
        setupDelegate_->OnMIDISetupChanged();
}

void CoreMIDIEngine::HandleMIDIInput(const Platform::Midi::MidiPacketList& packets, MIDISource* source)
{
    if (inputDelegate_)
        inputDelegate_->InputMIDI(packets, source);
}

void CoreMIDIEngine::ScanForDevices()
{
    devices_.clear();
    for (const auto& device : services_->Devices())
        devices_.push_back({MIDIConnection::KeptName(device.name), MIDIConnection::KeptName(device.manufacturer),
                            MIDIConnection::KeptName(device.model), device.uniqueId});
}

std::vector<std::string> CoreMIDIEngine::SourceNames() const
{
    const std::lock_guard lock(sourcesMutex_);
    std::vector<std::string> names;
    for (const auto& source : sources_)
        names.push_back(source->DisplayName());
    return names;
}

std::vector<std::string> CoreMIDIEngine::DestinationNames() const
{
    std::vector<std::string> names;
    for (const auto& destination : destinations_)
        names.push_back(destination->DisplayName());
    return names;
}

void CoreMIDIEngine::OnSourcePackets(const Platform::Midi::MidiPacketList& packets, Platform::Midi::EndpointId source)
{
    if (!inputEnabled_ || !inputDelegate_)
        return;
    // Held through the delegate call, so the main thread cannot delete the wrapper while it is in
    // use. The mutex is not recursive: a delegate must not call SourceNames or change the sources
    // from inside InputMIDI, and a slow one makes the main thread wait.
    const std::lock_guard lock(sourcesMutex_);
    const auto known =
        std::find_if(sources_.begin(), sources_.end(), [&](const auto& s) { return s->Endpoint() == source; });
    // Packets from a source without a wrapper are still delivered, with null, just like those sent
    // to the own destination.
    inputDelegate_->InputMIDI(packets, known == sources_.end() ? nullptr : known->get());
}

void CoreMIDIEngine::OnDestinationPackets(const Platform::Midi::MidiPacketList& packets)
{
    // No lock is needed here, since no wrapper is handed over.
    if (inputEnabled_)
        HandleMIDIInput(packets, nullptr);
}

void CoreMIDIEngine::OnSetupChanged()
{
    if (ready_)
        OnSetupChangedNotification();
}
