/*
 * Keeps association lists free of duplicates by overwriting the record that shares the new one's
 * key, or appending when none does, and tells which records lie within the model space.
 */
#include "Application/Sources/ExternalControl/MIDI/TWMidiAssociationRules.h"

#include "Application/Sources/Catalogue/ParameterDisplayGroups.h"

#include <algorithm>

namespace Vorn {

// The record keeps its position when overwritten, so indices held for the list stay valid.
void PlaceByParameter(std::vector<tTWMidiAssociation>& list, const tTWMidiAssociation& record)
{
    const auto same = std::find_if(list.begin(), list.end(), [&](const tTWMidiAssociation& a) {
        return a.section == record.section && a.parameter == record.parameter;
    });
    if (same != list.end())
        *same = record;
    else
        list.push_back(record);
}

std::optional<DisplacedAssociation> PlaceByControl(std::vector<tTWMidiAssociation>& list,
                                                   const tTWMidiAssociation& record)
{
    const auto same = std::find_if(list.begin(), list.end(),
                                   [&](const tTWMidiAssociation& a) { return a.control == record.control; });
    if (same == list.end()) {
        list.push_back(record);
        return std::nullopt;
    }
    // Copied out before the overwrite, which destroys the old record. Relearning control 2 for the
    // parameter it already drives gives pending false; for another parameter it gives true.
    const DisplacedAssociation displaced{same->section, same->parameter, same->control,
                                         same->section != record.section || same->parameter != record.parameter};
    *same = record;
    return displaced;
}

int LargestModelParameterCount()
{
    // Computed on the first call and kept, so later checks cost no table lookups.
    static const int largest = [] {
        std::size_t rows = 0;
        // The lookups answer empty outside the model space, so a generous bound is safe.
        for (int model = 0; model < 128; ++model)
            rows = std::max({rows, AmpParameterRows(model).size(), StompParameterRows(model).size()});
        return static_cast<int>(rows);
    }();
    return largest;
}

// Parameters count from 0, so with a largest count of 20 the last one accepted is 19.
bool IsAssociationAddressable(const tTWMidiAssociation& record)
{
    return record.section >= 0 && record.section < kMidiSectionCount && record.parameter >= 0 &&
           record.parameter < LargestModelParameterCount();
}

} // namespace Vorn
