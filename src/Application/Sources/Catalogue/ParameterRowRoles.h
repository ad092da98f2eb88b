#pragma once

// What a row of a model's table stands for on a front panel or in a reference: the model's
// name its rows start with, the control's own name, and whether the row is an unused slot,
// the bypass, or a value carried as the position itself.

#include "Application/Sources/Catalogue/ParameterInfo.h"

#include <span>
#include <string>
#include <string_view>

namespace ParameterRowRoles {
inline constexpr std::string_view kCabinetRow = "CabModel";
inline constexpr std::string_view kMicrophoneRow = "MicModel";

// The common start of the rows' names, up to a word end ("CleanAmp"); the amps' cabinet and
// microphone rows carry no model name and are left out.
std::string_view ModelName(std::span<const tParameterInfo> rows);

// The row's name without the model's ("Volume" of "CleanAmp Volume").
std::string_view ControlName(const tParameterInfo& row, std::string_view model);

// A slot of the table's fixed layout that the model leaves empty: a hidden knob, or a row
// that keeps the layout's name for the slot ("knob6").
bool IsPlaceholder(const tParameterInfo& row, std::string_view control);

// Rows whose position is the value itself (an index or a step), not a 0 to 1 travel.
bool CarriesValue(const tParameterInfo& row);

bool IsBypass(std::string_view control);

// The control's name as a player reads it on a panel: words run together are spaced
// ("TremoloRate" as "Tremolo Rate", "Gain1" as "Gain 1", "Wow&Flutter" as "Wow & Flutter")
// and the tempo's abbreviation is set in capitals ("BpmSync" as "BPM Sync"); a name already
// spaced, and units such as "1.6kHz", stay as they are.
std::string Caption(std::string_view control);
} // namespace ParameterRowRoles
