#pragma once
// Which controls of the rig as it stands a command line may set, and what positions each
// can hold: knobs and switches travel 0 to 1; a row whose position carries the value itself
// (the amp's cabinet 0 to 21 and microphone 0 or 1, a mode or an interval) holds its own
// range. Only the stomp slots (sections 1 to 4) and the amp (5) have controls to set.

#include "Dorvek/FX/TWMO/Engine/TWMO_Engine_Types.h"

#include <string>

class DspEngine;

namespace ControlRange {

constexpr int kFirstSettableSection = Vorn::Dorvek::FX::TWMO::Engine::kSectionStomp1;
constexpr int kLastSettableSection = Vorn::Dorvek::FX::TWMO::Engine::kSectionAmp;

// Why `position` cannot go to `parameter` of `section`, as one line, or empty when it can.
// `parameter` is the control as the command line and the setter name it: the amp's bypass,
// cabinet and microphone are 11, 12 and 13 whatever rows the amp keeps them in.
std::string Refusal(const DspEngine& engine, int section, int parameter, float position);

} // namespace ControlRange
