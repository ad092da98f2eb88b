#pragma once
// Slot files of version 1003 had three stomp slots and no preset names: each preset gets
// an empty name, the sections from the amp on move up by one to make room for a fourth
// stomp slot, and the file says platform 0 and version 1004.

#include "Application/Sources/PresetAdapt/PresetAdaptBase.h"

class PresetAdapt1003 : public PresetAdaptBase {
public:
    using PresetAdaptBase::PresetAdaptBase;
    const std::string& adapt() override;
};
