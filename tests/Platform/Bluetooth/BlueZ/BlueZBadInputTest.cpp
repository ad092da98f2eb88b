// What the daemon says wrongly is ignored with a line, never trusted and never a crash: a
// property of the wrong type, a value longer than the protocol allows, a path never seen.
// The board goes on working after each.

#include "BlueZFixture.h"

namespace {

using namespace BlueZTesting;
using StompdeckProtocol::Characteristic;

// Builds an a{sv} dictionary with a single entry, the form in which D-Bus carries changed
// properties. The result is a floating reference, for the call it is passed to.
GVariant* One(const char* name, GVariant* value)
{
    GVariantBuilder properties;
    g_variant_builder_init(&properties, G_VARIANT_TYPE_VARDICT);
    g_variant_builder_add(&properties, "{sv}", name, value);
    return g_variant_builder_end(&properties);
}

class BlueZBadInput : public BlueZFixture {};

TEST_F(BlueZBadInput, WrongValuesAreIgnoredAndTheBoardGoesOn)
{
    connectBoard();
    const auto switches = characteristic(Characteristic::Switches);
    peripheral->setNotifyValue(true, switches);
    ASSERT_TRUE(recorder->waitFor("notifying"));
    // Duplicates are allowed so that any bad property taken as a sighting would add a discover
    // line and break the exact comparison below.
    central->scanForPeripherals(std::nullopt, true);

    mock.updateProperties(board, "org.bluez.Device1", One("Name", g_variant_new_int32(7)));
    mock.updateProperties(board, "org.bluez.Device1", One("RSSI", g_variant_new_string("loud")));
    mock.updateProperties(board, "org.bluez.Device1", One("Connected", g_variant_new_string("yes")));
    // From here two signals name objects that were not added to the mock: a second device and a
    // second adapter. Taking the latter for hci0 would turn the state to PoweredOff.
    mock.signalPropertiesChanged("/org/bluez/hci0/dev_00_11_22_33_44_55", "org.bluez.Device1",
                                 One("Connected", g_variant_new_boolean(TRUE)));
    mock.signalPropertiesChanged("/org/bluez/hci9", "org.bluez.Adapter1", One("Powered", g_variant_new_boolean(FALSE)));
    // An attribute value holds at most 512 bytes, so 600 is too long. The valid event goes last:
    // once its line is heard, the bad input before it has had its turn.
    mock.notify(board, switches->uuid().Text(), Bytes(600, 0xAA));
    mock.notify(board, switches->uuid().Text(), StompdeckProtocol::EncodeSwitchEvent(1, true));

    ASSERT_TRUE(recorder->waitFor("value 1 255")) << ::testing::PrintToString(recorder->lines());
    // A stray report could still be on its way; the pause gives it time to spoil the list.
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(recorder->lines(), (std::vector<std::string>{"notifying", "value 1 255"}));
    EXPECT_EQ(peripheral->name(), "Stompdeck");
    EXPECT_EQ(peripheral->rssi(), -60);
    EXPECT_TRUE(peripheral->isConnected());
    EXPECT_EQ(central->state(), RadioState::PoweredOn);
    EXPECT_EQ(switches->value(), StompdeckProtocol::EncodeSwitchEvent(1, true)) << "the long value was not taken";
}

TEST_F(BlueZBadInput, AWriteOverTheProtocolsLimitIsRefusedBeforeItLeaves)
{
    connectBoard();
    // 513 bytes is one more than the limit. The error must come from the central itself, as the
    // mock has recorded no write.
    peripheral->writeValue(Bytes(513, 1), characteristic(Characteristic::Rename),
                           Platform::Bluetooth::WriteType::WithResponse);
    EXPECT_TRUE(recorder->waitFor("written error 0"));
    EXPECT_TRUE(mock.writes().empty());
}

} // namespace
