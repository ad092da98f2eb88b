#pragma once
// Slot files of version 1004 numbered their sections and stored model indexes: in every
// valid preset each section id becomes its name and each stomp and amp index its product
// code; on a phone, or for a file made on one (platform 0), the fourth stomp slot becomes
// "empty". Presets not in use keep their numbers. The file then says version 1005.

#include "Application/Sources/Contracts/ChainSections.h"
#include "Application/Sources/PresetAdapt/PresetAdapt1003.h"

class PresetAdapt1004 : public PresetAdapt1003 {
public:
    using PresetAdapt1003::PresetAdapt1003;
    const std::string& adapt() override;

    // The old files number the sections as the chain does.
    static bool isStompSection(long n) { return n >= ChainSections::kFirstStomp && n <= ChainSections::kLastStomp; }
    static bool isFXSection(long n) { return isStompSection(n) || n == ChainSections::kAmp; }
    // "stomp0" for 1 and for every number that names no section.
    static std::string_view sectionNameForEnum(long n);
};
