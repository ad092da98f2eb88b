#pragma once
// A foot controller on the simulated radio, for machines without one and for tests: the
// vendor service with its nine characteristics and their property bits, and the battery
// service. It answers as a board does: a fresh challenge after every answer, confirmed only
// when it is the challenge combined with the board's key (a wrong answer gets an error
// reply and the board stays connected); an LED-status byte that follows the LED and
// backlight writes; the connection parameters kept and read back; a rename that changes
// the advertised name; switches, inputs and event counters notified when scripted.
//
// Scripting calls may come from any thread; the board's answers run on the queue of the
// central it is added to.

#include "Application/Sources/Bluetooth/Services/StompdeckProtocol.h"
#include "Platform/Bluetooth/Simulated/SimulatedPeripheral.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

class SimulatedStompdeck {
public:
    using Bytes = Platform::Bluetooth::Bytes;
    using Characteristic = StompdeckProtocol::Characteristic;
    // The error a refused validation answer gets (an application error of the attribute protocol).
    static constexpr int kValidationRefusedError = 0x80;

    struct Write {
        Characteristic characteristic;
        Bytes bytes;
        bool operator==(const Write&) const = default;
    };

    // A board without a key refuses every answer. The seed makes its challenges repeatable.
    SimulatedStompdeck(Platform::Bluetooth::Uuid identifier, std::string name,
                       std::optional<StompdeckProtocol::Code> key, std::uint8_t batteryLevel = 80,
                       std::uint32_t seed = 1);

    const std::shared_ptr<Platform::Bluetooth::SimulatedPeripheral>& peripheral() const { return peripheral_; }

    // What reached the board, in order.
    std::vector<Write> writes() const;
    void clearWrites();
    std::uint8_t ledsStatus() const;
    StompdeckProtocol::ConnParameters connParameters() const;
    StompdeckProtocol::Code challenge() const;
    bool isValidated() const;

    // Script: notifications reach the system while it subscribes.
    void pressSwitch(int index);
    void releaseSwitch(int index);
    void moveInput(int index, std::uint8_t level);
    void sendCounters(std::uint8_t total, std::uint8_t switches, std::uint8_t extSwitches);
    // Any bytes as a notification of the characteristic (short or malformed values).
    void notifyRaw(Characteristic characteristic, Bytes value);
    void setBatteryLevel(std::uint8_t level);

private:
    void received(Characteristic characteristic, const Bytes& data);
    Platform::Bluetooth::OptionalError checkAnswer(const Bytes& answer);
    // Called with the mutex held.
    void drawChallenge();
    void setValue(Characteristic characteristic, Bytes value) const;

    const std::shared_ptr<Platform::Bluetooth::SimulatedPeripheral> peripheral_;
    const std::optional<StompdeckProtocol::Code> key_;

    mutable std::mutex mutex_;
    std::mt19937 random_;
    std::vector<Write> writes_;
    std::uint8_t ledsStatus_ = 0;
    StompdeckProtocol::Code challenge_{};
    bool validated_ = false;
};
