/*
 * Copies a model's constant rows into a vector the caller owns, so editing a group leaves the
 * tables alone, though its strings still point at shared constants.
 */
#include "Application/Sources/Catalogue/ParameterDisplayGroups.h"

namespace {
tParameterDisplayGroup MakeGroup(int modelIndex, std::span<const tParameterInfo> rows)
{
    return tParameterDisplayGroup{modelIndex, std::vector<tParameterInfo>(rows.begin(), rows.end())};
}
} // namespace

tParameterDisplayGroup GetAmpParameterDisplayGroup(int modelIndex)
{
    return MakeGroup(modelIndex, AmpParameterRows(modelIndex));
}

tParameterDisplayGroup GetStompParameterDisplayGroup(int modelIndex)
{
    return MakeGroup(modelIndex, StompParameterRows(modelIndex));
}
