// The amps' waveshaper tables, filled from their telling rows: each passes through its rows,
// has its stated size, ends and slopes, is monotone, and continues flat past its domain.

#include "Dorvek/FX/TWMO/AmpCommon/CleanComboClipper.h"
#include "Dorvek/FX/TWMO/AmpCommon/Waveshaper.h"
#include "Dorvek/FX/TWMO/AmpegB15W/TWMO_AmpegB15W_Amp.h"
#include "Dorvek/FX/TWMO/AmpegSVTClassic/TWMO_AmpegSVTClassic_Module.h"
#include "Dorvek/FX/TWMO/DravelLowmark59/TWMO_DravelLowmark59_Module.h"
#include "Dorvek/FX/TWMO/DravelPavrine/TWMO_DravelPavrine_Amp.h"
#include "Dorvek/FX/TWMO/DravelVantorel/TWMO_DravelVantorel_Module.h"
#include "Dorvek/FX/TWMO/DravelWrenLark/TWMO_DravelWrenLark_Module.h"
#include "Dorvek/FX/TWMO/MarshallJCM2555/TWMO_MarshallJCM2555_Module.h"
#include "Dorvek/FX/TWMO/MarshallJCM800/TWMO_MarshallJCM800_Module.h"
#include "Dorvek/FX/TWMO/MesaTriple/TWMO_MesaTriple_Module.h"
#include "Dorvek/FX/TWMO/VoxAC30/TWMO_VoxAC30_Module.h"

#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <string>
#include <utility>
#include <vector>

using namespace Vorn::Dorvek::FX::TWMO;

namespace {
// One table with the shape it must have. The flags and slope at the end have defaults, so a case
// that stops after its rows is checked only for size, row values and never falling. The span owns
// no samples, so the storage behind it must outlive the case.
struct TableCase {
    std::string name;
    std::span<const float> table;
    std::size_t points;
    // The domain ends: xMin belongs to index 0 and xMax to index points - 1, with even spacing
    // between.
    float xMin, xMax;
    std::vector<std::pair<double, double>> rows; // (x, y), x to the table's printed precision
    // Set only where entry i is the negative of entry points - 1 - i over the whole table.
    bool oddSymmetric = false;
    bool decreasing = false;
    double slopeNearZero = 0.0; // 0: not stated
};

// Builds the list anew on each call. The initialisers are positional, so a case that states a
// slope must also spell out both flags before it, as in "true, false, 1.18"; a lone "true" means
// odd symmetry with no slope check.
std::vector<TableCase> Cases()
{
    // Taken from the amp's own constant, so that the rows at -b15 and b15 land exactly on the
    // first and last entries.
    const float b15 = AmpegB15W::Amp::kClipperRange;
    return {
        {"id 1, 6 and 10",
         AmpCommon::CleanComboClipperTable(),
         67,
         -1.0f,
         1.0f,
         {{-1, -1},
          {0, 0},
          {0.0909, 0.107194},
          {0.3333, 0.390253},
          {0.5758, 0.648063},
          {0.8182, 0.870959},
          {0.9394, 0.96491},
          {1, 1}},
         true,
         false,
         1.18},
        {"id 2",
         VoxAC30::Module::ClipperTable(),
         81,
         -1.0f,
         1.0f,
         {{0.125, 0.430377}, {0.25, 0.637883}, {0.5, 0.845781}, {0.75, 0.982627}, {0.875, 0.998053}, {1, 1}},
         true},
        {"id 3",
         MarshallJCM800::Module::ClipperTable(),
         81,
         -1.0f,
         1.0f,
         {{0.125, 0.145833}, {0.5, 0.583333}, {0.75, 0.873254}, {0.875, 0.978618}, {1, 1}},
         true,
         false,
         7.0 / 6.0},
        {"id 4",
         AmpegSVTClassic::Module::ClipperTable(),
         11,
         -1.0f,
         1.0f,
         {{-1, -0.7358669},
          {-0.8, -0.60393029},
          {-0.6, -0.4719938},
          {-0.4, -0.34005719},
          {-0.2, -0.20811801},
          {0, 0},
          {0.2, 0.25020289},
          {0.4, 0.50244051},
          {0.6, 0.7557258},
          {0.8, 1.0096866},
          {1, 1.2641331}}},
        {"id 5",
         MesaTriple::Module::ClipperTable(),
         81,
         -1.0f,
         1.0f,
         {{-1, -1},
          {-0.75, -0.965479},
          {-0.5, -0.735079},
          {-0.125, -0.165676},
          {0.125, 0.231},
          {0.5, 0.816147},
          {0.75, 0.973236},
          {1, 1}}},
        {"id 7",
         DravelVantorel::Module::ClipperTable(),
         67,
         DravelVantorel::Module::kShaperMin,
         DravelVantorel::Module::kShaperMax,
         {{-3.2340426, -0.566682},
          {0.1702, 0.0335131},
          {2.8936, 0.583341},
          {4.9362, 0.93527},
          {7.6596, 0.998918},
          {8, 1}}},
        {"id 8",
         DravelWrenLark::Module::ClipperTable(),
         85,
         -1.0f,
         1.0f,
         {{-1, -1},
          {-0.2857, -0.942474},
          {-0.1667, -0.734593},
          {-0.0476, -0.23492},
          {0.0714, 0.349932},
          {0.1905, 0.803713},
          {0.3095, 0.948486},
          {1, 1}},
         true},
        {"id 9", DravelLowmark59::Module::ClipperTable(), 45, -1.0f, 1.0f, {{-1, -0.985011}, {0, 0}, {1, 0.975011}}},
        {"id 12",
         MarshallJCM2555::Module::ClipperTable(),
         65,
         -5.0f,
         5.0f,
         {{-5, -1.06283},
          {-1.25, -0.892102},
          {-0.625, -0.61746},
          {0, 0},
          {0.625, 0.623422},
          {1.25, 1.12896},
          {2.5, 1.3874},
          {5, 1.52029}}},
        {"id 14",
         AmpegB15W::Amp::ClipperTable(),
         111,
         -b15,
         b15,
         {{-b15, 0.642393},
          {-0.0517, 0.628146},
          {-0.0266, 0.379526},
          {-0.0014, 0.0202246},
          {0.0154, -0.225219},
          {0.0406, -0.61032},
          {0.0573, -0.872465},
          {0.0741, -0.999955},
          {b15, -1}},
         false,
         true},
        {"id 15 pre-amp",
         DravelPavrine::Amp::PreAmpTable(),
         125,
         -3.9432f,
         3.9432f,
         {{-3.9432, -0.999722},
          {-2.1624, -0.625251},
          {-0.8268, -0.229935},
          {0.0636, 0.017229},
          {0.954, 0.249734},
          {2.2896, 0.545179},
          {3.18, 0.612037},
          {3.9432, 0.612037}}},
        {"id 15 power amp",
         DravelPavrine::Amp::PowerAmpTable(),
         75,
         -3.946667f,
         3.946667f,
         {{-0.1067, -0.843287},
          {0.32, 2.53063},
          {1.1733, 9.31822},
          {2.0267, 16.2405},
          {2.6, 19.5189},
          {3.946667, 19.5189}},
         true,
         false,
         7.9},
    };
}

// Turns x into the index of the closest table point, which absorbs the rounding of the printed x.
// With 67 points on -1 to 1 the step is 2/66, so x = 0.0909 gives 1.0909 / 2 · 66 = 35.9997 and
// rounds to 36. There is no clamping: x must lie within the domain, or the index falls outside the
// table.
std::size_t NearestIndex(const TableCase& c, double x)
{
    return static_cast<std::size_t>(std::lround((x - c.xMin) / (c.xMax - c.xMin) * static_cast<double>(c.points - 1)));
}
} // namespace

