#pragma once
// Where a new association goes in a list. By parameter: a parameter has one controller, so
// a record for a section and parameter already listed overwrites it in place (MIDI learn,
// and reading either list from a preset). By control: a foot switch or input drives one
// parameter, so a record for a control already listed overwrites that one, and the
// parameter it drove is reported as displaced.

#include "Application/Sources/ExternalControl/MIDI/TWMidiAssociation.h"

#include <optional>
#include <vector>

namespace Vorn {

struct DisplacedAssociation {
    int section = 0;
    int parameter = 0;
    int control = 0;
    bool pending = false; // the displaced parameter differs from the new one
};

void PlaceByParameter(std::vector<tTWMidiAssociation>& list, const tTWMidiAssociation& record);
std::optional<DisplacedAssociation> PlaceByControl(std::vector<tTWMidiAssociation>& list,
                                                   const tTWMidiAssociation& record);

// The largest number of controls any amp or stomp has: parameters of a record lie below it.
int LargestModelParameterCount();
bool IsAssociationAddressable(const tTWMidiAssociation& record);

} // namespace Vorn
