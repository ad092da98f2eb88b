#include "Application/Sources/Startup/ControlRange.h"

#include "Application/Sources/Catalogue/ParameterInfo.h"
#include "Application/Sources/Contracts/ChainSections.h"
#include "Application/Sources/Contracts/RowRef.h"
#include "Application/Sources/Engine/DspEngine.h"
#include "Dorvek/FX/TWMO/Cabinet/TWMO_Cabinet_Module.h"

#include <algorithm>
#include <charconv>

namespace ControlRange {
namespace {

namespace Cabinet = Vorn::Dorvek::FX::TWMO::Cabinet;

std::string Number(float value)
{
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

std::string SectionName(int section)
{
    return section == ChainSections::kAmp ? "the amp (section " + std::to_string(ChainSections::kAmp) + ")"
                                          : "stomp slot " + std::to_string(section);
}

struct Range {
    float lowest = 0.0f, highest = 1.0f;
};

Range PositionsOf(const DspEngine& engine, int section, int row)
{
    if (section == ChainSections::kAmp && row == engine.DspGetCabIndexForAmpInSection(section))
        return {0.0f, static_cast<float>(Cabinet::kModelCount - 2)}; // cabinet index i picks cabinet i + 1
    if (section == ChainSections::kAmp && row == engine.DspGetMicIndexForAmpInSection(section))
        return {0.0f, static_cast<float>(Cabinet::kMicCount - 1)};
    const tParameterInfo* info = engine.GetParamDataForSection(section, row);
    if (info && info->displayCurve == kCurveIdentity)
        return {info->displayMin, info->displayMax};
    if (info && info->dspCurve == kCurveIdentity)
        return {info->dspMin, info->dspMax};
    return {};
}

// The row a command line's control names, resolved as the setter resolves it; false where
// the section's model has none.
RowHandle RowNamed(const DspEngine& engine, int section, int control)
{
    const RowHandle row = engine.Resolve(RowRef{section, control});
    return row && engine.GetParamDataForSection(section, row.row) ? row : RowHandle{};
}

// The highest control a command line can name: the model's rows, and for the amp its
// bypass, cabinet and microphone beyond them.
int HighestControl(const DspEngine& engine, int section)
{
    int highest = engine.DspGetParametersCount(section) - 1;
    if (section == ChainSections::kAmp)
        for (const int control :
             {ChainSections::kAmpBypassRow, ChainSections::kAmpCabinetRow, ChainSections::kAmpMicrophoneRow})
            if (RowNamed(engine, section, control))
                highest = std::max(highest, control);
    return highest;
}

} // namespace

std::string Refusal(const DspEngine& engine, int section, int parameter, float position)
{
    if (section < kFirstSettableSection || section > kLastSettableSection)
        return "section " + std::to_string(section) + " has no controls to set (1 to 4 are the stomp slots, 5 the amp)";
    // Resolved as the setter resolves it, so that what is checked is what is set.
    const int highest = HighestControl(engine, section);
    const RowHandle row = parameter >= 0 && parameter <= highest ? RowNamed(engine, section, parameter) : RowHandle{};
    if (!row)
        return SectionName(section) + " has parameters 0 to " + std::to_string(highest) + ", not " +
               std::to_string(parameter);
    const Range range = PositionsOf(engine, section, row.row);
    if (!(position >= range.lowest && position <= range.highest))
        return "parameter " + std::to_string(parameter) + " of " + SectionName(section) + " takes positions from " +
               Number(range.lowest) + " to " + Number(range.highest) + ", not " + Number(position);
    return {};
}

} // namespace ControlRange
