/*
 * Pins down how the tagged-text reader finds elements and turns their content into values. A chunk
 * is a view into the caller's text, so each test keeps its string alive while it uses chunks of
 * it. A search looks through one level and yields the content of the element found, which can be
 * searched again or read as pure text, raw text, a name or a number. The enumerator walks matches
 * in turn and is held to the results of indexed searches.
 */
#include "MTK/Nxux/CXXmlChunk.h"

#include <gtest/gtest.h>

#include <vector>

using CXText::XmlChunk;
using CXText::XmlChunkEnumerator;

namespace {

// One rule of the reader. An occurrence of -1 asks for the first element of the name. From 0 up it
// tells how many elements of any name to step over before looking for the name: in x, i, i an
// occurrence of 1 steps over x and finds the first i.
struct ReaderCase {
    const char* rule;
    const char* text;
    const char* name;
    int16_t occurrence;
    const char* expected; // pure text of the content; nullptr = not found
};

// Collects the pure text of each match. The walker looks into text by reference, which is why the
// results are copied out as strings before returning.
std::vector<std::string> Enumerate(const std::string& text, const char* name)
{
    XmlChunkEnumerator walker;
    walker.copy(XmlChunk(std::string_view(text)));
    walker.start(name);
    std::vector<std::string> found;
    XmlChunk content;
    // The return value of next ends the loop, not the content, so an element with empty content is
    // collected as an empty string.
    while (walker.next(&content, nullptr))
        found.push_back(content.toPureText());
    return found;
}

} // namespace

TEST(TaggedTextReader, FollowsEveryReaderRule)
{
    // Each row isolates one rule, and its first field is printed on failure. Where markup is
    // malformed the expected value records what the reader does with it: a tag inside a comment is
    // found, and an element that is not closed stops the search.
    const ReaderCase cases[] = {
        {"plain element", "<a>1</a>", "a", -1, "1"},
        {"whitespace between elements", " \r\n<a>1</a>\r\n <b>2</b> ", "b", -1, "2"},
        {"attributes are ignored", "<a x=\"1\" y='<'>v</a>", "a", -1, "v"},
        {"empty-element tag reads empty", "<x/><y>2</y>", "x", -1, ""},
        {"empty-element tag with attributes", "<x a=\"1\" />", "x", -1, ""},
        {"empty element", "<x></x>", "x", -1, ""},
        {"names are case-sensitive", "<A>1</A>", "a", -1, nullptr},
        {"a longer name does not match", "<ab>1</ab><a>2</a>", "a", -1, "2"},
        {"search never descends", "<p><a>1</a></p>", "a", -1, nullptr},
        {"passed-over element taken whole", "<p><a>1</a></p><a>2</a>", "a", -1, "2"},
        {"nested same name matches at the same depth", "<a><a>in</a></a><a>2</a>", "a", -1, "<a>in</a>"},
        {"empty-element of the same name inside does not nest", "<a><a/>x</a>", "a", -1, "<a/>x"},
        {"other names need not be balanced", "<a><b>x</a>", "a", -1, "<b>x"},
        {"stray closing tags at the top are ignored", "</b></a><a>1</a>", "a", -1, "1"},
        {"comment start is no element", "<!-- c --><a>1</a>", "a", -1, "1"},
        {"tags inside a comment are still seen", "<!-- <a>c</a> --><a>1</a>", "a", -1, "c"},
        {"declaration is no element", "<?xml version=\"1.0\"?><a>1</a>", "a", -1, "1"},
        {"unclosed element ends the search", "<a>1<b>2</b>", "b", -1, nullptr},
        {"unclosed element passed over ends the search", "<z>never closed<a>1</a>", "a", -1, nullptr},
        {"unclosed tag ends the search", "<a", "a", -1, nullptr},
        {"index 0 is the first", "<i>0</i><i>1</i>", "i", 0, "0"},
        {"index n gives the (n+1)th of a list", "<i>0</i><i>1</i><i>2</i>", "i", 2, "2"},
        {"index skips elements of any name", "<x>0</x><i>1</i><i>2</i>", "i", 1, "1"},
        {"index past the end", "<i>0</i>", "i", 1, nullptr},
        {"pure text: outer blanks dropped", "<a> \t\r\n v \r\n</a>", "a", -1, "v"},
        {"pure text: CR becomes one space", "<a>x\r\n   y</a>", "a", -1, "x y"},
        {"pure text: LF and tab inside remain", "<a>x\n\ty  </a>", "a", -1, "x\n\ty"},
    };
    for (const auto& c : cases) {
        // Held in a string for the whole pass because the chunk points into it and its start is
        // compared below.
        const std::string text = c.text;
        const XmlChunk found = XmlChunk(std::string_view(text)).chunkOf(c.name, c.occurrence);
        if (c.expected == nullptr) {
            // Not found is a null chunk, yet its begin still points to where the search started.
            EXPECT_TRUE(found.nullChunk()) << c.rule;
            EXPECT_EQ(found.begin, text.data()) << c.rule; // positioned at the start
        } else {
            EXPECT_EQ(found.toPureText(), c.expected) << c.rule;
        }
    }
}

