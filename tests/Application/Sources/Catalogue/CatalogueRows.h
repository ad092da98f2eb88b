#pragma once
// Looks up a row of the rig's catalogue by its name, for tests that name the control they check.

#include "Application/Sources/Catalogue/ParameterDisplayGroups.h"

#include <cstring>

namespace CatalogueTest {

// The first row with that name among the amps, then the stomps; nullptr when there is none.
inline const tParameterInfo* FindRow(const char* name)
{
    for (int i = 0; i < cAmpModelCount; ++i)
        for (const auto& row : AmpParameterRows(i))
            if (std::strcmp(row.name, name) == 0)
                return &row;
    for (int i = 0; i < cStompModelCount; ++i)
        for (const auto& row : StompParameterRows(i))
            if (std::strcmp(row.name, name) == 0)
                return &row;
    return nullptr;
}

} // namespace CatalogueTest
