/*
 * Requests the level characteristic and, when its value arrives, stores the decoded byte before
 * telling the delegate, so both see the same level.
 */
#include "Application/Sources/Bluetooth/Services/StompdeckTxPowerService.h"

StompdeckTxPowerService::StompdeckTxPowerService(std::shared_ptr<BluetoothDevice> device,
                                                 StompdeckTxPowerServiceDelegate* delegate)
    : delegate_(delegate), levelUUID_(Uuid::FromText(kTxPowerLevelCharacteristicUUIDString)),
      service_(std::move(device), this, getServiceUUID(), {levelUUID_})
{
}

void StompdeckTxPowerService::updateTxPowerLevel() { service_.readCharacteristic(levelUUID_); }

void StompdeckTxPowerService::bluetoothServiceDidUpdateCharacteristic(BluetoothService&, const Uuid& uuid)
{
    const auto value = service_.getDataForCharacteristic(uuid);
    // Updates for another characteristic, missing data and an empty value all leave the last level
    // as it was and notify nobody.
    if (uuid != levelUUID_ || !value || value->empty())
        return;
    txPowerLevel_ = DecodeLevel(value->front());
    // The delegate may be null; the level is kept either way.
    if (delegate_)
        delegate_->stompDeckTxPowerServiceDidUpdateTxPowerLevel(*this, txPowerLevel_);
}
