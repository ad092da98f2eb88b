#include "Application/Sources/Startup/ControlRange.h"

#include "Application/Sources/Catalogue/ParameterInfo.h"
#include "Application/Sources/Engine/DspEngine.h"
#include "Dorvek/FX/TWMO/Cabinet/TWMO_Cabinet_Module.h"

#include <charconv>

namespace ControlRange {
namespace {

namespace Cabinet = Vorn::Dorvek::FX::TWMO::Cabinet;
constexpr int kAmpSection = Vorn::Dorvek::FX::TWMO::Engine::kSectionAmp;

std::string Number(float value)
{
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

std::string SectionName(int section)
{
    return section == kAmpSection ? "the amp (section " + std::to_string(kAmpSection) + ")"
                                  : "stomp slot " + std::to_string(section);
}

struct Range {
    float lowest = 0.0f, highest = 1.0f;
};

Range PositionsOf(const DspEngine& engine, int section, int parameter)
{
    if (section == kAmpSection && parameter == engine.DspGetCabIndexForAmpInSection(section))
        return {0.0f, static_cast<float>(Cabinet::kModelCount - 2)}; // cabinet index i picks cabinet i + 1
    if (section == kAmpSection && parameter == engine.DspGetMicIndexForAmpInSection(section))
        return {0.0f, static_cast<float>(Cabinet::kMicCount - 1)};
    const tParameterInfo* row = engine.GetParamDataForSection(section, parameter);
    if (row && row->displayCurve == kCurveIdentity)
        return {row->displayMin, row->displayMax};
    if (row && row->dspCurve == kCurveIdentity)
        return {row->dspMin, row->dspMax};
    return {};
}

} // namespace

std::string Refusal(const DspEngine& engine, int section, int parameter, float position)
{
    if (section < kFirstSettableSection || section > kLastSettableSection)
        return "section " + std::to_string(section) + " has no controls to set (1 to 4 are the stomp slots, 5 the amp)";
    const int count = engine.DspGetParametersCount(section);
    if (parameter < 0 || parameter >= count || !engine.GetParamDataForSection(section, parameter))
        return SectionName(section) + " has parameters 0 to " + std::to_string(count - 1) + ", not " +
               std::to_string(parameter);
    const Range range = PositionsOf(engine, section, parameter);
    if (!(position >= range.lowest && position <= range.highest))
        return "parameter " + std::to_string(parameter) + " of " + SectionName(section) + " takes positions from " +
               Number(range.lowest) + " to " + Number(range.highest) + ", not " + Number(position);
    return {};
}

} // namespace ControlRange
