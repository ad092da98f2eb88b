// The radio a live run chooses at start: the daemon's when it is on the bus (the system bus
// as its environment names it, or a given address), otherwise none, with one line saying
// why, and never a wait beyond the question's deadline.

#include "BlueZFixture.h"

#include "Platform/Bluetooth/BlueZ/BlueZRadioChoice.h"

#include <sstream>

namespace {

using namespace BlueZTesting;
using Platform::Bluetooth::BlueZ::ChooseSystemRadio;

class BlueZRadioChoice : public BlueZFixture {};

TEST_F(BlueZRadioChoice, TheDaemonOnTheSystemBusIsChosenWithoutAWord)
{
    mock.addAdapter("hci0");
    const char* before = std::getenv("DBUS_SYSTEM_BUS_ADDRESS");
    const std::string kept = before ? before : "";
    setenv("DBUS_SYSTEM_BUS_ADDRESS", mock.address().c_str(), 1);
    std::ostringstream log;
    auto factory = ChooseSystemRadio(log);
    if (before)
        setenv("DBUS_SYSTEM_BUS_ADDRESS", kept.c_str(), 1);
    else
        unsetenv("DBUS_SYSTEM_BUS_ADDRESS");
    ASSERT_TRUE(factory) << log.str();
    EXPECT_EQ(log.str(), "");

    auto radio = factory();
    radio->setDelegate(recorder.get());
    // The central made later reads its bus from the environment as well; the test's own
    // address stands in for it.
    ASSERT_NE(dynamic_cast<Platform::Bluetooth::BlueZ::BlueZCentral*>(radio.get()), nullptr);
}

TEST_F(BlueZRadioChoice, WithoutTheDaemonTheSimulatedRadioStaysWithOneLineSayingWhy)
{
    struct Case {
        const char* name;
        std::function<std::string(MockBlueZ&)> bus;
        const char* says;
    };
    const Case cases[] = {
        {"the daemon is not on the bus",
         [](MockBlueZ& m) {
             m.stopDaemon();
             return m.address();
         },
         "org.bluez has no owner"},
        {"no bus at that address", [](MockBlueZ&) { return std::string("unix:path=/nonexistent/tonewell-bus"); },
         "the bus cannot be reached"},
        {"an address that is not one", [](MockBlueZ&) { return std::string("not-an-address"); },
         "the bus cannot be reached"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        std::ostringstream log;
        const auto start = std::chrono::steady_clock::now();
        auto factory = ChooseSystemRadio(log, row.bus(mock));
        EXPECT_LT(std::chrono::steady_clock::now() - start, 2500ms);
        EXPECT_FALSE(factory);
        const std::string said = log.str();
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find(row.says), std::string::npos) << said;
        EXPECT_NE(said.find("the simulated radio"), std::string::npos) << said;
    }
}

} // namespace
