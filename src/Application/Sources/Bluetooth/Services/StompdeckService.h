#pragma once
// The system's client of the foot controller's vendor service on one connected board: finds
// the nine characteristics, subscribes to the three that notify (switches, external
// inputs, event counters) as each is found, encodes every write (all with response),
// decodes every value that arrives and reports it to its delegate. One service serves one
// connection. Main thread only.

#include "Application/Sources/Bluetooth/BluetoothService.h"
#include "Application/Sources/Bluetooth/Services/StompdeckProtocol.h"
#include "Application/Sources/Bluetooth/Services/StompdeckServiceDelegate.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

class StompdeckService final : public BluetoothServiceDelegate {
public:
    using Characteristic = StompdeckProtocol::Characteristic;
    using Bytes = Platform::Bluetooth::Bytes;

    // The delegate is not owned and outlives the service.
    StompdeckService(std::shared_ptr<BluetoothDevice> device, StompdeckServiceDelegate* delegate);
    StompdeckService(const StompdeckService&) = delete;
    StompdeckService& operator=(const StompdeckService&) = delete;

    static std::string getServiceUUID() { return StompdeckProtocol::kStompdeckServiceUUIDString; }
    const std::shared_ptr<BluetoothDevice>& getDevice() const { return service_.device(); }

    // Forgets what was found and subscribed, and looks for the service again.
    void startService();
    // Asks the board to end the subscriptions of the switches, the external inputs and the
    // event counters, in that order. True when one of them was on, so that
    // stompDeckServiceDidDisableNotifications will come once the board confirms; false
    // when none was (nothing will be reported).
    bool stopService();
    bool started() const { return started_; }

    bool isDiscovered(Characteristic characteristic) const;
    // Only the switches, the external inputs and the event counters ever notify.
    bool isNotifying(Characteristic characteristic) const;

    // Requests for a characteristic not found yet send nothing.
    void writeLed(std::int32_t led, bool on);
    void writeConnParameters(const StompdeckProtocol::ConnParameters& parameters);
    void readConnParameters();
    void readLedsStatus();
    void readValidationCode();
    void writeBacklightWithValue(std::uint8_t intensity);
    void writeDeviceName(std::string_view name);
    void writeValidationCode(const StompdeckProtocol::Code& answer);
    void readRSSI();

    // ---- BluetoothServiceDelegate
    void bluetoothServiceDidUpdateRSSI(BluetoothService&, int rssi) override;
    void bluetoothServiceDidDiscoverCharacteristic(BluetoothService&, const Uuid& uuid) override;
    void bluetoothServiceDidUpdateCharacteristic(BluetoothService&, const Uuid& uuid) override;
    void bluetoothServiceDidWriteCharacteristic(BluetoothService&, const Uuid& uuid) override;
    void bluetoothServiceDidUpdateNotificationState(BluetoothService&, const Uuid& uuid) override;
    void bluetoothServiceFailedUpdateValue(BluetoothService&, const Uuid& uuid, const Error& error) override;
    void bluetoothServiceFailedDiscoverServices(BluetoothService&, const Error& error) override;
    void bluetoothServiceFailedDiscoverCharacteristics(BluetoothService&, const Error& error) override;

private:
    static constexpr std::array<Characteristic, 3> kNotifying{Characteristic::Switches, Characteristic::ExtSwitches,
                                                              Characteristic::Synch};
    static int NotifyingSlot(Characteristic characteristic);
    bool allNotificationsOff() const;
    void write(Characteristic characteristic, const Bytes& data);
    void read(Characteristic characteristic);
    void decode(Characteristic characteristic, const Bytes& value);

    StompdeckServiceDelegate* const delegate_;
    BluetoothService service_;
    bool started_ = false;
    std::array<bool, StompdeckProtocol::kCharacteristicCount> discovered_{};
    std::array<bool, kNotifying.size()> notifying_{};
};
