/*
 * Reads the text fields of one board service on request and turns each answer into a checked
 * string for the delegate. update() maps a field to its identifier and sends a read; the answer
 * returns through bluetoothServiceDidUpdateCharacteristic, which finds the field again, lets
 * updateInfoData() refill dataString_ and reports it. dataString_ is shared by all fields, so it
 * holds only the latest answer.
 */
#include "Application/Sources/Bluetooth/Services/StompdeckDeviceInfoService.h"

namespace {

std::vector<Platform::Bluetooth::Uuid> AllFields()
{
    std::vector<Platform::Bluetooth::Uuid> uuids;
    for (const char* text : StompdeckDeviceInfoService::kCharacteristicUUIDStrings)
        uuids.push_back(Platform::Bluetooth::Uuid::FromText(text));
    return uuids;
}

// Well-formed UTF-8: no stray continuation bytes, no truncated or over-long sequences, no
// surrogates, nothing above U+10FFFF.
bool IsValidUtf8(const Platform::Bluetooth::Bytes& bytes)
{
    for (std::size_t i = 0; i < bytes.size();) {
        const unsigned lead = bytes[i];
        std::size_t length = 0;
        unsigned codePoint = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            codePoint = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            codePoint = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            codePoint = lead & 0x07;
        } else {
            return false;
        }
        // Checked before the continuation bytes are read, so a sequence cut off by the end of the
        // value cannot be read past it.
        if (i + length > bytes.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((bytes[i + k] & 0xC0) != 0x80)
                return false;
            codePoint = (codePoint << 6) | (bytes[i + k] & 0x3Fu);
        }
        // Smallest code point that needs each length, indexed by length. The bytes C0 80 decode to
        // 0, below 0x80, and are rejected as over-long; C3 A9 gives 0xE9 and passes.
        static constexpr unsigned kShortest[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (codePoint < kShortest[length] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

} // namespace

// The delegate may be null: reports are then dropped, though dataString_ is still refilled.
StompdeckDeviceInfoService::StompdeckDeviceInfoService(std::shared_ptr<BluetoothDevice> device,
                                                       StompdeckDeviceInfoServiceDelegate* delegate)
    : delegate_(delegate), service_(std::move(device), this, getServiceUUID(), AllFields())
{
}

BluetoothServiceDelegate::Uuid StompdeckDeviceInfoService::FieldUuid(StompdeckDeviceInfoField field)
{
    // The enumerator's value is the array index, so the enum and the array must keep the same
    // order.
    return Uuid::FromText(kCharacteristicUUIDStrings[static_cast<std::size_t>(field)]);
}

void StompdeckDeviceInfoService::update(StompdeckDeviceInfoField field)
{
    service_.readCharacteristic(FieldUuid(field));
}

bool StompdeckDeviceInfoService::updateInfoData(const Uuid& uuid)
{
    dataString_.reset();
    const auto value = service_.getDataForCharacteristic(uuid);
    if (!value)
        return false;
    // Bytes that fail the check leave dataString_ empty but still return true, so the delegate is
    // told that an answer came without usable text.
    if (IsValidUtf8(*value))
        dataString_ = std::string(value->begin(), value->end());
    return true;
}

void StompdeckDeviceInfoService::bluetoothServiceDidUpdateCharacteristic(BluetoothService&, const Uuid& uuid)
{
    for (std::size_t i = 0; i < kCharacteristicUUIDStrings.size(); ++i) {
        const auto field = static_cast<StompdeckDeviceInfoField>(i);
        if (FieldUuid(field) == uuid && updateInfoData(uuid)) {
            if (delegate_)
                delegate_->stompDeckDeviceInfoServiceDidUpdate(*this, field, dataString_);
            return;
        }
    }
}
