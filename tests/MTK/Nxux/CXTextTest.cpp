/*
 * Checks the text class that writes and reads the tagged format, comparing whole results byte for
 * byte. Values go in through the Add and Set calls, and some are read back through XmlChunk to
 * show that both sides agree. One Text is often reused within a test: Set calls replace its
 * content and Add calls append, so a step may depend on what the steps before it left behind.
 */
#include "MTK/Nxux/CXText.h"
#include "MTK/Nxux/CXXmlChunk.h"
#include "Support/CommaLocale.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

using CXText::Text;
using CXText::XmlChunk;

TEST(TaggedTextWriter, WritesChunksInTheTaggedFormat)
{
    Text text;
    // The last argument asks for a CR LF after the element.
    text.AddXMLChunkInt("count", 8, true);
    EXPECT_EQ(text, "<count>8</count>\r\n");

    text.SetEmpty();
    text.Add("<params>");
    text.AddXMLChunkFloat("p0", "%2.4f", 0.5f, false);
    text.AddXMLChunk("code", "lead", false);
    // Null content still writes an empty element. The line break asked for here is the one that
    // ends up before the closing params tag.
    text.AddXMLChunk("none", nullptr, true);
    text.Add("</params>");
    EXPECT_EQ(text, "<params><p0>0.5000</p0><code>lead</code><none></none>\r\n</params>");

    text.SetStdFormat("%s-%d", "x", 3);
    // 2.25 lies exactly between 2.2 and 2.3 and is rounded to the even digit; the width of 5 then
    // pads it to 002.2.
    text.AddStdFormat("/%05.1f", 2.25);
    EXPECT_EQ(text, "x-3/002.2");
}

TEST(TaggedTextWriter, UserNamesAreEscapedAndRoundTrip)
{
    Text text;
    text.AddXMLChunkName("name", "A&B <1>", false);
    EXPECT_EQ(text, "<name>A&amp;B &lt;1&gt;</name>");
    EXPECT_EQ(XmlChunk(std::string_view(text)).chunkOf("name").toNameText(), "A&B <1>");

    // A name without the three characters is written byte for byte.
    text.SetEmpty();
    text.AddXMLChunkName("name", "Crunch \xC3\xA9 'x' \"y\"", false);
    EXPECT_EQ(text, "<name>Crunch \xC3\xA9 'x' \"y\"</name>");
    // A name is written whole, even past an embedded NUL.
    text.SetEmpty();
    text.AddXMLChunkName("n", std::string_view("a\0b", 3), false);
    // The length is given because a plain literal would end at the NUL: 3 bytes of opening tag, 3
    // of name and 4 of closing tag make 10.
    EXPECT_EQ(text, std::string("<n>a\0b</n>", 10));
    // Other entities are not names' business: kept as they are.
    EXPECT_EQ(XmlChunk(std::string_view("<n>&quot;&amp</n>")).chunkOf("n").toNameText(), "&quot;&amp");
}

TEST(TaggedTextWriter, NumbersIgnoreTheLocale)
{
    TestSupport::ScopedCommaLocale comma;
    ASSERT_TRUE(comma.Active()) << "no locale with a decimal comma could be made";
    // Without this check the test could pass under a locale that uses a point anyway.
    char check[16];
    std::snprintf(check, sizeof check, "%.1f", 1.5);
    ASSERT_STREQ(check, "1,5"); // the locale really is in force

    Text text;
    text.AddXMLChunkFloat("v", "%2.4f", 1.5f, false);
    EXPECT_EQ(text, "<v>1.5000</v>");
    text.Set(0.25f);
    EXPECT_EQ(text, "0.250000");
    text.SetStdFormat("%.2f", 3.5);
    EXPECT_EQ(text, "3.50");
    // A parser that followed the locale would stop at the point and return 2.
    EXPECT_EQ(XmlChunk(std::string_view("<v>2.75</v>")).chunkOf("v").toPureText().ToFloat(), 2.75f);
}

