/*
 * Plays the board's side of the protocol on a simulated peripheral. The constructor builds the
 * attribute table; after that, writes land in received(), validation answers are judged by
 * checkAnswer(), and scripted events go out as notifications. The mutex guards the random
 * generator, the write log, the LED byte, the challenge and the validated flag. What a central can
 * read lives in the peripheral's table, so a change to the LED byte or the challenge is copied
 * there with setValue().
 */
#include "Application/Sources/Bluetooth/Services/SimulatedStompdeck.h"

#include "Application/Sources/Bluetooth/Services/StompdeckBatteryService.h"

using namespace StompdeckProtocol;
using namespace Platform::Bluetooth;

namespace {

// The constructor also uses these bits to decide which characteristics get a write handler. With
// no default case, a compiler can warn when an enumerator is left out.
std::uint32_t PropertiesOf(StompdeckProtocol::Characteristic characteristic)
{
    switch (characteristic) {
    case StompdeckProtocol::Characteristic::Switches:
    case StompdeckProtocol::Characteristic::ExtSwitches:
    case StompdeckProtocol::Characteristic::Synch: return Property::kNotify;
    case StompdeckProtocol::Characteristic::Leds:
    case StompdeckProtocol::Characteristic::Backlight:
    case StompdeckProtocol::Characteristic::Rename: return Property::kWrite;
    case StompdeckProtocol::Characteristic::ConnParameters:
    case StompdeckProtocol::Characteristic::Validation: return Property::kWrite | Property::kRead;
    case StompdeckProtocol::Characteristic::LedsStatus: return Property::kRead;
    }
    return 0;
}

} // namespace

SimulatedStompdeck::SimulatedStompdeck(Uuid identifier, std::string name, std::optional<Code> key,
                                       std::uint8_t batteryLevel, std::uint32_t seed)
    : peripheral_(std::make_shared<SimulatedPeripheral>(identifier, name, AdvertisementData{name, std::nullopt}, -55)),
      key_(key), random_(seed)
{
    const Uuid service = ServiceUuid();
    peripheral_->addService(service);
    // The loop casts plain numbers to the enumeration, so the enumerators must run from 1 to
    // kCharacteristicCount without gaps for each to get its table entry.
    for (int number = 1; number <= kCharacteristicCount; ++number) {
        const auto characteristic = static_cast<Characteristic>(number);
        const std::uint32_t properties = PropertiesOf(characteristic);
        SimulatedPeripheral::WriteHandler onWrite;
        // The handler holds a plain pointer to this board, so the board has to outlive any write
        // delivered to the peripheral.
        if (properties & Property::kWrite)
            onWrite = [this, characteristic](SimulatedPeripheral&, const Bytes& data) {
                received(characteristic, data);
            };
        peripheral_->addCharacteristic(service, CharacteristicUuid(characteristic), properties, std::nullopt,
                                       std::move(onWrite));
    }
    // Validation has the general write handler as well, but that one merely logs the bytes; the
    // verdict on an answer is made here.
    peripheral_->setWriteCheck(CharacteristicUuid(Characteristic::Validation),
                               [this](const Bytes& answer) { return checkAnswer(answer); });
    // Starting values let a central read both characteristics before anything was written. The
    // zero matches the initial ledsStatus_.
    setValue(Characteristic::LedsStatus, Bytes{0});
    setValue(Characteristic::ConnParameters, Bytes(kConnParametersSize, 0));
    {
        std::lock_guard lock(mutex_);
        drawChallenge();
    }

    const Uuid battery = Uuid::FromText(StompdeckBatteryService::kStompdeckBatteryServiceUUIDString);
    peripheral_->addService(battery);
    peripheral_->addCharacteristic(battery, Uuid::FromText(StompdeckBatteryService::kBatteryCharacteristicUUIDString),
                                   Property::kRead | Property::kNotify, Bytes{batteryLevel});
}

void SimulatedStompdeck::setValue(Characteristic characteristic, Bytes value) const
{
    // The lookup result is used unchecked, so the characteristic must already be in the table; the
    // constructor adds them all before its first call.
    peripheral_->tableCharacteristic(CharacteristicUuid(characteristic))->setValue(std::move(value));
}

void SimulatedStompdeck::drawChallenge()
{
    // The distribution draws int because the standard does not allow it to be instantiated with an
    // 8-bit type. Both bounds are included, so each byte value can occur.
    std::uniform_int_distribution<int> byte(0, 255);
    for (auto& b : challenge_)
        b = static_cast<std::uint8_t>(byte(random_));
    setValue(Characteristic::Validation, Bytes(challenge_.begin(), challenge_.end()));
}

