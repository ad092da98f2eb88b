#pragma once
// A level whose bar always shows at least one segment and grows from the far end: leftwards
// from the level's frame when horizontal, upwards when vertical.

#include "MTK/Nxux/Widgets/UXLevel.h"

class UXLeftLevel : public UXLevel {
public:
    std::string className() const override { return "UXLeftLevel"; }
    void displaceFilmForCurrentValue() override;
};
