/*
 * Parses short XML documents from text or a file into a tree of nodes, then reads it back by name,
 * by path and as numbers; one test builds a tree by hand. Parsing puts an added root above the
 * document's own element, so searches start one level higher than the markup suggests. Lookups
 * return raw pointers into the tree, so each test keeps the root alive while it uses them. A
 * failed lookup gives null, zero or an empty list.
 */
#include "MTK/Nxux/NXXmlNode.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

TEST(NXXmlNode, BuildsTheTreeUnderARootWithAttributesAndFirstText)
{
    const auto root =
        NXXmlNode::parseText("<?xml version=\"1.0\"?><!-- c --><song tempo=\"120\" name=\"A &amp; B\">"
                             "<bar>one</bar><bar>two<x/>tail</bar><split>a &amp; b</split><empty/></song>");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->name, "root");
    const NXXmlNode* song = root->namedNode("song");
    ASSERT_NE(song, nullptr);
    EXPECT_EQ(song->attributes.at("tempo"), "120");
    EXPECT_EQ(song->attributes.at("name"), "A & B");
    EXPECT_FALSE(song->text); // children only, no character data before the first
    // Only the first run of text is kept: the "tail" after the inner element is not joined to
    // "two".
    EXPECT_EQ(song->namedTexts("bar"), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(*song->namedText("split"), "a "); // the text is cut where an entity splits it
    // An element without children has no child list at all, which differs from having an empty
    // list.
    EXPECT_FALSE(song->namedNode("empty")->childs);
    EXPECT_EQ(song->namedText("empty"), nullptr);
    EXPECT_TRUE(song->namedNodes("missing").empty());
    EXPECT_EQ(song->namedNode("missing"), nullptr);
}

TEST(NXXmlNode, ReadsNumbersOfChildren)
{
    const auto root = NXXmlNode::parseText("<d><f>2.5</f><i> -7 </i><t>x</t><n/></d>");
    const NXXmlNode* d = root->namedNode("d");
    EXPECT_FLOAT_EQ(d->namedFloat("f"), 2.5f);
    EXPECT_EQ(d->namedInteger("i"), -7);
    // Unreadable text, an empty element and a missing child all read as zero, so a caller cannot
    // tell them from a stored 0.
    EXPECT_EQ(d->namedInteger("t"), 0);
    EXPECT_EQ(d->namedInteger("n"), 0);
    EXPECT_EQ(d->namedFloat("missing"), 0.0f);
}

TEST(NXXmlNode, FollowsPathsWithIndexes)
{
    const auto root = NXXmlNode::parseText("<a>"
                                           "<b><c>b0</c></b>"
                                           "<b><c>b1</c></b>"
                                           "<b><c>b2-first</c><c>b2-second</c></b>"
                                           "</a>");
    // The index counts siblings of that name from zero, so b:2 is the third b. A step without an
    // index takes the first match, here "b2-first".
    const NXXmlNode* found = root->nodeAtPath("a/b:2/c");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(*found->text, "b2-first");
    EXPECT_EQ(*root->nodeAtPath("a/b/c")->text, "b0");
    EXPECT_EQ(root->nodeAtPath("a/b:3/c"), nullptr); // index past the end
    EXPECT_EQ(root->nodeAtPath("a/x/c"), nullptr);
    // An empty path takes no step and gives back the node it was called on.
    EXPECT_EQ(root->nodeAtComponentsPath({}), root.get());
}

TEST(NXXmlNode, MalformedXmlGivesThePartBuiltBeforeTheError)
{
    // The closing d does not match the open oops element, which is the error. Nodes opened before
    // it stay in the tree, even oops, which was never closed.
    const auto root = NXXmlNode::parseText("<a><b>kept</b><c>also</c><d><oops></d></a>");
    const NXXmlNode* a = root->namedNode("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(*a->namedText("b"), "kept");
    EXPECT_EQ(*a->namedText("c"), "also");
    EXPECT_NE(a->nodeAtPath("d/oops"), nullptr);

    // Text that yields no elements still gives a root, only without children, whereas a missing
    // file gives null.
    EXPECT_FALSE(NXXmlNode::parseText("")->childs);
    EXPECT_FALSE(NXXmlNode::parseText("not xml at all")->childs);
}

TEST(NXXmlNode, NestingDeeperThanTheTraceIsRefusedWithoutACrash)
{
    std::string deep;
    for (int i = 0; i < 10000; ++i)
        deep += "<n>";
    deep += "bottom";
    for (int i = 0; i < 10000; ++i)
        deep += "</n>";
    const auto root = NXXmlNode::parseText(deep);
    int depth = 0;
    // Counts only the n elements, not the added root, so the limit applies to the depth of the
    // document itself.
    for (const NXXmlNode* node = root.get(); node->namedNode("n") != nullptr; node = node->namedNode("n"))
        ++depth;
    EXPECT_EQ(depth, NXXmlNode::kMaxDepth);

    // Exactly the limit is still read whole.
    std::string limit;
    for (int i = 0; i < NXXmlNode::kMaxDepth; ++i)
        limit += "<n>";
    limit += "bottom";
    for (int i = 0; i < NXXmlNode::kMaxDepth; ++i)
        limit += "</n>";
    const auto whole = NXXmlNode::parseText(limit);
    const NXXmlNode* node = whole.get();
    while (node->namedNode("n") != nullptr)
        node = node->namedNode("n");
    EXPECT_EQ(*node->text, "bottom");
}

TEST(NXXmlNode, ParsesFilesAndBuildsByHand)
{
    TestSupport::TempFolder temp;
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the file is parsed.
    std::ofstream(temp / "doc.xml") << "<doc><v>1</v></doc>";
    const auto root = NXXmlNode::parsePath(temp / "doc.xml");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->nodeAtPath("doc/v")->text, "1");
    EXPECT_EQ(NXXmlNode::parsePath(temp / "missing.xml"), nullptr);

    NXXmlNode built("top");
    built.addName("a", "x");
    // Asking for children creates an empty list, while plain addName leaves it unset, the same
    // distinction that parsing makes.
    EXPECT_TRUE(built.addNameWithChilds("list")->childs->empty());
    EXPECT_FALSE(built.addName("leaf")->childs);
    EXPECT_EQ(*built.namedText("a"), "x");
    EXPECT_EQ(built.childs->size(), 3u);
}
