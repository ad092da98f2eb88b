#pragma once
// The look of a picker wheel's rows on the dark pickers (tempo, MIDI channel, transposition):
// bold 24-point white text on a clear background, aligned as the wheel's column wants.
// Rows are labels somewhere below the wheel; they are made when the wheel reloads, so a
// picker styles them again after each reload.

#include "Platform/UI/Containers/PickerView.h"
#include "Platform/UI/Views/Label.h"

#include <functional>

namespace PickerRowStyle {

// Every row label of the component's wheel; `adjust`, when given, then changes each further.
void apply(Platform::UI::PickerView& picker, int component, Platform::UI::TextAlignment alignment,
           const std::function<void(Platform::UI::Label&)>& adjust = {});

} // namespace PickerRowStyle
