#pragma once
// The form in which the association lists show a parameter row's internal name: the model
// word at its start split or renamed ("DistWah Pedal" is "Wah Dist Pedal"), a few names
// replaced whole. Names it does not know come back unchanged.

#include <string>
#include <string_view>

std::string MidiFormattedNameForControl(std::string_view name);
