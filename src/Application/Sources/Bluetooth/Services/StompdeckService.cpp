/*
 * Runs the conversation with one board service, from discovery to the end of its subscriptions.
 * startService() clears the flags and begins discovery; each characteristic found is marked and,
 * if it can notify, subscribed at once. Requests are encoded by StompdeckProtocol and sent through
 * service_, whose callbacks come back here, are matched to a characteristic by identifier, decoded
 * and passed to the delegate. Identifiers outside the protocol are ignored. The notifying_ flags
 * change on confirmations rather than on requests, and they decide when the end of the
 * subscriptions is reported.
 */
#include "Application/Sources/Bluetooth/Services/StompdeckService.h"

#include <algorithm>

using namespace StompdeckProtocol;

namespace {

// Built from the numbers 1 to kCharacteristicCount, so a new characteristic must continue the
// numbering without a gap.
std::vector<Platform::Bluetooth::Uuid> AllCharacteristics()
{
    std::vector<Platform::Bluetooth::Uuid> uuids;
    for (int number = 1; number <= kCharacteristicCount; ++number)
        uuids.push_back(CharacteristicUuid(static_cast<StompdeckProtocol::Characteristic>(number)));
    return uuids;
}

std::size_t Slot(StompdeckProtocol::Characteristic characteristic)
{
    // Characteristics are numbered from 1 and discovered_ is indexed from 0: Switches uses slot 0
    // and Validation slot 8.
    return static_cast<std::size_t>(characteristic) - 1;
}

} // namespace

// The delegate must not be null, since reports are made through it without a check. service_ gets
// this object as its own delegate, so its callbacks arrive at the handlers below.
StompdeckService::StompdeckService(std::shared_ptr<BluetoothDevice> device, StompdeckServiceDelegate* delegate)
    : delegate_(delegate), service_(std::move(device), this, getServiceUUID(), AllCharacteristics())
{
}

void StompdeckService::startService()
{
    // Cleared before the start: a flag left over from an earlier run would make the discovery
    // handler return early, and that characteristic would not be subscribed again.
    discovered_.fill(false);
    notifying_.fill(false);
    service_.start();
    started_ = true;
}

bool StompdeckService::stopService()
{
    // Taken before the requests go out, so the result describes the subscriptions as they stood
    // when the stop was asked for.
    const bool awaited = !allNotificationsOff();
    // All three are asked to end whatever their flags say, because a flag stays off while an
    // earlier subscription still awaits its confirmation.
    for (const Characteristic characteristic : kNotifying)
        service_.disableNotifications(CharacteristicUuid(characteristic));
    started_ = false;
    return awaited;
}

int StompdeckService::NotifyingSlot(Characteristic characteristic)
{
    const auto found = std::find(kNotifying.begin(), kNotifying.end(), characteristic);
    // The slot is the position in kNotifying, not the characteristic's number: Synch is number 7
    // but has slot 2. Callers must test for -1 before converting it to an index.
    return found == kNotifying.end() ? -1 : static_cast<int>(found - kNotifying.begin());
}

bool StompdeckService::allNotificationsOff() const
{
    return std::none_of(notifying_.begin(), notifying_.end(), [](bool on) { return on; });
}

bool StompdeckService::isDiscovered(Characteristic characteristic) const { return discovered_[Slot(characteristic)]; }

bool StompdeckService::isNotifying(Characteristic characteristic) const
{
    const int slot = NotifyingSlot(characteristic);
    return slot >= 0 && notifying_[static_cast<std::size_t>(slot)];
}

void StompdeckService::write(Characteristic characteristic, const Bytes& data)
{
    // The final argument asks for a response, which comes back through
    // bluetoothServiceDidWriteCharacteristic.
    service_.writeCharacteristic(CharacteristicUuid(characteristic), data, true);
}

void StompdeckService::read(Characteristic characteristic)
{
    service_.readCharacteristic(CharacteristicUuid(characteristic));
}

void StompdeckService::writeLed(std::int32_t led, bool on) { write(Characteristic::Leds, EncodeLedCommand(led, on)); }

void StompdeckService::writeConnParameters(const ConnParameters& parameters)
{
    write(Characteristic::ConnParameters, EncodeConnParameters(parameters));
}

void StompdeckService::readConnParameters() { read(Characteristic::ConnParameters); }
void StompdeckService::readLedsStatus() { read(Characteristic::LedsStatus); }
void StompdeckService::readValidationCode() { read(Characteristic::Validation); }

void StompdeckService::writeBacklightWithValue(std::uint8_t intensity)
{
    write(Characteristic::Backlight, Bytes{intensity});
}

void StompdeckService::writeDeviceName(std::string_view name) { write(Characteristic::Rename, EncodeName(name)); }

void StompdeckService::writeValidationCode(const Code& answer)
{
    write(Characteristic::Validation, Bytes(answer.begin(), answer.end()));
}

void StompdeckService::readRSSI() { service_.updateRSSI(); }

void StompdeckService::bluetoothServiceDidUpdateRSSI(BluetoothService&, int rssi)
{
    delegate_->stompDeckServiceDidUpdateRSSI(*this, rssi);
}

