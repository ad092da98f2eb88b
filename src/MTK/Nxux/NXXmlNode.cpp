/*
 * Turns an XML document into a tree of nodes and answers lookups on it. Expat's callbacks reach
 * NXXmlTreeParser through the user data pointer; it keeps the node being filled and a stack of its
 * ancestors, so a start tag goes one level down and an end tag one level up. The lookups all build
 * on namedNode and namedNodes, which scan the direct children in document order. Nodes own their
 * children, so the pointers that lookups return last only as long as the tree.
 */
#include "MTK/Nxux/NXXmlNode.h"

#include "MTK/Nxux/LocaleFreeNumbers.h"
#include "Platform/Folders/RegularFile.h"

#include <expat.h>

#include <climits>
#include <fstream>
#include <iterator>

namespace {

// Builds the tree while expat reports one document.
class NXXmlTreeParser {
public:
    explicit NXXmlTreeParser(NXXmlNode& root) : workingNode_(&root) {}

    void Parse(const char* bytes, size_t length)
    {
        XML_Parser parser = XML_ParserCreate("UTF-8");
        if (parser == nullptr)
            return;
        // StartElement needs the parser to stop it from inside a callback.
        parser_ = parser;
        XML_SetUserData(parser, this);
        XML_SetElementHandler(parser, &NXXmlTreeParser::Start, &NXXmlTreeParser::End);
        XML_SetCharacterDataHandler(parser, &NXXmlTreeParser::Characters);
        // expat takes an int length; feed larger documents in pieces.
        const size_t piece = INT_MAX / 2;
        bool ok = true;
        // The loop runs at least once, so an empty document also gets its final call. length is
        // lowered before XML_Parse, so the last piece is the one that sees 0 and is marked final.
        // An error ends the loop and leaves the nodes built so far.
        do {
            const size_t n = length < piece ? length : piece;
            length -= n;
            ok = XML_Parse(parser, bytes, static_cast<int>(n), length == 0) == XML_STATUS_OK;
            bytes += n;
        } while (ok && length > 0);
        XML_ParserFree(parser);
    }

private:
    static void Start(void* self, const XML_Char* name, const XML_Char** attributes)
    {
        static_cast<NXXmlTreeParser*>(self)->StartElement(name, attributes);
    }
    static void End(void* self, const XML_Char*) { static_cast<NXXmlTreeParser*>(self)->EndElement(); }
    static void Characters(void* self, const XML_Char* text, int length)
    {
        // Expat may deliver one element's text in several calls, and only the first is kept:
        // "a&amp;b" gives "a". Line breaks and spaces before a first child count too, so they
        // become the parent's text.
        NXXmlNode* node = static_cast<NXXmlTreeParser*>(self)->workingNode_;
        if (!node->text)
            node->text = std::string(text, static_cast<size_t>(length));
    }

    void StartElement(const XML_Char* name, const XML_Char** attributes)
    {
        // treeTrace_ has kMaxDepth places, so the last push allowed is at depth 199, into place
        // 199. The 201st nested element stops the parser, which makes XML_Parse report an error
        // and ends the loop in Parse.
        if (treeDepth_ == NXXmlNode::kMaxDepth) {
            // Deeper than the trace can hold: stop here and keep what was built.
            XML_StopParser(parser_, XML_FALSE);
            return;
        }
        NXXmlNode* node = workingNode_->addName(name);
        // Expat passes names and values in turn, closed by a null pointer.
        for (const XML_Char** a = attributes; a[0] != nullptr && a[1] != nullptr; a += 2)
            node->attributes[a[0]] = a[1];
        // The parent is stored before the step down, as EndElement takes it back from the same
        // place.
        treeTrace_[treeDepth_++] = workingNode_;
        workingNode_ = node;
    }

    void EndElement()
    {
        if (treeDepth_ > 0)
            workingNode_ = treeTrace_[--treeDepth_];
    }

    XML_Parser parser_ = nullptr;
    NXXmlNode* workingNode_;
    int treeDepth_ = 0;
    NXXmlNode* treeTrace_[NXXmlNode::kMaxDepth] = {};
};

} // namespace

// The result is never null: for unreadable input it is a root without children.
std::unique_ptr<NXXmlNode> NXXmlNode::parseData(const void* bytes, size_t length)
{
    auto root = std::make_unique<NXXmlNode>("root");
    NXXmlTreeParser(*root).Parse(static_cast<const char*>(bytes), length);
    return root;
}

