/*
 * Pins down the byte layouts exchanged with the Stompdeck board. Each layout case pairs a function
 * that encodes or decodes a value with the text expected from it; Hex and the Describe overloads
 * turn bytes and structs into text, so one loop can compare them all. Further tests cover the
 * lookup of characteristics by identifier, the answer to a validation challenge and the accepted
 * spellings of a device key. No radio or simulated board is involved.
 */
#include "Application/Sources/Bluetooth/Services/StompdeckProtocol.h"
#include "Application/Sources/Bluetooth/Services/StompdeckTxPowerService.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

namespace {

using namespace StompdeckProtocol;

std::string Hex(const Bytes& bytes)
{
    std::string text;
    for (const std::uint8_t b : bytes) {
        // Exactly enough for a separating space, two digits and the terminating zero. The first
        // byte gets no space because text is still empty.
        char pair[4];
        std::snprintf(pair, sizeof pair, "%s%02X", text.empty() ? "" : " ", b);
        text += pair;
    }
    return text;
}

std::string Describe(const SwitchEvent& e)
{
    return "switch " + std::to_string(e.index) + (e.pressed ? " pressed" : " released");
}
std::string Describe(const InputEvent& e)
{
    return "input " + std::to_string(e.index) + " at " + std::to_string(e.level);
}
std::string Describe(const ConnParameters& p)
{
    return std::to_string(p.minValue) + " " + std::to_string(p.maxValue) + " " + std::to_string(p.slaveValue) + " " +
           std::to_string(p.timeoutValue) + " " + std::to_string(p.deadbandValue) + " " + std::to_string(p.filterValue);
}
// LED 0 is written first, so the string reads from the lowest bit up. Status 0x05 has bits 0 and 2
// set and gives 1010; in 0x1F bit 4 adds the backlight; 0xE0 sets just bits the decoder ignores.
std::string Describe(const LedsStatus& s)
{
    std::string text = "leds ";
    for (const bool on : s.leds)
        text += on ? '1' : '0';
    return text + (s.backlight ? " backlight on" : " backlight off");
}
std::string Describe(const EventCounters& c)
{
    return std::to_string(c.total) + " " + std::to_string(c.switches) + " " + std::to_string(c.extSwitches);
}

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }
Bytes Padded(const std::string& text)
{
    Bytes bytes = Text(text);
    bytes.resize(kNameSize, 0);
    return bytes;
}

// The conversion is kept as a function so that it runs inside the loop, where a failure is
// labelled with the name of its case.
struct LayoutCase {
    const char* what;
    std::function<std::string()> actual;
    std::string expected;
};

