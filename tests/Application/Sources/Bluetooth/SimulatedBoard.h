#pragma once
// A small scripted board for the Bluetooth layer's tests: a vendor service with a button
// characteristic (notify), an LED characteristic (write) and a status characteristic the
// services do not ask for, plus the battery service; a central stepped by hand on the test's
// thread, which a virtual clock makes the main thread.

#include "Platform/Bluetooth/Simulated/SimulatedCentral.h"
#include "Platform/RunLoop/VirtualClock.h"

#include <memory>
#include <string>
#include <vector>

namespace BluetoothTestSupport {

using namespace Platform::Bluetooth;

inline const Uuid kVendorService = Uuid::FromText("A1B2C3D4-0000-4000-8000-000000000001");
inline const Uuid kButtons = Uuid::FromText("A1B2C3D4-0000-4000-8000-000000000002");
inline const Uuid kLeds = Uuid::FromText("A1B2C3D4-0000-4000-8000-000000000003");
inline const Uuid kStatus = Uuid::FromText("A1B2C3D4-0000-4000-8000-000000000004");
inline const Uuid kBatteryService = Uuid::FromText("180F");
inline const Uuid kBatteryLevel = Uuid::FromText("2A19");

inline std::shared_ptr<SimulatedPeripheral> MakeBoard(std::string name, const std::string& identifier, int rssi = -50)
{
    auto board = std::make_shared<SimulatedPeripheral>(Uuid::FromText(identifier), name,
                                                       AdvertisementData{name, Bytes{'V', 'o'}}, rssi);
    board->addService(kVendorService);
    board->addCharacteristic(kVendorService, kButtons, Property::kNotify | Property::kRead, Bytes{0});
    board->addCharacteristic(kVendorService, kLeds, Property::kWrite | Property::kNotifyEncryptionRequired);
    board->addCharacteristic(kVendorService, kStatus, Property::kNotify | Property::kRead, Bytes{9});
    board->addService(kBatteryService);
    board->addCharacteristic(kBatteryService, kBatteryLevel, Property::kRead | Property::kNotify, Bytes{87});
    return board;
}

} // namespace BluetoothTestSupport
