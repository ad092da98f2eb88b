/*
 * Serves a master-effects parameter by its row index, using the kind's table for its range, its
 * property and its older element name. SetParameter is the one way to change a row here: it checks
 * the index, stores the position on the item, then hands the converted value to the kind's
 * ApplyToModule. Reloads, defaults and the older text go through it too, so the item and the
 * module receive the same position. Reads come from the item, with no second copy kept in this
 * class.
 */
#include "Application/Sources/Daw/MasterFx/MasterFxTableAdapter.h"

#include "Application/Sources/Catalogue/EngineParameterMapper.h"
#include "Application/Sources/Daw/MasterFx/StoredPositions.h"
#include "MTK/Nxux/CXXmlChunk.h"

#include <algorithm>
#include <cmath>

MasterFxTableAdapter::MasterFxTableAdapter(const Vorn::DAW::Project::Item& item, const MasterFxTable& table)
    : MasterFxWrapper(item), table_(table)
{
}

const tParameterInfo* MasterFxTableAdapter::ParamInfo(int index) const
{
    if (index < 0 || index >= static_cast<int>(table_.rows.size()))
        return nullptr;
    return &table_.rows[static_cast<std::size_t>(index)];
}

const char* MasterFxTableAdapter::ParamName(int index) const
{
    if (index < 0 || index >= static_cast<int>(table_.names.size()))
        return nullptr;
    return table_.names[static_cast<std::size_t>(index)];
}

bool MasterFxTableAdapter::IsTrackParameter(int index) const { return index >= 0 && index < table_.trackRows; }

// With 5 track rows in a table of 32, rows 5 to 31 pass. Those are the rows whose property pointer
// may be followed.
bool MasterFxTableAdapter::IsMasterParameter(int index) const
{
    return index >= table_.trackRows && index < static_cast<int>(table_.rows.size());
}

void MasterFxTableAdapter::SetParameter(int index, float position)
{
    // The index is checked before its row is read: a mixer type from a screen or a file
    // may be anything.
    if (!item_.isValid() || !IsMasterParameter(index) || !std::isfinite(position))
        return;
    // The finite test has to come first, because a clamp lets NaN through. A position of 1.2 is
    // stored as 1.
    const float x = std::clamp(position, 0.0f, 1.0f);
    const auto i = static_cast<std::size_t>(index);
    // Stored before the module is told, since ApplyToModule may call SetParameter again for other
    // rows. The null undo manager keeps the change out of the undo history.
    item_.getNode().setProperty(*table_.properties[i], static_cast<double>(x), nullptr);
    ApplyToModule(index, x, EngineParameterMapper::UIToDspValue(&table_.rows[i], x));
}

float MasterFxTableAdapter::GetParameter(int index) const
{
    if (!IsMasterParameter(index))
        return 0.0f;
    const auto i = static_cast<std::size_t>(index);
    return MasterFxStoredPositions::FromProperty(item_.getNode()[*table_.properties[i]],
                                                 EngineParameterMapper::DefaultAsUIValue(&table_.rows[i]));
}

float MasterFxTableAdapter::GetFactoryParameter(int index) const
{
    const tParameterInfo* row = ParamInfo(index);
    return row ? EngineParameterMapper::DefaultAsUIValue(row) : 0.0f;
}

std::string MasterFxTableAdapter::GetDisplayText(int index) const
{
    const tParameterInfo* row = ParamInfo(index);
    return row ? EngineParameterMapper::UIToDisplayText(row, GetParameter(index)) : std::string();
}

// This also writes the positions back: a property the item lacks reads 0 and is then stored as 0.
void MasterFxTableAdapter::ReloadFromItem()
{
    for (int i = table_.trackRows; i < static_cast<int>(table_.rows.size()); ++i)
        SetParameter(i, GetParameter(i));
}

void MasterFxTableAdapter::ApplyDefaults()
{
    // GetFactoryParameter is virtual, so a kind can supply a default that its row does not hold.
    for (int i = table_.trackRows; i < static_cast<int>(table_.rows.size()); ++i)
        SetParameter(i, GetFactoryParameter(i));
}

bool MasterFxTableAdapter::LoadMasterParametersFromOldXml(std::string_view text)
{
    const CXText::XmlChunk document(text);
    const CXText::XmlChunk nameChunk(std::string_view("tonewellmasterfx"));
    CXText::XmlChunk masterFx;
    if (!document.get_name_index(&nameChunk, &masterFx, nullptr))
        return false;
    if (masterFx.ChunkAsIntOf("version") > 1)
        return false;
    // Runs from the last row down so that, in the eight-track table, a send's effect (row 10) is
    // set before its adjust, output, mix and input (9 to 6). Choosing an effect can replace those
    // four, which would undo values already read.
    for (int i = static_cast<int>(table_.rows.size()) - 1; i >= table_.trackRows; --i) {
        const CXText::XmlChunk name(std::string_view(table_.names[static_cast<std::size_t>(i)]));
        CXText::XmlChunk value;
        if (masterFx.get_name_index(&name, &value, nullptr))
            SetParameter(i, MasterFxStoredPositions::FromStored(
                                MasterFxStoredPositions::ParseNumber(value.toPureText()), GetFactoryParameter(i)));
    }
    return true;
}