TEST(WaveshaperTables, PassThroughTheirRowsWithTheStatedSizeAndShape)
{
    for (const TableCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        // The size has to hold before anything is indexed, since the loops below run to c.points
        // and not to the span's own size. A failure here ends the whole test, so later cases are
        // not reached.
        ASSERT_EQ(c.table.size(), c.points);
        for (auto [x, y] : c.rows)
            EXPECT_NEAR(c.table[NearestIndex(c, x)], y, 1e-6) << "x = " << x;
        // Starts at 1 because each entry is compared with the one before it. Equal neighbours
        // pass, which flat stretches need: the id 15 pre-amp rows at 3.18 and 3.9432 both hold
        // 0.612037.
        for (std::size_t i = 1; i < c.points; ++i) {
            if (c.decreasing) {
                EXPECT_LE(c.table[i], c.table[i - 1]) << "at " << i;
            } else {
                EXPECT_GE(c.table[i], c.table[i - 1]) << "at " << i;
            }
        }
        if (c.oddSymmetric) {
            // Compares each entry with its mirror image. With an odd number of points the middle
            // entry meets its own negative, so it must lie within 5e-7 of zero.
            for (std::size_t i = 0; i < c.points; ++i)
                EXPECT_NEAR(c.table[i], -c.table[c.points - 1 - i], 1e-6) << "at " << i;
        }
        if (c.slopeNearZero > 0.0) {
            // The slope is a central difference over the two neighbours of x = 0, so a table that
            // states one needs a point at 0 and one on either side.
            const std::size_t mid = NearestIndex(c, 0.0);
            const double step = (c.xMax - c.xMin) / static_cast<double>(c.points - 1);
            // The tolerance is two percent of the stated slope. For the id 15 power amp the step
            // is 7.893334 / 74 = 0.10667 and the neighbours are ±0.843287, giving 1.686574 /
            // 0.21333 = 7.906 against 7.9 ± 0.158.
            EXPECT_NEAR((c.table[mid + 1] - c.table[mid - 1]) / (2.0 * step), c.slopeNearZero, 0.02 * c.slopeNearZero);
        }
    }
}

TEST(WaveshaperTables, CurvesContinueFlatBeyondTheirDomain)
{
    for (const TableCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        // A new curve for each case, so no table or range carries over from the one before.
        Vorn::Dorvek::TK::LinearInterpCurve curve;
        AmpCommon::InitializeFlatCurve(curve, c.table, c.xMin, c.xMax);
        // Exact equality: 100 units outside the domain the lookup has to return the end entry
        // itself, neither extrapolated nor rounded by interpolation.
        EXPECT_EQ(curve.Lookup(c.xMin - 100.0f), c.table.front());
        EXPECT_EQ(curve.Lookup(c.xMax + 100.0f), c.table.back());
        // The upper end is tested on its own because the last point has no right-hand neighbour to
        // interpolate towards.
        EXPECT_EQ(curve.Lookup(c.xMax), c.table.back());
    }
}

TEST(WaveshaperTables, TheLinearRangeOfTheLeadHeadsCurveHasSlopeSevenSixths)
{
    const auto t = MarshallJCM800::Module::ClipperTable();
    // Indices 20 to 60 of the 81 points cover x = -0.5 to 0.5. At i = 60, x = -1 + 120/80 = 0.5
    // and the line gives 0.583333, the same value as the id 3 row; beyond that the curve bends
    // away from the line.
    for (std::size_t i = 20; i <= 60; ++i) {
        const double x = -1.0 + 2.0 * static_cast<double>(i) / 80.0;
        EXPECT_NEAR(t[i], 7.0 / 6.0 * x, 1e-5) << "x = " << x;
    }
}