void StompdeckService::bluetoothServiceDidDiscoverCharacteristic(BluetoothService&, const Uuid& uuid)
{
    const auto characteristic = CharacteristicFor(uuid);
    // A characteristic found twice is ignored, so it is not subscribed again and the report that
    // all were found comes at most once per start.
    if (!characteristic || discovered_[Slot(*characteristic)])
        return;
    discovered_[Slot(*characteristic)] = true;
    // Each subscription is asked for at once; it does not wait for the others.
    if (NotifyingSlot(*characteristic) >= 0)
        service_.enableNotifications(uuid);
    // Counts characteristics found, not subscriptions confirmed: isNotifying() may still be false
    // for all three when this report is made.
    if (std::all_of(discovered_.begin(), discovered_.end(), [](bool found) { return found; }))
        delegate_->stompDeckServiceDidDiscoverAllCharacteristics(*this);
}

void StompdeckService::bluetoothServiceDidUpdateCharacteristic(BluetoothService&, const Uuid& uuid)
{
    const auto characteristic = CharacteristicFor(uuid);
    if (!characteristic)
        return;
    // Without a value nothing is reported. A value that is present but empty is still decoded,
    // with its missing bytes read as 0.
    if (const auto value = service_.getDataForCharacteristic(uuid))
        decode(*characteristic, *value);
}

void StompdeckService::decode(Characteristic characteristic, const Bytes& value)
{
    switch (characteristic) {
    case Characteristic::Switches: {
        const SwitchEvent event = DecodeSwitchEvent(value);
        // Only a second byte equal to kPressed counts as pressed: 05 FF reports switch 5 with 1,
        // while 05 01 reports it with 0.
        delegate_->stompDeckServiceDidUpdateSwitch(*this, event.index, event.pressed ? 1u : 0u);
        break;
    }
    case Characteristic::ExtSwitches: {
        const InputEvent event = DecodeInputEvent(value);
        // Unlike a switch, an external input keeps its whole second byte: 02 40 reports input 2 at
        // level 64.
        delegate_->stompDeckServiceDidUpdateExtSwitch(*this, event.index, static_cast<std::uint32_t>(event.level));
        break;
    }
    case Characteristic::ConnParameters:
        delegate_->stompDeckServiceDidUpdateConnParameters(*this, DecodeConnParameters(value));
        break;
    case Characteristic::LedsStatus:
        delegate_->stompDeckServiceDidUpdateLedsStatus(*this, DecodeLedsStatus(value));
        break;
    case Characteristic::Synch: delegate_->stompDeckServiceDidUpdateSynch(*this, DecodeEventCounters(value)); break;
    case Characteristic::Validation:
        delegate_->stompDeckServiceDidUpdateValidationCode(*this, DecodeCode(value));
        break;
    case Characteristic::Leds:
    case Characteristic::Backlight:
    case Characteristic::Rename: break; // written only: nothing to decode
    }
}

void StompdeckService::bluetoothServiceDidWriteCharacteristic(BluetoothService&, const Uuid& uuid)
{
    const auto characteristic = CharacteristicFor(uuid);
    if (!characteristic)
        return;
    switch (*characteristic) {
    case Characteristic::Leds: delegate_->stompDeckServiceDidWriteLed(*this); break;
    case Characteristic::ConnParameters: delegate_->stompDeckServiceDidWriteConnParameters(*this); break;
    case Characteristic::Backlight: delegate_->stompDeckServiceDidWriteBacklightStatus(*this); break;
    case Characteristic::Rename: delegate_->stompDeckServiceDidWriteDeviceName(*this); break;
    case Characteristic::Validation: delegate_->stompDeckServiceDidWriteValidationCode(*this); break;
    // The remaining characteristics are not written by this class, so a confirmation for one of
    // them has nothing to report.
    default: break;
    }
}

// The flags follow the state the board confirms for each characteristic, so a confirmation
// lost or repeated cannot invert them; the report comes on the change that turns the last
// one off.
void StompdeckService::bluetoothServiceDidUpdateNotificationState(BluetoothService&, const Uuid& uuid)
{
    const auto characteristic = CharacteristicFor(uuid);
    // An unknown identifier and a characteristic that does not notify both give -1, and the test
    // below stops them before slot is used as an index.
    const int slot = characteristic ? NotifyingSlot(*characteristic) : -1;
    const BluetoothCharacteristic* held = service_.characteristicWithUUID(uuid);
    if (slot < 0 || !held)
        return;
    // Taken before the flag changes, to tell the last subscription ending from a repeated
    // confirmation. With Switches and Synch on, Switches going off reports nothing, Synch going
    // off reports, and a second confirmation for Synch finds everything already off and stays
    // silent.
    const bool wereAllOff = allNotificationsOff();
    notifying_[static_cast<std::size_t>(slot)] = held->characteristic()->isNotifying();
    if (!wereAllOff && allNotificationsOff())
        delegate_->stompDeckServiceDidDisableNotifications(*this);
}

void StompdeckService::bluetoothServiceFailedUpdateValue(BluetoothService&, const Uuid& uuid, const Error&)
{
    // An identifier outside the protocol gives an empty optional, which does not equal Rename.
    // Failures of the other characteristics are not passed on.
    if (CharacteristicFor(uuid) == Characteristic::Rename)
        delegate_->stompDeckServiceDidFailRename(*this);
}

void StompdeckService::bluetoothServiceFailedDiscoverServices(BluetoothService&, const Error& error)
{
    delegate_->stompDeckServiceFailedDiscoverServices(*this, error);
}

void StompdeckService::bluetoothServiceFailedDiscoverCharacteristics(BluetoothService&, const Error& error)
{
    delegate_->stompDeckServiceFailedDiscoverCharacteristics(*this, error);
}
