/*
 * Checks the string-based helpers for tagged text and the archiver built on them. Writers append
 * elements to a std::string, and readers look an element up by name and convert its content. The
 * archiver uses the same format to store a list of objects: each item carries its class name,
 * which a registry maps to a factory when the list is read back.
 */
#include "MTK/Nxux/CXXmlArchiver.h"
#include "MTK/Nxux/CXXmlStrings.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

using namespace CXXml;

TEST(TaggedTextStrings, WritersAndReadersMatch)
{
    std::string text;
    AddXmlChunkString(text, "s", "plain");
    AddXmlChunkName(text, "n", "Me & <You>");
    AddXmlChunkInteger(text, "i", -12);
    AddXmlChunkFloat(text, "f", 0.5);
    // The callable supplies the content, which is inserted without escaping so that nested
    // elements stay elements.
    AddXmlChunkBlock(text, "b", [] { return std::string("<inner>1</inner>"); });
    EXPECT_EQ(text, "<s>plain</s><n>Me &amp; &lt;You&gt;</n><i>-12</i><f>0.500000</f><b><inner>1</inner></b>");

    EXPECT_EQ(StringByXmlChunk(text, "s"), "plain");
    EXPECT_EQ(NameByXmlChunk(text, "n"), "Me & <You>");
    EXPECT_EQ(IntegerByXmlChunk(text, "i"), -12);
    // Any non-zero integer reads as true, here -12; a missing element reads as false.
    EXPECT_TRUE(BoolByXmlChunk(text, "i"));
    EXPECT_FALSE(BoolByXmlChunk(text, "missing"));
    EXPECT_FLOAT_EQ(FloatByXmlChunk(text, "f"), 0.5f);
    EXPECT_DOUBLE_EQ(DoubleByXmlChunk(text, "f"), 0.5);
    EXPECT_EQ(ChunkByXmlChunk(text, "b"), "<inner>1</inner>");
    EXPECT_EQ(StringByXmlChunk(text, "missing"), "");
}

TEST(TaggedTextStrings, CollectsListsWithItemTags)
{
    const std::vector<int> values{1, 2, 3};
    std::string text;
    AddXmlChunkEnumerating(text, "list", values, "v", [](std::string& out, int v, size_t i, bool& stop) {
        out += std::to_string(v * 10);
        // Setting stop still keeps the element being written: 20 is stored at index 1 and the
        // value 3 is not visited.
        stop = (i == 1);
    });
    EXPECT_EQ(text, "<list><v>10</v><v>20</v></list>");
    // The readers search one level only, so the list has to be opened before its items can be
    // collected.
    EXPECT_EQ(ChunksByXmlChunk(ChunkByXmlChunk(text, "list"), "v"), (std::vector<std::string>{"10", "20"}));
}

namespace {

// Smallest archivable type. ClassName has to equal the registry key, or the item is skipped on
// reading, and both directions have to use the same tag for x.
struct Point final : Archivable {
    int x = 0;
    std::string ClassName() const override { return "Point"; }
    void EncodeXml(std::string& out) const override { AddXmlChunkInteger(out, "x", x); }
    void DecodeXml(const CXText::XmlChunk& chunk) override { x = chunk.ChunkAsIntOf("x"); }
};

} // namespace

TEST(TaggedTextArchiver, ListsRoundTripThroughAFileAndSkipUnknownClasses)
{
    TestSupport::TempFolder temp;
    const ArchivableRegistry registry{{"Point", [] { return std::make_unique<Point>(); }}};
    ArchivableList list(registry);
    for (int x : {3, 5}) {
        auto p = std::make_unique<Point>();
        p->x = x;
        list.items.push_back(std::move(p));
    }
    std::string text;
    list.EncodeXml(text);
    EXPECT_EQ(text, "<array><items><item><classname>Point</classname><x>3</x></item>"
                    "<item><classname>Point</classname><x>5</x></item></items></array>");
    ASSERT_TRUE(list.EncodeXmlToFile(temp / "list.xml"));

    ArchivableList read(registry);
    // Decoding replaces the content: with this item kept, the size below would be 3.
    read.items.push_back(std::make_unique<Point>()); // emptied first
    ASSERT_TRUE(read.DecodeXmlFromFile(temp / "list.xml"));
    ASSERT_EQ(read.items.size(), 2u);
    // The cast holds because the registry creates nothing but Point objects.
    EXPECT_EQ(static_cast<Point&>(*read.items[1]).x, 5);

    // Gone has no factory. Its item is dropped without leaving a gap, and the Point after it is
    // still read, at index 0.
    const std::string mixed = "<array><items><item><classname>Gone</classname></item>"
                              "<item><classname>Point</classname><x>9</x></item></items></array>";
    read.DecodeXml(CXText::XmlChunk(std::string_view(mixed)));
    ASSERT_EQ(read.items.size(), 1u);
    EXPECT_EQ(static_cast<Point&>(*read.items[0]).x, 9);
    EXPECT_FALSE(read.DecodeXmlFromFile(temp / "missing.xml"));
}
