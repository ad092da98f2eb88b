/*
 * Registers itself as the listener of two backends and passes on what they report, packet
 * deliveries going through one mutex. Queries join both lists, the first backend's entries in
 * front, and a call on a source goes to whichever backend lists it, which needs the two to use
 * distinct endpoint ids.
 */
#include "Platform/Midi/CombinedMidiServices.h"

#include <algorithm>

namespace Platform::Midi {

namespace {
template <class T>
std::vector<T> Joined(std::vector<T> a, const std::vector<T>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
} // namespace

CombinedMidiServices::CombinedMidiServices(std::unique_ptr<MidiServices> first, std::unique_ptr<MidiServices> second)
    : first_(std::move(first)), second_(std::move(second))
{
}

CombinedMidiServices::~CombinedMidiServices() { Close(); }

bool CombinedMidiServices::Open(const MidiClientSetup& setup, MidiServicesListener* listener)
{
    // Reopening starts from two closed backends. The listener is set before they open, because a
    // backend's own thread may deliver at once.
    Close();
    listener_ = listener;
    // Both results are taken before they are combined, so a first success does not skip opening
    // the second.
    const bool first = first_->Open(setup, this);
    const bool second = second_->Open(setup, this);
    return first || second;
}

void CombinedMidiServices::Close()
{
    first_->Close();
    second_->Close();
    // Cleared last, once neither backend can call back any more.
    listener_ = nullptr;
}

std::vector<MidiDevice> CombinedMidiServices::Devices() const { return Joined(first_->Devices(), second_->Devices()); }

std::vector<MidiEndpoint> CombinedMidiServices::Sources() const
{
    return Joined(first_->Sources(), second_->Sources());
}

std::vector<MidiEndpoint> CombinedMidiServices::Destinations() const
{
    return Joined(first_->Destinations(), second_->Destinations());
}

MidiEndpoint CombinedMidiServices::OwnDestination() const
{
    // Id 0 means no destination; only then is the second backend asked.
    const MidiEndpoint own = first_->OwnDestination();
    return own.id != 0 ? own : second_->OwnDestination();
}

void CombinedMidiServices::SetOwnDestinationUniqueId(int32_t uniqueId)
{
    first_->SetOwnDestinationUniqueId(uniqueId);
    second_->SetOwnDestinationUniqueId(uniqueId);
}

MidiServices& CombinedMidiServices::HolderOf(EndpointId source) const
{
    // One that neither lists any more (its device went away) is the first system's.
    const auto listed = second_->Sources();
    const bool second = std::any_of(listed.begin(), listed.end(), [&](const auto& e) { return e.id == source; });
    return second ? *second_ : *first_;
}

void CombinedMidiServices::ConnectSource(EndpointId source) { HolderOf(source).ConnectSource(source); }

void CombinedMidiServices::DisconnectSource(EndpointId source) { HolderOf(source).DisconnectSource(source); }

void CombinedMidiServices::OnSourcePackets(const MidiPacketList& packets, EndpointId source)
{
    // Held through the listener's call, so the other backend's thread waits until this list has
    // been handled.
    const std::lock_guard lock(deliveryMutex_);
    if (listener_)
        listener_->OnSourcePackets(packets, source);
}

void CombinedMidiServices::OnDestinationPackets(const MidiPacketList& packets)
{
    const std::lock_guard lock(deliveryMutex_);
    if (listener_)
        listener_->OnDestinationPackets(packets);
}

void CombinedMidiServices::OnSetupChanged()
{
    if (listener_)
        listener_->OnSetupChanged();
}

} // namespace Platform::Midi
