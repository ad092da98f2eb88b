#include "Dorvek/FX/TWMO/AmpCommon/MonotoneTable.h"
#include "Dorvek/FX/TWMO/AmpCommon/Waveshaper.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Vorn::Dorvek::FX::TWMO;

TEST(PinOrigin, ACurveThroughTheOriginGivesExactlyZeroForSilence)
{
    // A domain whose grid point at 0 is not exactly 0 in float.
    const auto table = AmpCommon::MonotoneTable<107>({{-4.96, 93.0}, {0.0, 0.0}, {12.0, -223.0}}, -4.96, 12.0);
    Vorn::Dorvek::TK::LinearInterpCurve curve, pinned;
    AmpCommon::InitializeFlatCurve(curve, table, -4.96f, 12.0f);
    AmpCommon::InitializeFlatCurve(pinned, table, -4.96f, 12.0f);
    AmpCommon::PinOrigin(pinned, -4.96f, 12.0f);
    EXPECT_NE(curve.Lookup(0.0f), 0.0f);
    EXPECT_EQ(pinned.Lookup(0.0f), 0.0f);
    // Elsewhere the curve moves by no more than the offset it had at 0, and only near 0.
    const double offset = std::fabs(curve.Lookup(0.0f));
    for (float x = -5.0f; x < 12.5f; x += 0.01f)
        EXPECT_NEAR(pinned.Lookup(x), curve.Lookup(x),
                    std::fabs(x) < 0.2f ? 1.01 * offset : 1e-6 * std::fabs(curve.Lookup(x)))
            << x;
}
