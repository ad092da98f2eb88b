#pragma once
// The system's Bluetooth daemon played by python3-dbusmock's bluez5 template, with the
// foot controller's board (stompdeck_board.py beside this file) loaded onto the same mock,
// on a private dbus-daemon this object starts. Both are stopped by their process ids when
// it goes. Nothing here touches the machine's system bus.

#include "Platform/Bluetooth/BluetoothTypes.h"

#include <gio/gio.h>

#include <filesystem>
#include <string>
#include <vector>

namespace BlueZTesting {

class MockBlueZ {
public:
    struct Write {
        std::string characteristic; // lower-case identifier
        Platform::Bluetooth::Bytes bytes;
        std::string type;
    };

    MockBlueZ();
    ~MockBlueZ();
    MockBlueZ(const MockBlueZ&) = delete;
    MockBlueZ& operator=(const MockBlueZ&) = delete;

    // Why the mock cannot run on this machine; empty when it can.
    static std::string MissingTools();
    // Whether a missing tool fails the test instead of skipping it (CI).
    static bool Required();

    // Starts the bus and the mock with the board's table; false with the reason. The bus's
    // policy may refuse every client the daemon's object list, as a system bus refuses a user
    // it does not trust.
    bool start(std::string& error, bool refuseObjectListing = false);
    const std::string& address() const { return address_; }

    // The daemon leaves the bus (its process ends), or comes back with nothing on it.
    void stopDaemon();
    bool restartDaemon(std::string& error);

    // The bluez5 template's own objects.
    std::string addAdapter(const std::string& name);
    void removeAdapter(const std::string& name);
    void setPowered(const std::string& adapterPath, bool powered);
    // A device with no services, as the template makes it.
    std::string addDevice(const std::string& adapter, const std::string& address, const std::string& name);
    // Any properties of an object's interface, as the daemon would change them; the value
    // is consumed.
    void updateProperties(const std::string& path, const std::string& interface, GVariant* properties);
    // A change of properties signalled for any path, known to the mock or not; the value is
    // consumed.
    void signalPropertiesChanged(const std::string& path, const std::string& interface, GVariant* properties);

    // The board.
    std::string addBoard(const std::string& adapter, const std::string& address, const std::string& name, int rssi);
    void removeBoard(const std::string& path);
    void setFaults(const std::string& path, bool refuseConnect, bool vanishOnWrite, double hangWrites);
    void notify(const std::string& path, const std::string& characteristic, const Platform::Bluetooth::Bytes& value);
    std::vector<Write> writes();
    // What the board was told, as the engine's test fixture prints it: "2: 03 FF".
    std::vector<std::string> writesByNumber();

private:
    bool startDaemon(std::string& error);
    GVariant* call(const std::string& path, const char* interface, const char* method, GVariant* arguments,
                   const GVariantType* reply = nullptr);
    void stopProcess(int& pid);

    std::filesystem::path folder_;
    std::string address_;
    int busPid_ = -1;
    int mockPid_ = -1;
    GDBusConnection* connection_ = nullptr;
};

} // namespace BlueZTesting
