#pragma once
// Objects that write themselves into tagged text and read themselves back, and lists of
// such objects of mixed classes. A list is written as
//   <array><items><item><classname>Name</classname>...the object's own text...</item>...</items></array>
// and read back through a registry that makes an object from its class name; items of a
// class the registry does not know are skipped.

#include "MTK/Nxux/CXXmlChunk.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace CXXml {

class Archivable {
public:
    virtual ~Archivable() = default;
    // The name the list registry knows this class by.
    virtual std::string ClassName() const = 0;
    virtual void EncodeXml(std::string& out) const = 0;
    virtual void DecodeXml(const CXText::XmlChunk& chunk) = 0;

    // Encodes into a new text and writes it atomically (UTF-8); the write's success.
    bool EncodeXmlToFile(const std::filesystem::path& path) const;
    // False when the file is missing or empty; otherwise decodes from the whole text.
    bool DecodeXmlFromFile(const std::filesystem::path& path);
};

using ArchivableRegistry = std::map<std::string, std::function<std::unique_ptr<Archivable>()>, std::less<>>;

class ArchivableList final : public Archivable {
public:
    explicit ArchivableList(ArchivableRegistry registry = {}) : registry_(std::move(registry)) {}

    std::string ClassName() const override { return "array"; }
    void EncodeXml(std::string& out) const override;
    // Empties the list, then reads every item whose class the registry knows.
    void DecodeXml(const CXText::XmlChunk& chunk) override;

    std::vector<std::unique_ptr<Archivable>> items;

private:
    ArchivableRegistry registry_;
};

} // namespace CXXml