TEST(StompdeckProtocol, ByteLayoutsBothWays)
{
    const std::string twentyFive = "ABCDEFGHIJKLMNOPQRSTUVWXY";
    // Nineteen bytes plus the two-byte letter C3 A9 make 21, one more than the name field holds.
    // The encoder must leave out the whole letter and pad with a zero, not keep half of it. After
    // 18 letters the same letter ends exactly at byte 20 and stays.
    const std::string nineteen = "abcdefghijklmnopqrs";
    const LayoutCase cases[] = {
        {"switch pressed",
         [] {
             return Describe(DecodeSwitchEvent({0x02, 0xFF}));
         },
         "switch 2 pressed"},
        {"switch released",
         [] {
             // 0xFE differs from the pressed value 0xFF by one bit and must read as released: a
             // nonzero state byte is not enough.
             return Describe(DecodeSwitchEvent({0x02, 0xFE}));
         },
         "switch 2 released"},
        {"switch value of one byte", [] { return Describe(DecodeSwitchEvent({0x03})); }, "switch 3 released"},
        {"switch value of no bytes", [] { return Describe(DecodeSwitchEvent({})); }, "switch 0 released"},
        {"switch notification", [] { return Hex(EncodeSwitchEvent(1, true)); }, "01 FF"},
        {"input event",
         [] {
             return Describe(DecodeInputEvent({0x01, 0x80}));
         },
         "input 1 at 128"},
        {"input event beyond its two bytes",
         [] {
             return Describe(DecodeInputEvent({0x00, 0xFF, 0x07}));
         },
         "input 0 at 255"},
        {"LED on", [] { return Hex(EncodeLedCommand(3, true)); }, "03 FF"},
        {"LED off", [] { return Hex(EncodeLedCommand(3, false)); }, "03 00"},
        {"LED index keeps its low byte", [] { return Hex(EncodeLedCommand(0x102, true)); }, "02 FF"},
        {"parameters written", [] { return Hex(EncodeConnParameters(kPreferredConnParameters)); },
         "00 08 00 18 00 00 01 F4 00 00 00"},
        {"parameters read",
         [] {
             // Five 16-bit fields, high byte first, and a single byte at the end make eleven
             // bytes. 0x0018 is 24 and 0x01F4 is 500.
             return Describe(DecodeConnParameters({0x00, 0x08, 0x00, 0x18, 0x00, 0x00, 0x01, 0xF4, 0x00, 0x00, 0x00}));
         },
         "8 24 0 500 0 0"},
        {"parameters keep their low bits",
         [] {
             // Values too large for their field lose the upper bits: 0x12345 becomes 23 45, and
             // the one-byte filter value 0x1FF becomes FF.
             return Hex(EncodeConnParameters({0x12345, 1, 2, 3, 4, 0x1FF}));
         },
         "23 45 00 01 00 02 00 03 00 04 FF"},
        {"parameters read short",
         [] {
             // Missing bytes count as zero, even within a field: 01 02 is 258, and 03 followed by
             // nothing is 0x0300, or 768.
             return Describe(DecodeConnParameters({0x01, 0x02, 0x03}));
         },
         "258 768 0 0 0 0"},
        {"status all on", [] { return Describe(DecodeLedsStatus({0x1F})); }, "leds 1111 backlight on"},
        {"status LEDs 0 and 2", [] { return Describe(DecodeLedsStatus({0x05})); }, "leds 1010 backlight off"},
        {"status upper bits unused", [] { return Describe(DecodeLedsStatus({0xE0})); }, "leds 0000 backlight off"},
        {"counters",
         [] {
             return Describe(DecodeEventCounters({0x10, 0x04, 0x0C}));
         },
         "16 4 12"},
        {"empty name", [] { return Hex(EncodeName("")); }, Hex(Bytes(kNameSize, 0))},
        {"25 letters", [&] { return Hex(EncodeName(twentyFive)); }, Hex(Text(twentyFive.substr(0, 20)))},
        {"19 letters and a two-byte letter", [&] { return Hex(EncodeName(nineteen + "\xC3\xA9")); },
         Hex(Padded(nineteen))},
        {"18 letters and a two-byte letter fit", [&] { return Hex(EncodeName(nineteen.substr(0, 18) + "\xC3\xA9")); },
         Hex(Text(nineteen.substr(0, 18) + "\xC3\xA9"))},
        {"name read back", [] { return DecodeName(Padded("Pedalboard")); }, "Pedalboard"},
        {"Tx power", [] { return std::to_string(StompdeckTxPowerService::DecodeLevel(0xF4)); }, "-12"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual(), c.expected) << c.what;
}

TEST(StompdeckProtocol, IdentifiersShareTheServiceValueUpToTheLastByte)
{
    EXPECT_EQ(CharacteristicUuid(Characteristic::Switches).Text(), kSwitchesCharacteristicUUIDString);
    EXPECT_EQ(CharacteristicUuid(Characteristic::Validation).Text(), kValidationCharacteristicUUIDString);
    EXPECT_EQ(CharacteristicFor(Uuid::FromText(kLedsStatusCharacteristicUUIDString)), Characteristic::LedsStatus);
    // A lookup that compared just the shared front part would take the service's identifier for a
    // characteristic.
    EXPECT_EQ(CharacteristicFor(ServiceUuid()), std::nullopt);
    EXPECT_EQ(CharacteristicFor(Uuid::FromText("2A19")), std::nullopt);
}

TEST(StompdeckProtocol, TheAnswerIsTheChallengeCombinedWithTheKey)
{
    const auto key = ParseDeviceKey("00112233445566778899AABBCCDDEEFF01020304");
    ASSERT_TRUE(key);
    Code challenge{};
    for (std::size_t i = 0; i < challenge.size(); ++i)
        challenge[i] = static_cast<std::uint8_t>(0xE0 + i);
    const Code answer = ValidationAnswer(challenge, *key);
    // The bytes are combined by exclusive or. The first key byte is 0x00 and leaves 0xE0
    // unchanged; position 1 gives 0xE1 ^ 0x11 = 0xF0. Applying the key a second time cancels it,
    // which brings the challenge back.
    EXPECT_EQ(answer[0], 0xE0);
    EXPECT_EQ(answer[1], 0xE1 ^ 0x11);
    EXPECT_EQ(answer[19], 0xF3 ^ 0x04);
    EXPECT_EQ(ValidationAnswer(answer, *key), challenge);
    // A short challenge counts its missing bytes as 0.
    EXPECT_EQ(DecodeCode({0xAA}), (Code{0xAA}));
}

// A key is 20 bytes, written as 40 hex digits in either case, with or without colons between the
// pairs. The refused texts are empty, one byte short, one byte long, end in a letter that is no
// hex digit, or have a space inside the first pair.
TEST(StompdeckProtocol, DeviceKeyTexts)
{
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"00112233445566778899aabbccddeeff01020304", true},
        {"00:11:22:33:44:55:66:77:88:99:AA:BB:CC:DD:EE:FF:01:02:03:04", true},
        {"", false},
        {"00112233445566778899AABBCCDDEEFF010203", false},
        {"00112233445566778899AABBCCDDEEFF0102030405", false},
        {"00112233445566778899AABBCCDDEEFF0102030G", false},
        {"0 0112233445566778899AABBCCDDEEFF01020304", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseDeviceKey(c.text).has_value(), c.valid) << c.text;
}

} // namespace
