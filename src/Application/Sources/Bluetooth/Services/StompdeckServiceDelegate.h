#pragma once
// What the foot controller's vendor service reports, on the main thread. The first ten are
// what a driver of the board must handle; the others are optional and do nothing unless
// overridden.

#include "Application/Sources/Bluetooth/Services/StompdeckProtocol.h"
#include "Platform/Bluetooth/BluetoothTypes.h"

#include <cstdint>

class StompdeckService;

class StompdeckServiceDelegate {
public:
    using Error = Platform::Bluetooth::Error;

    virtual ~StompdeckServiceDelegate() = default;

    virtual void stompDeckServiceDidDiscoverAllCharacteristics(StompdeckService&) = 0;
    // Value 1 pressed, 0 released.
    virtual void stompDeckServiceDidUpdateSwitch(StompdeckService&, std::int32_t index, std::uint32_t value) = 0;
    // Raw level 0 to 255.
    virtual void stompDeckServiceDidUpdateExtSwitch(StompdeckService&, std::int32_t index, std::uint32_t level) = 0;
    virtual void stompDeckServiceDidUpdateConnParameters(StompdeckService&,
                                                         const StompdeckProtocol::ConnParameters&) = 0;
    virtual void stompDeckServiceDidUpdateLedsStatus(StompdeckService&, const StompdeckProtocol::LedsStatus&) = 0;
    virtual void stompDeckServiceDidUpdateValidationCode(StompdeckService&,
                                                         const StompdeckProtocol::Code& challenge) = 0;
    // All three subscriptions are off.
    virtual void stompDeckServiceDidDisableNotifications(StompdeckService&) = 0;
    virtual void stompDeckServiceDidFailRename(StompdeckService&) = 0;
    virtual void stompDeckServiceFailedDiscoverServices(StompdeckService&, const Error&) = 0;
    virtual void stompDeckServiceFailedDiscoverCharacteristics(StompdeckService&, const Error&) = 0;

    virtual void stompDeckServiceDidUpdateSynch(StompdeckService&, const StompdeckProtocol::EventCounters&) {}
    virtual void stompDeckServiceDidUpdateRSSI(StompdeckService&, int /*rssi*/) {}
    virtual void stompDeckServiceDidWriteLed(StompdeckService&) {}
    virtual void stompDeckServiceDidWriteConnParameters(StompdeckService&) {}
    virtual void stompDeckServiceDidWriteBacklightStatus(StompdeckService&) {}
    virtual void stompDeckServiceDidWriteDeviceName(StompdeckService&) {}
    virtual void stompDeckServiceDidWriteValidationCode(StompdeckService&) {}
};