TEST(TaggedText, UtilitiesOnLinesItemsAndWords)
{
    const Text twoLines("one\r\ntwo\r\n");
    // CR LF is one break, and a break at the very end does not open a third line.
    EXPECT_EQ(twoLines.LinesCount(), 2);
    EXPECT_EQ(twoLines.Line(1), "two");
    // Takes a first index and a count; a lone LF and a lone CR each end a line.
    EXPECT_EQ(Text("a\nb\rc").Lines(0, 2), "a\nb");
    EXPECT_EQ(Text().LinesCount(), 0);

    // Empty text has one item but no lines.
    EXPECT_EQ(Text().ItemsCount(','), 1);
    // The count goes by separators, 3 + 1 = 4, whereas Item merges the double comma and finds c at
    // index 2.
    EXPECT_EQ(Text("a,b,,c").ItemsCount(','), 4);
    EXPECT_EQ(Text("a,b,,c").Item(2, ','), "c"); // a run of separators counts as one
    EXPECT_EQ(Text("a,b,,c").Items(1, 2, ','), "b,,c");
    EXPECT_EQ(Text("hello big world").Word(1), "big");
    EXPECT_EQ(Text("hello big world").Words(1, 5), "big world");

    long position = -1;
    EXPECT_TRUE(Text("Lead").FindSimilarItem("clean,LEAD,crunch,lead", position));
    // Case is ignored, so items 1 and 3 both match.
    EXPECT_EQ(position, 3); // searched from the last item
    EXPECT_FALSE(Text("fuzz").FindSimilarItem("clean,lead", position));

    EXPECT_EQ(Text("abcdef").Left(2), "ab");
    EXPECT_EQ(Text("abcdef").Right(10), "abcdef");
    EXPECT_EQ(Text("abcdef").Middle(4, 5), "ef");
    EXPECT_EQ(Text("abcdef").Middle(9, 1), "");
    EXPECT_EQ(Text().LastChar(), '\0');
}

TEST(TaggedText, SignaturesHexAndEditing)
{
    Text text;
    text.SetAsSignature(0x54574D4F); // "TWMO"
    EXPECT_EQ(text, "TWMO");
    // The first character fills the highest byte, and absent characters leave zero bytes: T is
    // 0x54, W is 0x57.
    EXPECT_EQ(Text("TW").GetAsSignature(), 0x54570000u);
    const unsigned char bytes[] = {0x00, 0xAB, 0x7F};
    text.BinaryToHex(bytes, 3);
    EXPECT_EQ(text, "00AB7F");
    // Runs through xxx, yyy and yyyz before stripping leaves z.
    text.FillChar('x', 3);
    text.Substitute('x', 'y');
    text.AddChar('z');
    text.StripChars('y');
    EXPECT_EQ(text, "z");
    text.Set(static_cast<short>(-3));
    text.AddLong(40000L);
    text.Comma();
    EXPECT_EQ(text, "-340000,");
    char buffer[4];
    // The size excludes the terminator: 3 characters and a NUL fill the 4 bytes.
    text.ToString(buffer, 3);
    EXPECT_STREQ(buffer, "-34");
    text.Truncate(2);
    text.Set(static_cast<const Text*>(nullptr)); // unchanged
    EXPECT_EQ(text, "-3");
    // Out-of-range values wrap as the cast does, to 70000 - 65536 = 4464, and are not clamped.
    EXPECT_EQ(Text("70000").ToShort(), static_cast<short>(70000));
}

TEST(TaggedText, SavesAndLoadsBytesUnchanged)
{
    TestSupport::TempFolder temp;
    const Text path((temp / "doc.xml").string());
    Text text;
    text.AddRaw(5, "a\0b\r\n");
    ASSERT_TRUE(text.Save(&path));
    Text loaded;
    ASSERT_TRUE(loaded.Load(&path));
    EXPECT_EQ(loaded, text);

    const Text missing((temp / "missing.xml").string());
    EXPECT_FALSE(loaded.Load(&missing));
    // A regular file stands where a folder would be needed, so opening fails whatever the user's
    // permissions.
    const Text unwritable((temp / "doc.xml" / "inside").string());
    testing::internal::CaptureStderr();
    EXPECT_FALSE(text.Save(&unwritable));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), unwritable + " error saving file\n");

    Text resources;
    resources.SetToResourcesPath("/opt/res");
    EXPECT_EQ(resources, "/opt/res/");
}
