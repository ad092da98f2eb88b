/*
 * Runs either of two alert services with the same code, since they differ in the service
 * identifier and share the characteristic's. Requests go to the owned BluetoothService, and its
 * callbacks refresh the cached level and tell the delegate.
 */
#include "Application/Sources/Bluetooth/Services/StompdeckAlertLevelService.h"

// levelUUID_ must stay declared before service_, whose initialiser reads it.
StompdeckAlertLevelService::StompdeckAlertLevelService(Kind kind, std::shared_ptr<BluetoothDevice> device,
                                                       StompdeckAlertLevelServiceDelegate* delegate)
    : kind_(kind), delegate_(delegate), levelUUID_(Uuid::FromText(kAlertLevelCharacteristicUUIDString)),
      service_(std::move(device), this, getServiceUUID(kind), {levelUUID_})
{
}

std::string StompdeckAlertLevelService::getServiceUUID(Kind kind)
{
    return kind == Kind::ImmediateAlert ? kStompdeckProximityImmediateAlertServiceUUIDString
                                        : kStompdeckProximityLinkLossServiceUUIDString;
}

void StompdeckAlertLevelService::updateAlertLevel() { service_.readCharacteristic(levelUUID_); }

void StompdeckAlertLevelService::writeAlertLevel(std::int32_t level)
{
    // Converting to unsigned first keeps the low byte well defined for negative levels: 258 is
    // sent as 2 and -1 as 255. The cached level does not change until a value is read back.
    service_.writeCharacteristic(levelUUID_, {static_cast<std::uint8_t>(static_cast<std::uint32_t>(level) & 0xFF)},
                                 true);
}

void StompdeckAlertLevelService::bluetoothServiceDidUpdateCharacteristic(BluetoothService&, const Uuid& uuid)
{
    const auto value = service_.getDataForCharacteristic(uuid);
    // An empty value has no front byte to take, so the previous level stays and nothing is
    // reported.
    if (uuid != levelUUID_ || !value || value->empty())
        return;
    alertLevel_ = value->front();
    if (delegate_)
        delegate_->stompDeckAlertLevelServiceDidUpdateAlertLevel(*this, alertLevel_);
}

void StompdeckAlertLevelService::bluetoothServiceDidWriteCharacteristic(BluetoothService&, const Uuid& uuid)
{
    if (uuid == levelUUID_ && delegate_)
        delegate_->stompDeckAlertLevelServiceDidWriteAlertLevel(*this);
}
