#pragma once
// The last step: a "cnpresets" library of version 0 (the vocal product's, or what the
// 1005 step made) becomes "vornpresets". The parametric EQ's code gets its capitals, every
// preset is marked valid, favourite marks are removed, and when no preset of the library
// has a fourth stomp slot each preset gets an empty one after its third. A library whose
// "version" and "verison" both read non-zero is not this step's business.

#include "Application/Sources/PresetAdapt/PresetAdapt1005.h"

#include <string_view>

class PresetAdaptCN : public PresetAdapt1005 {
public:
    using PresetAdapt1005::PresetAdapt1005;
    const std::string& adapt() override;

    // The empty fourth stomp slot, lines ended by LF.
    static constexpr std::string_view cEmptyStomp3 =
        "<section><id>stomp3</id>\n<count>0</count>\n<stompamp>empty</stompamp>\n<params></params></section>";
};