void SimulatedStompdeck::received(Characteristic characteristic, const Bytes& data)
{
    std::lock_guard lock(mutex_);
    // Logged before it is interpreted, so a write that changes nothing, such as one to LED 7,
    // still shows up in writes().
    writes_.push_back({characteristic, data});
    switch (characteristic) {
    case Characteristic::Leds: {
        const std::uint8_t led = ByteAt(data, 0);
        // Each LED from 0 to 3 owns the bit of its number. With the status at 1, switching LED 2
        // on sets bit 4 and gives 5; switching it off again gives 1. Any second byte other than
        // kLedOn clears the bit, and a higher LED number leaves the status as it was.
        if (led < 4) {
            const auto bit = static_cast<std::uint8_t>(1u << led);
            ledsStatus_ = ByteAt(data, 1) == kLedOn ? static_cast<std::uint8_t>(ledsStatus_ | bit)
                                                    : static_cast<std::uint8_t>(ledsStatus_ & ~bit);
        }
        setValue(Characteristic::LedsStatus, Bytes{ledsStatus_});
        break;
    }
    case Characteristic::Backlight:
        // Any non-zero first byte counts as on. Changing just this one bit keeps the LED states
        // that share the byte.
        ledsStatus_ = ByteAt(data, 0) != 0 ? static_cast<std::uint8_t>(ledsStatus_ | kBacklightStatusBit)
                                           : static_cast<std::uint8_t>(ledsStatus_ & ~kBacklightStatusBit);
        setValue(Characteristic::LedsStatus, Bytes{ledsStatus_});
        break;
    case Characteristic::ConnParameters:
        // What is read back is the decoded parameters encoded afresh, not the raw bytes of the
        // write.
        setValue(Characteristic::ConnParameters, EncodeConnParameters(DecodeConnParameters(data)));
        break;
    case Characteristic::Rename: peripheral_->setName(DecodeName(data)); break;
    default: break;
    }
}

OptionalError SimulatedStompdeck::checkAnswer(const Bytes& answer)
{
    std::lock_guard lock(mutex_);
    // The size is tested before decoding, so DecodeCode sees nothing but full-length answers. The
    // comparison needs the challenge the central answered, so it must come before the new draw.
    const bool right = key_ && answer.size() == kCodeSize && DecodeCode(answer) == ValidationAnswer(challenge_, *key_);
    // Once confirmed, the board stays validated; a later wrong answer is refused but does not undo
    // it.
    validated_ = validated_ || right;
    // Every answer uses the challenge up: the next one is new.
    drawChallenge();
    if (right)
        return std::nullopt;
    return Error{kValidationRefusedError, "validation answer refused"};
}

std::vector<SimulatedStompdeck::Write> SimulatedStompdeck::writes() const
{
    // The copy is made under the lock, so the caller can examine it while further writes arrive.
    std::lock_guard lock(mutex_);
    return writes_;
}

void SimulatedStompdeck::clearWrites()
{
    std::lock_guard lock(mutex_);
    writes_.clear();
}

std::uint8_t SimulatedStompdeck::ledsStatus() const
{
    std::lock_guard lock(mutex_);
    return ledsStatus_;
}

ConnParameters SimulatedStompdeck::connParameters() const
{
    // Taken from the table, where a central reads it too; the board keeps no second copy, and its
    // mutex is not needed.
    return DecodeConnParameters(peripheral_->tableCharacteristic(CharacteristicUuid(Characteristic::ConnParameters))
                                    ->value()
                                    .value_or(Bytes{}));
}

Code SimulatedStompdeck::challenge() const
{
    std::lock_guard lock(mutex_);
    return challenge_;
}

bool SimulatedStompdeck::isValidated() const
{
    std::lock_guard lock(mutex_);
    return validated_;
}

void SimulatedStompdeck::pressSwitch(int index) { notifyRaw(Characteristic::Switches, EncodeSwitchEvent(index, true)); }
void SimulatedStompdeck::releaseSwitch(int index)
{
    notifyRaw(Characteristic::Switches, EncodeSwitchEvent(index, false));
}
void SimulatedStompdeck::moveInput(int index, std::uint8_t level)
{
    notifyRaw(Characteristic::ExtSwitches, EncodeInputEvent(index, level));
}

void SimulatedStompdeck::sendCounters(std::uint8_t total, std::uint8_t switches, std::uint8_t extSwitches)
{
    // The counters go out as given. They are not derived from the switch and input events sent
    // before, so a script can make them disagree on purpose.
    notifyRaw(Characteristic::Synch, Bytes{total, switches, extSwitches});
}

void SimulatedStompdeck::notifyRaw(Characteristic characteristic, Bytes value)
{
    // Takes no lock and leaves the board's own state alone, so scripted events do not appear in
    // writes().
    peripheral_->notify(CharacteristicUuid(characteristic), std::move(value));
}

void SimulatedStompdeck::setBatteryLevel(std::uint8_t level)
{
    // The battery characteristic is outside the Characteristic enumeration, so it is addressed by
    // its identifier instead of through notifyRaw().
    peripheral_->notify(Uuid::FromText(StompdeckBatteryService::kBatteryCharacteristicUUIDString), Bytes{level});
}
