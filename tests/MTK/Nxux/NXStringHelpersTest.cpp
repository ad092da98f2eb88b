/*
 * Checks the string helpers by comparing what they return with literal expectations: encoding and
 * escaping, sequential names, number-aware comparison, and small prefix, colour and keyed-text
 * functions. The tests call free functions directly and share no state, so they can run in any
 * order.
 */
#include "MTK/Nxux/NXStringHelpers.h"

#include <gtest/gtest.h>

using namespace NXString;

TEST(NXString, Base64FollowsTheStandardAlphabetAndPadding)
{
    // The lengths cover each remainder by three: "a" needs two pad signs, "ab" one and "abc" none.
    // FF FE FD splits into the six-bit values 63, 63, 59 and 61, which reaches the slash at the
    // end of the alphabet.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""}, {"a", "YQ=="}, {"ab", "YWI="}, {"abc", "YWJj"}, {"abcd", "YWJjZA=="}, {"\xFF\xFE\xFD", "//79"}};
    for (const auto& [in, out] : cases)
        EXPECT_EQ(encodeBase64(std::string_view(in)), out) << in;
    EXPECT_EQ(encodeHex(std::string_view("\x01\xAB")), "01AB");
}

TEST(NXString, PercentEscapingKeepsOnlyTheUnreservedBytes)
{
    EXPECT_EQ(percentEscaped("Az09-._~"), "Az09-._~");
    EXPECT_EQ(percentEscaped("a b&c=d/e?f#g%"), "a%20b%26c%3Dd%2Fe%3Ff%23g%25");
    // Escaping works byte by byte: the two UTF-8 bytes of one letter give two escapes, and the
    // lone FF, which is not valid UTF-8, is escaped rather than rejected.
    EXPECT_EQ(percentEscaped("\xC3\xA9\xFF"), "%C3%A9%FF");
}

TEST(NXString, NextSequentialNameTakesOneMoreThanTheHighest)
{
    EXPECT_EQ(nextSequentialName({"Untitled 3"}, "Untitled "), "Untitled 4");
    EXPECT_EQ(nextSequentialName({}, "Untitled "), "Untitled 1");
    // Numbers are compared by value, so 10 beats 2. "Untitled x" has no number and "Other 50"
    // lacks the base, so neither counts and the result is 10 + 1.
    EXPECT_EQ(nextSequentialName({"Untitled 2", "Untitled 10", "Untitled x", "Other 50"}, "Untitled "), "Untitled 11");
    // The number is the first run of digits in the name.
    EXPECT_EQ(nextSequentialName({"7 Untitled 3"}, "Untitled "), "Untitled 8");
    // The base is taken literally.
    EXPECT_EQ(nextSequentialName({"Untitled3"}, "Untitled "), "Untitled 1");
}

TEST(NXString, NumericCompareOrdersNumbersByValue)
{
    EXPECT_LT(numericCompare("Take 9", "Take 10"), 0);
    EXPECT_GT(numericCompare("Take 10", "Take 9"), 0);
    // Leading zeros carry no weight, so a result of zero does not mean that the two strings are
    // identical.
    EXPECT_EQ(numericCompare("a007", "a7"), 0);
    EXPECT_LT(numericCompare("abc", "abd"), 0);
    EXPECT_LT(numericCompare("ab", "abc"), 0);
}

TEST(NXString, SmallHelpers)
{
    EXPECT_EQ(lastItemWithSeparator("com.x.tonewellfull", "."), "tonewellfull");
    EXPECT_EQ(lastItemWithSeparator("plain", "."), "plain");
    EXPECT_EQ(ifPadAppendPrefixToString("Knob", true), "iPad_Knob");
    EXPECT_EQ(ifPadAppendPrefixToString("Knob", false), "Knob");
    EXPECT_EQ(stringForPlatformNibName("Main", false), "iPod_Main");
    EXPECT_TRUE(isNullOrEmpty(nullptr));
    const std::string word = "x";
    EXPECT_TRUE(isNotEmpty(&word));

    EXPECT_EQ(colorValueSeparatedWith("255,0,51", ","), (Colour{1.0f, 0.0f, 0.2f, 1.0f}));
    EXPECT_EQ(colorValueSeparatedWith("0;255;0;0", ";"), (Colour{0.0f, 1.0f, 0.0f, 0.0f}));
    // Missing colour parts become 0 but a missing fourth part becomes 1, so a short list still
    // gives an opaque colour.
    EXPECT_EQ(colorValueSeparatedWith("255", ","), (Colour{1.0f, 0.0f, 0.0f, 1.0f}));

    const std::string secret = encodeOrDecodeWithKey("hello world", "key");
    EXPECT_NE(secret, "hello world");
    EXPECT_EQ(encodeOrDecodeWithKey(secret, "key"), "hello world");
}
