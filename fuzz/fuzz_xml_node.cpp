// Feeds arbitrary bytes to the XML node tree and walks what it built. The first byte
// chooses how many of the next bytes form a lookup path.

#include "MTK/Nxux/NXXmlNode.h"

#include <cstdint>
#include <string>

namespace {

void Walk(const NXXmlNode& node, int depth)
{
    if (depth > NXXmlNode::kMaxDepth + 1 || !node.childs)
        return;
    for (const auto& child : *node.childs) {
        node.namedText(child->name);
        node.namedInteger(child->name);
        node.namedFloat(child->name);
        Walk(*child, depth + 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const size_t pathLength = data[0] % 24 < size - 1 ? data[0] % 24 : size - 1;
    const std::string path(reinterpret_cast<const char*>(data + 1), pathLength);
    const auto root = NXXmlNode::parseData(data + 1 + pathLength, size - 1 - pathLength);
    Walk(*root, 0);
    root->nodeAtPath(path);
    root->namedNodes(path);
    return 0;
}