TEST(TaggedTextReader, ReadsNumbersLeniently)
{
    // Parsing skips leading blanks, accepts a sign and stops at the first character that does not
    // fit. So 2.5e2 is 2 as an int but 250 as a float, and an int too large for 32 bits is clamped
    // to the maximum.
    const struct {
        const char* content;
        int asInt;
        float asFloat;
    } cases[] = {
        {"\r\n  42\r\n", 42, 42.0f},
        {"-7xyz", -7, -7.0f},
        {" +3", 3, 3.0f},
        {"", 0, 0.0f},
        {"abc", 0, 0.0f},
        {"2.5e2", 2, 250.0f},
        {".5", 0, 0.5f},
        {"99999999999", INT32_MAX, 1e11f},
    };
    for (const auto& c : cases) {
        const std::string text = std::string("<v>") + c.content + "</v>";
        const XmlChunk doc{std::string_view(text)};
        EXPECT_EQ(doc.ChunkAsIntOf("v"), c.asInt) << c.content;
        EXPECT_FLOAT_EQ(doc.chunkOf("v").toPureText().ToFloat(), c.asFloat) << c.content;
    }
    const std::string empty = "<x/><y></y>";
    EXPECT_EQ(XmlChunk(std::string_view(empty)).ChunkAsIntOf("x"), 0);
    EXPECT_EQ(XmlChunk(std::string_view(empty)).ChunkAsIntOf("y"), 0);
    // A missing element reads as 0 too, so the number alone does not tell absence from a stored
    // zero.
    EXPECT_EQ(XmlChunk(std::string_view(empty)).ChunkAsIntOf("missing"), 0);
}

TEST(TaggedTextReader, ANestedValueReadsBareThroughItsParent)
{
    const std::string text = "<preset>\r\n  <amp>\r\n    <name> \r\n  Clean \r\n </name>\r\n  </amp>\r\n</preset>";
    // Searches do not descend, so each level needs its own chunkOf. Blanks are removed only at the
    // end, by toPureText.
    EXPECT_EQ(XmlChunk(std::string_view(text)).chunkOf("preset").chunkOf("amp").chunkOf("name").toPureText(), "Clean");
}

TEST(TaggedTextReader, TheSearchReportsContentAndTag)
{
    const std::string text = "<a k=\"v\">body</a><b/>";
    const XmlChunk doc{std::string_view(text)};
    XmlChunk content, tag;
    // A null name matches any element. The tag is reported as the text between the angle brackets,
    // attributes included.
    ASSERT_TRUE(doc.get_name_index(nullptr, &content, &tag)); // any name: the first element
    EXPECT_EQ(content.toText(), "body");
    EXPECT_EQ(tag.toText(), "a k=\"v\"");
    // The name to find is itself a chunk, here one that covers the whole string.
    const XmlChunk wanted(std::string_view("b"));
    ASSERT_TRUE(doc.get_name_index(&wanted, &content, &tag));
    // An empty-element tag is found but has null content, so callers must go by the returned bool.
    // Its tag text keeps the slash.
    EXPECT_TRUE(content.nullChunk());
    EXPECT_EQ(tag.toText(), "b/");
    // Searching a default chunk fails without needing anywhere to put the results.
    EXPECT_FALSE(XmlChunk().get_name_index(&wanted, nullptr, nullptr));
}

TEST(TaggedTextEnumerator, WalksElementsOfOneName)
{
    EXPECT_EQ(Enumerate("<i>1</i>\r\n<i>2</i>\r\n<i/>", "i"), (std::vector<std::string>{"1", "2", ""}));
    // The outer element first (its content is the inner one), then the second one.
    EXPECT_EQ(Enumerate("<a><a>in</a></a><a>2</a>", "a"), (std::vector<std::string>{"<a>in</a>", "2"}));
    EXPECT_TRUE(Enumerate("<b>1</b>", "i").empty());
    // On mixed lists each call takes the element of the next occurrence index, exactly as
    // a search with that index does.
    const std::string mixed = "<x>a</x><i>1</i><x>b</x><x>c</x><i>2</i><i>3</i>";
    std::vector<std::string> byIndex;
    // The elements are x, i, x, x, i, i. Stepping over 0 or 1 of them leads to value 1, over 2, 3
    // or 4 to value 2, and over 5 to value 3. At 6 nothing is left and the loop ends.
    for (int16_t n = 0;; ++n) {
        const XmlChunk found = XmlChunk(std::string_view(mixed)).chunkOf("i", n);
        if (found.nullChunk())
            break;
        byIndex.push_back(found.toPureText());
    }
    // The repeats are part of the contract: on a mixed list the enumerator may return one element
    // several times.
    EXPECT_EQ(Enumerate(mixed, "i"), byIndex);
    EXPECT_EQ(byIndex, (std::vector<std::string>{"1", "1", "2", "2", "2", "3"}));
    EXPECT_TRUE(Enumerate("", "i").empty());
}

TEST(TaggedTextEnumerator, RawContentIsNeitherDecodedNorTrimmed)
{
    const std::string text = "<doc> <x>A&amp;B</x>\r\n</doc>";
    const XmlChunk doc = XmlChunk(std::string_view(text)).chunkOf("doc");
    // Blanks and line breaks around the inner element survive, since toText returns the content as
    // it stands.
    EXPECT_EQ(doc.toText(), " <x>A&amp;B</x>\r\n");
    EXPECT_EQ(doc.chunkOf("x").toText(), "A&amp;B");
    // Only toNameText turns the entity back into a plain ampersand.
    EXPECT_EQ(doc.chunkOf("x").toNameText(), "A&B");
}
