/*
 * Checks that equal UUIDs compare equal however they were written, that text survives a round
 * trip, and that malformed text is refused.
 */
#include "Platform/Bluetooth/BluetoothUuid.h"

#include <gtest/gtest.h>

namespace Platform::Bluetooth {
namespace {

TEST(BluetoothUuid, ShortFormsAreTheirLongFormInTheBase)
{
    const auto shortForm = Uuid::Parse("180F");
    // The four digits fill the low half of the first group, 180F giving 0000180F, and the rest is
    // the Bluetooth base.
    const auto longForm = Uuid::Parse("0000180f-0000-1000-8000-00805f9b34fb");
    ASSERT_TRUE(shortForm && longForm);
    EXPECT_EQ(*shortForm, *longForm);
    EXPECT_EQ(*Uuid::Parse("0000180F"), *shortForm);
    EXPECT_EQ(shortForm->Text(), "0000180F-0000-1000-8000-00805F9B34FB");
    EXPECT_NE(*Uuid::Parse("180A"), *shortForm);
}

TEST(BluetoothUuid, TextRoundTripsAndBadTextIsRefused)
{
    const std::string text = "8F1C3A52-0D4E-4B7A-9C61-2E5F7A9B0C11";
    const auto uuid = Uuid::Parse(text);
    ASSERT_TRUE(uuid);
    EXPECT_EQ(uuid->Text(), text);
    EXPECT_EQ(Uuid::Parse(uuid->Text()), uuid);

    // Too few digits, a letter beyond F, one digit short, 34 digits without hyphens, a wrong
    // separator, and bad digits at full length.
    for (const char* bad :
         {"", "18F", "18G0", "8F1C3A52-0D4E-4B7A-9C61-2E5F7A9B0C1", "8F1C3A520D4E4B7A9C612E5F7A9B0C1122",
          "8F1C3A52+0D4E-4B7A-9C61-2E5F7A9B0C11", "8F1C3A52-0D4E-4B7A-9C61-2E5F7A9B0CXX"})
        EXPECT_FALSE(Uuid::Parse(bad)) << bad;
    EXPECT_THROW(Uuid::FromText("nope"), std::invalid_argument);
}

} // namespace
} // namespace Platform::Bluetooth
