/*
 * Turns a rig preset into tagged text and back, and copies the playable part of one preset to
 * another. On loading, each section element's id becomes an index and the element is handed to
 * that section. The section reads its product code first, because the code decides how many
 * positions the list must have, and only then fills in the values. Saving writes the sections in
 * index order, under the same names that loading looks up.
 */
#include "Application/Sources/Engine/DspEnginePreset.h"

#include "Application/Sources/Contracts/ChainSections.h"
#include "Application/Sources/Engine/ProductCodes.h"
#include "MTK/Nxux/LocaleFreeNumbers.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

namespace {

// Rows of the model a section's code names; sections 0, 6 and 7 have none of their own.
int ModelRowsForCode(int section, std::string_view code)
{
    if (ChainSections::isStomp(section))
        return EngineTables::StompParametersCount(ProductCodes::IndexForStompProductCode(code));
    if (section == ChainSections::kAmp)
        return EngineTables::AmpParametersCount(ProductCodes::IndexForAmpProductCode(code));
    return 0;
}

// A stored value as a position: a decimal number rounded to float; anything that is no
// finite float (no number, NaN, infinities, beyond the float range) is 0.
float PositionFromText(const std::string& text)
{
    const double value = Nxux::ParseDouble(text.c_str());
    // The range is tested before the cast because converting a double beyond the float range is
    // undefined. "0.25" gives 0.25, while "1e39" is a finite double but gives 0.
    return std::isfinite(value) && std::fabs(value) <= FLT_MAX ? static_cast<float>(value) : 0.0f;
}

} // namespace

void DspEnginePreset::FxSections::XmlSave(CXText::Text& text) const
{
    const int count = positions.Size();
    text.AddXMLChunkInt("count", count, true);
    text.AddXMLChunk("stompamp", code.c_str(), true);
    text.Add("<params>");
    for (int i = 0; i < count; ++i) {
        text.Add("<param>");
        // Four decimals are kept, so a position of 0.33333 comes back as 0.3333 after a save and a
        // load.
        text.AddXMLChunkFloat("value", "%2.4f", positions.At(i), true);
        text.Add("</param>");
    }
    text.Add("</params>");
}

void DspEnginePreset::FxSections::XmlLoad(const CXText::XmlChunk& chunk, int section, bool phoneSized)
{
    // The phone's replacement has to happen before the rows are counted, so that the list is sized
    // for the empty slot and not for the model the text names.
    code = phoneSized && section == ChainSections::kLastStomp
               ? std::string(ProductCodes::cShortProductCodeForStomps[ProductCodes::kEmptyStompIndex])
               : std::string(chunk.chunkOf("stompamp").toPureText());
    const int count = chunk.ChunkAsIntOf("count");

    // The values the text holds, as many as a list can keep: the count is only believed as
    // far as the text backs it.
    std::array<float, PositionList::kCapacity> values{};
    int present = 0;
    CXText::XmlChunkEnumerator params;
    params.copy(chunk.chunkOf("params"));
    params.start("param");
    CXText::XmlChunk param;
    while (present < PositionList::kCapacity && params.next(&param, nullptr))
        values[static_cast<size_t>(present++)] = PositionFromText(param.chunkOf("value").toPureText());

    const int rows = ModelRowsForCode(section, code);
    // With 4 model rows, a count of 6 and 5 values present, the size is 4 + min(2, 5) = 6. With a
    // count of 2 it stays at 4, so rows the text leaves out still exist and read as 0. Sections
    // without an edited model get the smaller of count and values present, a negative count being
    // taken as 0.
    const int size = section >= ChainSections::kFirstEdited && section <= ChainSections::kLastEdited
                         ? rows + (count > rows ? std::min(count - rows, present) : 0)
                         : std::min(std::max(count, 0), present);
    positions.ResetToZeros(size);
    // The smallest of the three bounds both the array read and the list written. A negative count
    // makes it negative, and the loop then does not run.
    const int read = std::min({count, present, positions.Size()});
    for (int i = 0; i < read; ++i)
        positions.Set(i, values[static_cast<size_t>(i)]);
}

int DspEnginePreset::FxSections::GetSectionEnumFromName(std::string_view name)
{
    for (int s = 0; s < EngineTables::kSectionCount; ++s)
        if (name == EngineTables::cSectionNames[static_cast<size_t>(s)])
            return s;
    const long value = Nxux::ParseLong(std::string(name).c_str());
    if (value >= EngineTables::kSectionCount)
        return 0;
    // Where long is wider than int, a plain cast of a very low number could wrap to a valid index.
    // Clamping keeps it negative, so XmlLoad skips the element. The upper end needs no clamp,
    // since 8 and above have already returned.
    return value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

void DspEnginePreset::XmlSave(CXText::Text& text) const
{
    text.AddXMLChunkName("name", name, true);
    text.AddXMLChunkInt("count", EngineTables::kSectionCount, true);
    text.AddXMLChunkInt("valid", valid, true);
    text.Add("<sections>");
    for (int s = 0; s < EngineTables::kSectionCount; ++s) {
        text.Add("<section>");
        text.AddXMLChunk("id", std::string(EngineTables::cSectionNames[static_cast<size_t>(s)]).c_str(), true);
        sections[static_cast<size_t>(s)].XmlSave(text);
        text.Add("</section>");
    }
    text.Add("</sections>");
}

void DspEnginePreset::XmlLoad(const CXText::XmlChunk& chunk, bool phoneSized)
{
    // CurrentPresetXmlLoad decodes the name again from the raw text, as CopyFrom does not carry
    // this one over.
    name = chunk.chunkOf("name").toNameText();
    valid = chunk.ChunkAsIntOf("valid");

    CXText::XmlChunkEnumerator elements;
    elements.copy(chunk.chunkOf("sections"));
    elements.start("section");
    CXText::XmlChunk element;
    // Elements may come in any order. If two resolve to the same index, the later one replaces the
    // code and positions of the earlier.
    while (elements.next(&element, nullptr)) {
        const int section = FxSections::GetSectionEnumFromName(element.chunkOf("id").toPureText());
        if (section >= 0) // negative ids name no section
            sections[static_cast<size_t>(section)].XmlLoad(element, section, phoneSized);
    }
}

void DspEnginePreset::CopyFrom(const DspEnginePreset& other)
{
    if (this == &other)
        return;
    for (size_t s = 0; s < sections.size(); ++s) {
        sections[s].code = other.sections[s].code;
        sections[s].positions = other.sections[s].positions;
    }
}
