#pragma once
// A slot file of version 1005 becomes a library of one unnamed, unlocked category whose
// items are the slots in use, in slot order, each holding its preset as a "singlepreset"
// (without MIDI bindings or drums). Slots not in use are dropped. The result is a
// "cnpresets" text of version 0, which the CN step finishes.

#include "Application/Sources/PresetAdapt/PresetAdapt1004.h"

class PresetAdapt1005 : public PresetAdapt1004 {
public:
    using PresetAdapt1004::PresetAdapt1004;
    const std::string& adapt() override;
};
