/*
 * Translates between the board's byte values and the structures the rest of the program uses.
 * Every function is stateless: encoders build a fresh value, and decoders fetch their bytes
 * through ByteAt(), directly or by way of Word(), except DecodeName(), which searches the value
 * itself. Identifiers are derived from the service's own, and the device key is parsed from text
 * before it is combined with a challenge.
 */
#include "Application/Sources/Bluetooth/Services/StompdeckProtocol.h"

#include <algorithm>

namespace StompdeckProtocol {

namespace {

std::uint16_t Word(const Bytes& value, std::size_t first)
{
    // High byte first: 0x01 followed by 0xF4 gives 0x01F4, which is 500.
    return static_cast<std::uint16_t>((ByteAt(value, first) << 8) | ByteAt(value, first + 1));
}

void PutWord(Bytes& out, std::uint32_t value)
{
    // Bits above the sixteenth are dropped, so 65536 goes out as 0.
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool IsContinuationByte(unsigned char byte) { return (byte & 0xC0) == 0x80; }

} // namespace

Uuid ServiceUuid() { return Uuid::FromText(kStompdeckServiceUUIDString); }

Uuid CharacteristicUuid(Characteristic characteristic)
{
    // The service and its characteristics differ only in their last byte, so replacing it with the
    // number is enough: ExtSwitches, number 3, ends in 03.
    Uuid::Bytes bytes = ServiceUuid().bytes();
    bytes.back() = static_cast<std::uint8_t>(characteristic);
    return Uuid(bytes);
}

std::optional<Characteristic> CharacteristicFor(const Uuid& uuid)
{
    for (int number = 1; number <= kCharacteristicCount; ++number) {
        const auto characteristic = static_cast<Characteristic>(number);
        if (CharacteristicUuid(characteristic) == uuid)
            return characteristic;
    }
    return std::nullopt;
}

SwitchEvent DecodeSwitchEvent(const Bytes& value) { return {ByteAt(value, 0), ByteAt(value, 1) == kPressed}; }

Bytes EncodeSwitchEvent(int index, bool pressed)
{
    return {static_cast<std::uint8_t>(index & 0xFF), pressed ? kPressed : std::uint8_t{0x00}};
}

InputEvent DecodeInputEvent(const Bytes& value) { return {ByteAt(value, 0), ByteAt(value, 1)}; }

Bytes EncodeInputEvent(int index, std::uint8_t level) { return {static_cast<std::uint8_t>(index & 0xFF), level}; }

Bytes EncodeLedCommand(std::int32_t led, bool on)
{
    // Going through an unsigned type keeps the low byte well defined for a negative index: -1 goes
    // out as 0xFF.
    return {static_cast<std::uint8_t>(static_cast<std::uint32_t>(led) & 0xFF), on ? kLedOn : kLedOff};
}

Bytes EncodeConnParameters(const ConnParameters& p)
{
    Bytes out;
    out.reserve(kConnParametersSize);
    // The order of this list is the layout on the air. Five words fill bytes 0 to 9 and the filter
    // takes byte 10, matching the offsets in DecodeConnParameters().
    for (const std::uint32_t field : {p.minValue, p.maxValue, p.slaveValue, p.timeoutValue, p.deadbandValue})
        PutWord(out, field);
    out.push_back(static_cast<std::uint8_t>(p.filterValue & 0xFF));
    return out;
}

ConnParameters DecodeConnParameters(const Bytes& value)
{
    return {Word(value, 0), Word(value, 2), Word(value, 4), Word(value, 6), Word(value, 8), ByteAt(value, 10)};
}

LedsStatus DecodeLedsStatus(const Bytes& value)
{
    const std::uint8_t bits = ByteAt(value, 0);
    LedsStatus status;
    // Bit n is LED n. A status of 0x13 means LEDs 0 and 1 on, 2 and 3 off, and the backlight on
    // through bit 0x10.
    for (std::size_t led = 0; led < status.leds.size(); ++led)
        status.leds[led] = (bits & (1u << led)) != 0;
    status.backlight = (bits & kBacklightStatusBit) != 0;
    return status;
}

EventCounters DecodeEventCounters(const Bytes& value) { return {ByteAt(value, 0), ByteAt(value, 1), ByteAt(value, 2)}; }

Bytes EncodeName(std::string_view name)
{
    // If a two-byte character occupies bytes 19 and 20 of a 21-byte name, the cut at 20 meets its
    // continuation byte, steps back to 19 and keeps 19 bytes.
    std::size_t length = std::min(name.size(), kNameSize);
    // Cutting before a continuation byte would split the character it belongs to.
    if (length < name.size())
        while (length > 0 && IsContinuationByte(static_cast<unsigned char>(name[length])))
            --length;
    Bytes out(kNameSize, 0);
    std::copy_n(name.begin(), length, out.begin());
    return out;
}

std::string DecodeName(const Bytes& value)
{
    // A name that fills all twenty bytes has no zero; find() then returns the end and the whole
    // value is taken.
    const auto end = std::find(value.begin(), value.end(), std::uint8_t{0});
    return std::string(value.begin(), end);
}

Code DecodeCode(const Bytes& value)
{
    Code code{};
    for (std::size_t i = 0; i < code.size(); ++i)
        code[i] = ByteAt(value, i);
    return code;
}

std::optional<Code> ParseDeviceKey(std::string_view text)
{
    Code key{};
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == ' ' || c == ':') {
            ++i;
            continue;
        }
        // Guards both accesses below: text[i + 1] needs a second digit, and key[count] needs a
        // free place, so a 21st pair is refused.
        if (i + 1 >= text.size() || count == key.size())
            return std::nullopt;
        // Separators are skipped only between pairs. In "a:7" the colon is taken as the low digit
        // and the text is refused.
        const int high = HexDigit(c);
        const int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        key[count++] = static_cast<std::uint8_t>(high * 16 + low);
        i += 2;
    }
    // Too few pairs are refused rather than padded, which also covers an empty text.
    if (count != key.size())
        return std::nullopt;
    return key;
}

Code ValidationAnswer(const Code& challenge, const Code& key)
{
    Code answer{};
    for (std::size_t i = 0; i < answer.size(); ++i)
        answer[i] = static_cast<std::uint8_t>(challenge[i] ^ key[i]);
    return answer;
}

} // namespace StompdeckProtocol
