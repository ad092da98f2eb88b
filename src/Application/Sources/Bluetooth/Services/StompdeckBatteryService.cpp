/*
 * Keeps the battery level and notification state of one characteristic up to date. After
 * startService() the discovery is reported to the delegate; read answers and notifications then
 * arrive through the same callback, which refreshes the cached level before reporting it. The
 * delegate is called without a null check, so it must be given and must outlive this object.
 */
#include "Application/Sources/Bluetooth/Services/StompdeckBatteryService.h"

StompdeckBatteryService::StompdeckBatteryService(std::shared_ptr<BluetoothDevice> device,
                                                 StompdeckBatteryServiceDelegate* delegate)
    : delegate_(delegate), batteryCharacteristicUUID_(Uuid::FromText(kBatteryCharacteristicUUIDString)),
      service_(std::move(device), this, getServiceUUID(), {batteryCharacteristicUUID_})
{
}

void StompdeckBatteryService::startService()
{
    // Cleared before the search starts, so a result reported during start() is not wiped out.
    batteryCharacteristicDiscovered_ = false;
    batteryCharacteristicNotifyStatus_ = false;
    service_.start();
    started_ = true;
}

void StompdeckBatteryService::readBatteryLevel() { service_.readCharacteristic(batteryCharacteristicUUID_); }

bool StompdeckBatteryService::updateBatteryLevelValue()
{
    const auto value = service_.getDataForCharacteristic(batteryCharacteristicUUID_);
    // False means there is nothing to report yet. An empty value counts as an update but leaves
    // the previous level in place.
    if (!value)
        return false;
    if (!value->empty())
        batteryLevel_ = value->front();
    return true;
}

void StompdeckBatteryService::bluetoothServiceDidDiscoverCharacteristic(BluetoothService&, const Uuid& uuid)
{
    if (uuid != batteryCharacteristicUUID_)
        return;
    // One characteristic is wanted, so finding it completes the set. The flag is set first, so the
    // delegate already sees it inside the call.
    batteryCharacteristicDiscovered_ = true;
    delegate_->stompDeckBatteryServiceDidDiscoverAllCharacteristics(*this);
}

void StompdeckBatteryService::bluetoothServiceDidUpdateCharacteristic(BluetoothService&, const Uuid& uuid)
{
    if (uuid == batteryCharacteristicUUID_ && updateBatteryLevelValue())
        delegate_->stompDeckBatteryServiceDidUpdateBatteryLevel(*this, batteryLevel_);
}

// Follows the state the board confirms rather than counting confirmations.
void StompdeckBatteryService::bluetoothServiceDidUpdateNotificationState(BluetoothService&, const Uuid& uuid)
{
    // The report carries just the identifier, so the state is read from the held characteristic.
    // If it is not held, the last known status stays.
    if (uuid == batteryCharacteristicUUID_)
        if (const BluetoothCharacteristic* held = service_.characteristicWithUUID(uuid))
            batteryCharacteristicNotifyStatus_ = held->characteristic()->isNotifying();
    if (!batteryCharacteristicNotifyStatus_)
        delegate_->stompDeckBatteryServiceDidDisableNotifications(*this);
}

void StompdeckBatteryService::bluetoothServiceFailedDiscoverServices(BluetoothService&, const Error& error)
{
    // Passed on as it came; the cached level and the flags keep their values.
    delegate_->stompDeckBatteryServiceFailedDiscoverServices(*this, error);
}

void StompdeckBatteryService::bluetoothServiceFailedDiscoverCharacteristics(BluetoothService&, const Error& error)
{
    delegate_->stompDeckBatteryServiceFailedDiscoverCharacteristics(*this, error);
}
