/*
 * Keeps one preset's text with its name, lock and time of change, moves them to and from tagged
 * text, and decides whether two presets count as equal. The text is stored whole; only the
 * comparison looks inside it, taking out the sections and comparing them in pairs.
 */
#include "Application/Sources/Presets/PresetsPresetData.h"

#include "MTK/Nxux/CXXmlStrings.h"

#include <chrono>
#include <cmath>
#include <vector>

namespace {

// 1 January 2001 00:00 UTC in Unix time.
constexpr double kReferenceDateUnixSeconds = 978307200.0;

std::vector<std::string> sectionsOf(std::string_view data)
{
    const std::string preset = CXXml::ChunkByXmlChunk(data, "singlepreset");
    return CXXml::ChunksByXmlChunk(CXXml::ChunkByXmlChunk(preset, "sections"), "section");
}

// NaN differs from itself under ==, so without the second test a preset holding one would not
// equal its own copy.
bool sameValue(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }

} // namespace

double PresetsPresetData::secondsSinceReferenceDate()
{
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(sinceEpoch).count() - kReferenceDateUnixSeconds;
}

void PresetsPresetData::setData(std::string_view text)
{
    // The first text given to an empty preset leaves the time alone; replacing a text sets it,
    // even when the new text is the same.
    if (!data_.empty())
        lastModified_ = secondsSinceReferenceDate();
    data_ = std::string(text);
}

void PresetsPresetData::loadXml(std::string_view item)
{
    name_ = CXXml::NameByXmlChunk(item, "name");
    setData(CXXml::StringByXmlChunk(item, "data"));
    // Read after setData, which may have put the current time in its place.
    lastModified_ = static_cast<double>(CXXml::FloatByXmlChunk(item, "modified"));
    locked_ = CXXml::IntegerByXmlChunk(item, "locked") != 0;
}

std::string PresetsPresetData::saveXml() const
{
    std::string out;
    CXXml::AddXmlChunkName(out, "name", name_);
    CXXml::AddXmlChunkInteger(out, "locked", locked_ ? 1 : 0);
    // Rounded to float precision: between 2^29 and 2^30 seconds floats lie 64 apart, so
    // 750,000,010 is passed on as 750,000,000.
    CXXml::AddXmlChunkFloat(out, "modified", static_cast<double>(static_cast<float>(lastModified_)));
    CXXml::AddXmlChunkString(out, "data", data_);
    return out;
}

bool PresetsPresetData::isEqualToPreset(const PresetsPresetData& other) const
{
    if (name_ != other.name_)
        return false;
    // Lock and time take no part. Sections are compared by position, so the same ones in another
    // order do not match.
    const auto sections = sectionsOf(data_), otherSections = sectionsOf(other.data_);
    if (sections.size() != otherSections.size())
        return false;
    for (size_t i = 0; i < sections.size(); ++i)
        if (!sectionIsEqualToSection(sections[i], otherSections[i]))
            return false;
    return true;
}

bool PresetsPresetData::sectionIsEqualToSection(std::string_view section, std::string_view other)
{
    const std::string model = CXXml::StringByXmlChunk(section, "stompamp");
    const std::string otherModel = CXXml::StringByXmlChunk(other, "stompamp");
    // Two sections without a model are equal whatever params they carry.
    if (model.empty() && otherModel.empty())
        return true;
    if (model != otherModel)
        return false;
    const auto params = CXXml::ChunksByXmlChunk(CXXml::ChunkByXmlChunk(section, "params"), "param");
    const auto otherParams = CXXml::ChunksByXmlChunk(CXXml::ChunkByXmlChunk(other, "params"), "param");
    if (params.size() != otherParams.size())
        return false;
    // Values are paired by position and must match exactly, with no tolerance; nothing else in a
    // param is compared.
    for (size_t i = 0; i < params.size(); ++i)
        if (!sameValue(CXXml::FloatByXmlChunk(params[i], "value"), CXXml::FloatByXmlChunk(otherParams[i], "value")))
            return false;
    return true;
}
