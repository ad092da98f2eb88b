#pragma once
// A shaper or knob curve that knows the table it is read from, so that a model lists it
// among its sections and the sections visitor (Sections.h) loads it in InitializeAll and
// releases it in DeinitializeAll with the filters. A curve keeps no running state: Reset
// leaves it as it is. The table is read at Initialize and must outlive the curve.
//
//     AmpCommon::TableCurve clip1_;
//     Amp::Amp() : clip1_(AmpCommon::TableCurve::ThroughOrigin(AmpClippers::gcClip1Table, -3.9f, 9.88f)) {}
//     auto Sections() noexcept { return std::tie(clip1_, toneStack_); }

#include "Dorvek/FX/TWMO/AmpCommon/KnobTable.h"
#include "Dorvek/FX/TWMO/AmpCommon/Waveshaper.h"
#include "Dorvek/TK/TK_LinearInterpCurve.h"

#include <span>

namespace Vorn::Dorvek::FX::TWMO::AmpCommon {

class TableCurve : public TK::LinearInterpCurve {
public:
    // The table over xMin … xMax, flat beyond either end.
    static TableCurve Flat(std::span<const float> table, float xMin, float xMax)
    {
        return TableCurve(table, xMin, xMax, 0.0f, 0.0f, false);
    }
    // A knob table read at the raw knob value (KnobTable.h).
    static TableCurve Knob(const KnobTable& table) { return Flat(table, kKnobTableMin, kKnobTableMax); }
    // The table over xMin … xMax, continued along the given slopes, giving exactly 0 for 0
    // (PinOrigin).
    static TableCurve ThroughOrigin(std::span<const float> table, float xMin, float xMax, float slopeBelow = 0.0f,
                                    float slopeAbove = 0.0f)
    {
        return TableCurve(table, xMin, xMax, slopeBelow, slopeAbove, true);
    }

    void Initialize()
    {
        TK::LinearInterpCurve::Initialize(table_.data(), static_cast<unsigned>(table_.size()), xMin_, xMax_,
                                          slopeBelow_, slopeAbove_);
        if (pinOrigin_)
            PinOrigin(*this, xMin_, xMax_);
    }
    void Reset() noexcept {}

private:
    TableCurve(std::span<const float> table, float xMin, float xMax, float slopeBelow, float slopeAbove,
               bool pinOrigin) noexcept
        : table_(table), xMin_(xMin), xMax_(xMax), slopeBelow_(slopeBelow), slopeAbove_(slopeAbove),
          pinOrigin_(pinOrigin)
    {
    }

    std::span<const float> table_;
    float xMin_ = 0.0f;
    float xMax_ = 0.0f;
    float slopeBelow_ = 0.0f;
    float slopeAbove_ = 0.0f;
    bool pinOrigin_ = false;
};

} // namespace Vorn::Dorvek::FX::TWMO::AmpCommon
