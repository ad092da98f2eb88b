#pragma once
// A tree of XML elements read with expat: names, attributes, the first piece of character
// data of each element, and lookups by child name or by a path "a/b:2/c" (":n" picks the
// nth child of that name, from 0). Unlike the tagged-text readers this understands real
// XML (attributes, entities, comments, CDATA).
//
// The parse never fails outright: a document that is malformed, or nests deeper than
// kMaxDepth elements below the root, gives the part of the tree built before that point.
// The root node is named "root" and holds the document element as its child.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class NXXmlNode {
public:
    static constexpr int kMaxDepth = 200;

    explicit NXXmlNode(std::string nodeName = {}) : name(std::move(nodeName)) {}

    static std::unique_ptr<NXXmlNode> parseData(const void* bytes, size_t length);
    static std::unique_ptr<NXXmlNode> parseText(std::string_view text);
    // Null when the file cannot be read.
    static std::unique_ptr<NXXmlNode> parsePath(const std::filesystem::path& path);

    // Children only, never deeper.
    const NXXmlNode* namedNode(std::string_view childName) const;
    std::vector<const NXXmlNode*> namedNodes(std::string_view childName) const;
    const std::string* namedText(std::string_view childName) const; // null when none
    std::vector<std::string> namedTexts(std::string_view childName) const;
    float namedFloat(std::string_view childName) const; // 0 when no child or no text
    int namedInteger(std::string_view childName) const;
    const NXXmlNode* nodeAtPath(std::string_view path) const;
    const NXXmlNode* nodeAtComponentsPath(const std::vector<std::string>& components) const;

    NXXmlNode* addName(std::string childName);
    NXXmlNode* addNameWithChilds(std::string childName);
    NXXmlNode* addName(std::string childName, std::string childText);
    void prepareChilds();

    std::string name;
    std::optional<std::string> text;
    // Absent until a child is added or the list is prepared.
    std::optional<std::vector<std::unique_ptr<NXXmlNode>>> childs;
    std::map<std::string, std::string> attributes;
};