std::unique_ptr<NXXmlNode> NXXmlNode::parseText(std::string_view text) { return parseData(text.data(), text.size()); }

std::unique_ptr<NXXmlNode> NXXmlNode::parsePath(const std::filesystem::path& path)
{
    std::string text, reason;
    if (Platform::ReadRegularFile(path, Platform::kLargestTextFileBytes, text, reason) !=
        Platform::RegularFileRead::Read)
        return nullptr;
    return parseText(text);
}

const NXXmlNode* NXXmlNode::namedNode(std::string_view childName) const
{
    if (childs) {
        for (const auto& child : *childs) {
            if (child->name == childName)
                return child.get();
        }
    }
    return nullptr;
}

std::vector<const NXXmlNode*> NXXmlNode::namedNodes(std::string_view childName) const
{
    std::vector<const NXXmlNode*> found;
    if (childs) {
        for (const auto& child : *childs) {
            if (child->name == childName)
                found.push_back(child.get());
        }
    }
    return found;
}

// Null stands both for a missing child and for one without character data, such as an empty
// element. Only the first child of that name is looked at, even if a later one has text.
const std::string* NXXmlNode::namedText(std::string_view childName) const
{
    const NXXmlNode* child = namedNode(childName);
    return child != nullptr && child->text ? &*child->text : nullptr;
}

std::vector<std::string> NXXmlNode::namedTexts(std::string_view childName) const
{
    std::vector<std::string> texts;
    for (const NXXmlNode* child : namedNodes(childName)) {
        if (child->text)
            texts.push_back(*child->text);
    }
    return texts;
}

float NXXmlNode::namedFloat(std::string_view childName) const
{
    const std::string* value = namedText(childName);
    return value != nullptr ? static_cast<float>(Nxux::ParseDouble(value->c_str())) : 0.0f;
}

int NXXmlNode::namedInteger(std::string_view childName) const
{
    const std::string* value = namedText(childName);
    if (value == nullptr)
        return 0;
    const long number = Nxux::ParseLong(value->c_str());
    // long can be wider than int, so numbers outside the int range are held at its ends before the
    // cast.
    return number > INT_MAX ? INT_MAX : number < INT_MIN ? INT_MIN : static_cast<int>(number);
}

// "a/b:2" becomes the components "a" and "b:2". Empty parts are kept, so a leading, doubled or
// final "/" asks for a child with an empty name, which parsed XML does not have, and the result is
// null.
const NXXmlNode* NXXmlNode::nodeAtPath(std::string_view path) const
{
    std::vector<std::string> components;
    size_t start = 0;
    for (size_t slash; (slash = path.find('/', start)) != std::string_view::npos; start = slash + 1)
        components.emplace_back(path.substr(start, slash - start));
    components.emplace_back(path.substr(start));
    return nodeAtComponentsPath(components);
}

const NXXmlNode* NXXmlNode::nodeAtComponentsPath(const std::vector<std::string>& components) const
{
    // An empty list of components gives this node itself.
    const NXXmlNode* node = this;
    for (const std::string& component : components) {
        const size_t colon = component.find(':');
        if (colon == std::string::npos) {
            node = node->namedNode(component);
        } else {
            // For "b:2" the name is "b" and the index 2, which picks the third child of that name;
            // with only two the result is null.
            const long index = Nxux::ParseLong(component.c_str() + colon + 1);
            const auto all = node->namedNodes(std::string_view(component).substr(0, colon));
            node = index >= 0 && static_cast<size_t>(index) < all.size() ? all[static_cast<size_t>(index)] : nullptr;
        }
        if (node == nullptr)
            return nullptr;
    }
    return node;
}

void NXXmlNode::prepareChilds()
{
    if (!childs)
        childs.emplace();
}

// The list holds pointers to separately allocated nodes, so the returned pointer stays valid when
// more children are added and the list grows.
NXXmlNode* NXXmlNode::addName(std::string childName)
{
    prepareChilds();
    childs->push_back(std::make_unique<NXXmlNode>(std::move(childName)));
    return childs->back().get();
}

// The child gets an empty list where addName leaves it absent, which code reading childs can tell
// apart.
NXXmlNode* NXXmlNode::addNameWithChilds(std::string childName)
{
    NXXmlNode* child = addName(std::move(childName));
    child->prepareChilds();
    return child;
}

NXXmlNode* NXXmlNode::addName(std::string childName, std::string childText)
{
    NXXmlNode* child = addName(std::move(childName));
    child->text = std::move(childText);
    return child;
}
